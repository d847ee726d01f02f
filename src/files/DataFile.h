// Disk files as byte streams. DataFile is the mechanism's face for files;
// FilePointerDataFile keeps the file in a stdio stream with 64-bit offsets.
// Every file opened for writing is locked with an exclusive, non-blocking
// flock, so a second writer (in this process or another) is refused with
// EWOULDBLOCK.
#pragma once

#include <cstdint>
#include <cstdio>

#include "files/RandomAccessMechanism.h"

namespace kq {

constexpr int32_t kDataFileReadOnly = 1;
constexpr int32_t kDataFileReadWrite = 3;

// Kinds of operating-system handle, as Handle and OpenHandle take them.
constexpr int32_t kHandleStdioStream = 2;
constexpr int32_t kHandleDescriptor = 3;

// Every byte-stream operation fails until a subclass opens something.
class DataFile : public RandomAccessMechanism {
 public:
  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  bool Read(void* buffer, uint32_t count, uint32_t* got) override;
  bool Write(const void* buffer, uint32_t count) override;
  bool Close() override;
  bool IsEOF() override;
  bool SetPosition(int64_t position) override;
  int64_t Length() override;
  bool SetLength(int64_t length) override;
  int64_t Position() override;

  // Kind 2 takes a stdio stream, kind 3 a descriptor; false for others.
  virtual bool OpenHandle(intptr_t handle, int32_t kind) = 0;
  // "" gives an anonymous file; any other name a locked file of that name in
  // "/tmp", which may not leave it.
  virtual bool OpenTemporary(const char* name) = 0;
  // The error of closing, 0 when none.
  virtual int32_t CloseStream() { return 0; }
  // Keeps the slots after it where other builds of this class have them.
  virtual void ReservedOperation() {}
  virtual void FlushStream() {}
};

class FilePointerDataFile final : public DataFile {
 public:
  FilePointerDataFile() = default;
  ~FilePointerDataFile() override;  // closes the file

  bool Read(void* buffer, uint32_t count, uint32_t* got) override;
  bool Write(const void* buffer, uint32_t count) override;
  // False when the file was not open or closing failed.
  bool Close() override;
  // Where the length is unknown (pipes, sockets, devices, files of /proc and
  // /sys), the end is what the last short read met.
  bool IsEOF() override;
  bool SetPosition(int64_t position) override;
  // -1 when unknown, as for a file whose reported size is not what it holds.
  // Leaves the position where it was.
  int64_t Length() override;
  bool SetLength(int64_t length) override;
  int64_t Position() override;
  void Flush() override;
  // Kind 2: the stdio stream; kind 3: its descriptor; -1 otherwise.
  int32_t Handle(int32_t kind) override;

  bool OpenHandle(intptr_t handle, int32_t kind) override;
  bool OpenTemporary(const char* name) override;
  int32_t CloseStream() override;
  void FlushStream() override { Flush(); }

  // Fails for a directory (last error EISDIR) and for an access mode other
  // than read-only or read-write; read-write locks the file.
  bool OpenPath(const char* path, int32_t access);
  // Creates or empties the file for reading and writing, locked.
  bool CreatePath(const char* path);
  // Takes over an open read-write descriptor and locks it; on failure the
  // descriptor is closed.
  bool AdoptDescriptor(int descriptor);

 private:
  bool OpenLocked(const char* path, const char* mode);
  bool OpenForReading(const char* path);
  // False, with the reason kept, when bytes were lost now or before.
  bool FlushReportingLoss();
  // Opens or makes the file, and empties a regular one only once the lock is
  // held: a file that another process holds keeps its bytes.
  bool CreateLocked(const char* path, int extraFlags);
  // Locks the stream just opened; closes it when that fails.
  bool LockStream();
  // The size of a regular file after pending writes reached it;
  // kLengthUnknown where the reported size is not what the file holds;
  // kLengthBySeeking for the rest, whose end a seek finds.
  static constexpr int64_t kLengthUnknown = -1;
  static constexpr int64_t kLengthBySeeking = -2;
  int64_t StatedLength();
  // Keeps errno as the last error when the stream's error indicator is set.
  bool KeepStreamError();

  // Whether the stream is a pipe or a socket, whose writes can raise SIGPIPE;
  // learnt at the first write.
  bool WritesRaisePipeSignal();

  std::FILE* mStream = nullptr;
  int8_t mRaisesPipeSignal = -1;  // not yet known
};

// Creation helpers: a new file, or nil with the reason stored in *error when
// error is given.
DataFile* NewEmptyNameDataFile(int32_t* error);
DataFile* NewDataFileForHandle(intptr_t handle, int32_t kind, int32_t* error);
DataFile* OpenDataFileByPath(const char* path, int32_t* error);
DataFile* OpenDataFileByPathMode(const char* path, int32_t access, int32_t* error);

}  // namespace kq
