// What callers of a virtual volume's file system hold for an item: its
// container file id, its name (UTF-8) and its type code. A reference of type
// 0 denotes nothing.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

constexpr uint32_t kFolderType = 0x666F6C64;         // "fold"
constexpr uint32_t kFolderBeingMadeType = 0x74656D70;  // "temp"
constexpr uint32_t kRootDirectoryIDnum = 2;

class VHFSItemRef {
 public:
  VHFSItemRef() = default;
  VHFSItemRef(uint32_t fileID, TULOstring name, uint32_t type) : fileID(fileID), name(StringShare(name)), type(type) {}
  VHFSItemRef(const VHFSItemRef& other) : VHFSItemRef(other.fileID, other.name, other.type) {}
  VHFSItemRef& operator=(const VHFSItemRef& other) {
    if (this != &other) {
      fileID = other.fileID;
      SetName(other.name);
      type = other.type;
    }
    return *this;
  }
  ~VHFSItemRef() { StringRelease(name); }

  bool IsFolder() const { return type == kFolderType; }
  // Keeps its own reference to the name.
  void SetName(TULOstring newName) {
    TULOstring old = name;
    name = StringShare(newName);
    StringRelease(old);
  }

  uint32_t fileID = 0;
  TULOstring name = nullptr;
  uint32_t type = 0;
};

struct VHFSItemInfo {
  VHFSItemRef ref;
  double creation = 0;
  double modification = 0;
  double length = 0;
};

}  // namespace kq
