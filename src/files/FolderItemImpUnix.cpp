#include "files/FolderItemImpUnix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/DataFile.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

bool IsFolder(const char* path) {
  struct stat64 status;
  return lstat64(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool EndsWithSlash(const std::string& path) { return !path.empty() && path.back() == '/'; }

}  // namespace

FolderItemImpUnix::FolderItemImpUnix(const char* path) {
  std::string text = path;
  if (!EndsWithSlash(text) && IsFolder(path)) text += '/';
  SetPath(text.data(), static_cast<uint32_t>(text.size()));
}

FolderItemImpUnix::~FolderItemImpUnix() { RuntimeUnlockString(mPath); }

void FolderItemImpUnix::SetPath(const char* path, uint32_t length) {
  RuntimeUnlockString(mPath);
  mPath = StringFromBytes(path, length, kEncodingUTF8);
}

FolderItemImp* FolderItemImpUnix::Clone() const { return new FolderItemImpUnix(AbsolutePath()); }

DataFile* FolderItemImpUnix::OpenStream(bool write) {
  mLastError = 0;
  return OpenDataFileByPathMode(AbsolutePath(), write ? kDataFileReadWrite : kDataFileReadOnly, &mLastError);
}

FolderItemImp* FolderItemImpUnix::FindFolder(int32_t code) {
  return code == kFolderTemporaryItems ? new FolderItemImpUnix("/tmp") : nullptr;
}

FolderItemImp* FolderItemImpUnix::Child(const char* name) {
  std::string path = AbsolutePath();
  if (!EndsWithSlash(path)) path += '/';
  return new FolderItemImpUnix((path + name).c_str());
}

DataFile* FolderItemImpUnix::CreateFile(const char* /*typeName*/) {
  std::string path = AbsolutePath();
  if (EndsWithSlash(path) && path.size() > 1) {
    path.pop_back();
    SetPath(path.data(), static_cast<uint32_t>(path.size()));
  }
  DataFile* file = new DataFile;
  const bool created = file->CreatePath(path.c_str());
  mLastError = file->LastError();
  if (created) return file;
  delete file;
  return nullptr;
}

bool FolderItemImpUnix::Delete() {
  mLastError = 0;
  const char* path = AbsolutePath();
  const int result = IsFolder(path) ? rmdir(path) : std::remove(path);
  if (result != 0) mLastError = errno;
  return result == 0;
}

}  // namespace kq
