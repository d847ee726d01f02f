// The file-system item behind a FolderItem. Each item has exactly one owner,
// which deletes it; operations that answer an item or a stream answer a new
// object that the caller owns.
#pragma once

#include <cstdint>

namespace kq {

class DataFile;

constexpr int32_t kFolderTemporaryItems = 1001;

class FolderItemImp {
 public:
  FolderItemImp() = default;
  virtual ~FolderItemImp() = default;
  FolderItemImp(const FolderItemImp&) = delete;
  FolderItemImp& operator=(const FolderItemImp&) = delete;

  // A new item for the same entry; its last error is 0.
  virtual FolderItemImp* Clone() const = 0;
  // Opens the existing file for reading, and for writing too when asked; nil
  // when it cannot.
  virtual DataFile* OpenStream(bool write) = 0;
  // A new item for the system folder of a folder code, or nil.
  virtual FolderItemImp* FindFolder(int32_t code) = 0;
  // A new item for the named entry of this folder, or nil.
  virtual FolderItemImp* Child(const char* name) = 0;
  // Creates or empties the file, of the given file type, and opens it for
  // writing; nil when it cannot.
  virtual DataFile* CreateFile(const char* typeName) = 0;
  virtual bool Delete() = 0;

  // The system error of the last failing operation, 0 when it succeeded.
  int32_t LastError() const { return mLastError; }

 protected:
  int32_t mLastError = 0;
};

}  // namespace kq
