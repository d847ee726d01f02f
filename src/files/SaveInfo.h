// The SaveInfo blob: a reference to an item that applications keep between
// runs. Magic 00 F1 D1 73, version 1, a mode byte, then records of a 16-bit
// little-endian tag, a 32-bit big-endian length and the bytes, up to tag 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/strings/StringRecord.h"

namespace kq {

constexpr int32_t kSaveInfoBothPaths = 0;
constexpr int32_t kSaveInfoRelativePath = 1;
constexpr int32_t kSaveInfoAbsolutePath = 2;

constexpr uint16_t kSaveInfoTagAbsolute = 1;
constexpr uint16_t kSaveInfoTagRelative = 2;

struct SaveInfoRecord {
  uint16_t tag;
  std::string text;
};

struct SaveInfoContents {
  int32_t mode;
  std::vector<SaveInfoRecord> paths;  // tags 1 and 2, in blob order
};

bool SaveInfoHasMagic(TULOstring blob);

// A new string (encoding 0x600). A mode other than 0, 1 and 2 is stored as
// given, with no path record.
TULOstring SaveInfoBlob(const std::string& relativePath, const std::string& absolutePath, int32_t mode);

// False for a blob without the magic, with a mode above 2, or with a record
// running past its end.
bool SaveInfoRead(const uint8_t* bytes, uint32_t length, SaveInfoContents* contents);

}  // namespace kq
