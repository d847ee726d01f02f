// A file-system item of the POSIX file system, named by its path.
#pragma once

#include "files/FolderItemImp.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

class FolderItemImpUnix : public FolderItemImp {
 public:
  // A path that names an existing folder gets a trailing "/".
  explicit FolderItemImpUnix(const char* path);
  ~FolderItemImpUnix() override;

  FolderItemImp* Clone() const override;
  DataFile* OpenStream(bool write) override;
  // Only the temporary-items folder is known.
  FolderItemImp* FindFolder(int32_t code) override;
  FolderItemImp* Child(const char* name) override;
  // The type is not kept: POSIX files have none. A trailing "/" is dropped from
  // the path first.
  DataFile* CreateFile(const char* typeName) override;
  // A folder only when it is empty.
  bool Delete() override;

  // UTF-8.
  const char* AbsolutePath() const { return StringCStringConst(&mPath); }

 private:
  void SetPath(const char* path, uint32_t length);

  TULOstring mPath = nullptr;
};

}  // namespace kq
