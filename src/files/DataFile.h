// A disk file read through a stdio stream.
#pragma once

#include <cstdint>
#include <cstdio>

namespace kq {

constexpr int32_t kDataFileReadOnly = 1;
constexpr int32_t kDataFileReadWrite = 3;

class DataFile {
 public:
  DataFile() = default;
  ~DataFile();  // closes the file

  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Fails for a directory (last error EISDIR) and for an access mode other than read-only or
  // read-write. A file opened for writing is locked against other writers: while another
  // holds it, opening fails with EWOULDBLOCK.
  bool OpenPath(const char* path, int32_t access);
  // Creates or empties the file for reading and writing, locked as OpenPath locks.
  bool CreatePath(const char* path);
  // Takes over an open read-write descriptor, locked as OpenPath locks; on
  // failure the descriptor is closed.
  bool AdoptDescriptor(int descriptor);
  // True when everything written so far reached the file.
  bool Flush();
  // True when at least one byte was read, and for a count of 0; got receives the bytes read.
  bool Read(void* buffer, uint32_t count, uint32_t* got);
  // True when all bytes were written.
  bool Write(const void* buffer, uint32_t count);
  // False when the file was not open or closing failed.
  bool Close();
  // The errno of the last failure, 0 when none.
  int32_t LastError() const { return mLastError; }

 private:
  bool OpenLocked(const char* path, const char* mode);
  // Locks the stream just opened; closes it when that fails.
  bool LockStream();

  std::FILE* mStream = nullptr;
  int32_t mLastError = 0;
};

// A new file opened on the path, or nil with the error stored in *error when error is given.
DataFile* OpenDataFileByPathMode(const char* path, int32_t access, int32_t* error);

}  // namespace kq
