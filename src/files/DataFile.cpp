#include "files/DataFile.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kq {

DataFile::~DataFile() { Close(); }

bool DataFile::OpenPath(const char* path, int32_t access) {
  if (access != kDataFileReadOnly && access != kDataFileReadWrite) {
    mLastError = EINVAL;
    return false;
  }
  // fopen would open a directory for reading; only its reads would fail.
  struct stat64 status;
  if (stat64(path, &status) == 0 && S_ISDIR(status.st_mode)) {
    mLastError = EISDIR;
    return false;
  }
  if (access == kDataFileReadWrite) return OpenLocked(path, "r+");
  mStream = fopen64(path, "r");
  if (!mStream) mLastError = errno;
  return mStream != nullptr;
}

bool DataFile::CreatePath(const char* path) { return OpenLocked(path, "w+"); }

bool DataFile::OpenLocked(const char* path, const char* mode) {
  mStream = fopen64(path, mode);
  return LockStream();
}

bool DataFile::AdoptDescriptor(int descriptor) {
  mStream = fdopen(descriptor, "r+");
  if (!mStream) {
    const int error = errno;
    close(descriptor);
    errno = error;
  }
  return LockStream();
}

bool DataFile::LockStream() {
  if (!mStream) {
    mLastError = errno;
    return false;
  }
  if (flock(fileno(mStream), LOCK_EX | LOCK_NB) != 0) {
    mLastError = errno;
    std::fclose(mStream);
    mStream = nullptr;
    return false;
  }
  return true;
}

bool DataFile::Read(void* buffer, uint32_t count, uint32_t* got) {
  *got = 0;
  if (count == 0) return true;
  if (!mStream) {
    mLastError = EBADF;
    return false;
  }
  errno = 0;
  *got = static_cast<uint32_t>(std::fread(buffer, 1, count, mStream));
  if (std::ferror(mStream) && errno != 0) {
    mLastError = errno;
    return false;
  }
  return *got > 0;
}

bool DataFile::Write(const void* buffer, uint32_t count) {
  if (!mStream) {
    mLastError = EBADF;
    return false;
  }
  if (std::fwrite(buffer, 1, count, mStream) == count) return true;
  mLastError = errno;
  return false;
}

bool DataFile::Flush() {
  if (mStream && std::fflush(mStream) == 0) return true;
  mLastError = mStream ? errno : EBADF;
  return false;
}

bool DataFile::Close() {
  if (!mStream) return false;
  int result = std::fclose(mStream);
  mStream = nullptr;
  if (result != 0) mLastError = errno;
  return result == 0;
}

DataFile* OpenDataFileByPathMode(const char* path, int32_t access, int32_t* error) {
  DataFile* file = new DataFile;
  if (file->OpenPath(path, access)) return file;
  if (error) *error = file->LastError();
  delete file;
  return nullptr;
}

}  // namespace kq
