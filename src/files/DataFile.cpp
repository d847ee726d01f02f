/*
 * Keeps a file in one stdio stream, mStream, where null means closed. Opening by path for writing
 * goes through LockStream, while read-only opens, adopted handles and anonymous temporary files
 * take no lock. Operations that fail leave their reason in lastErrorCode in most cases, and the
 * creation functions at the end copy it out before discarding the object. Closing flushes first,
 * so that bytes still buffered can be reported as lost.
 */
#include "files/DataFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "files/FileStatusPosix.h"
#include "files/PipeSignalPosix.h"
#include "files/ReportedSizePosix.h"
#include "files/StdioReadAhead.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

bool DataFile::Read(void*, uint32_t, uint32_t* got) {
  if (got) *got = 0;
  return false;
}
bool DataFile::Write(const void*, uint32_t) { return false; }
bool DataFile::Close() { return false; }
// With the defaults below this compares -1 with -1, so a file with nothing behind it is at its
// end.
bool DataFile::IsEOF() { return Position() >= Length(); }
bool DataFile::SetPosition(int64_t) { return false; }
int64_t DataFile::Length() { return -1; }
bool DataFile::SetLength(int64_t) { return false; }
int64_t DataFile::Position() { return -1; }

// The object owns whatever stream it holds, including one handed in through OpenHandle, and closes
// it here.
FilePointerDataFile::~FilePointerDataFile() { Close(); }

bool FilePointerDataFile::OpenPath(const char* path, int32_t access) {
  if (access != kDataFileReadOnly && access != kDataFileReadWrite) {
    lastErrorCode = EINVAL;
    return false;
  }
  // fopen would open a directory for reading; only its reads would fail.
  FileStatus status;
  // The status follows links, so a link to a directory is refused too. A path that cannot be
  // examined falls through, and the open itself then supplies the error.
  if (StatusOfPath(path, &status) && S_ISDIR(status.mode)) {
    lastErrorCode = EISDIR;
    return false;
  }
  // The mode "r+" neither creates nor empties the file; a missing one fails with ENOENT.
  if (access == kDataFileReadWrite) return OpenLocked(path, "r+");
  return OpenForReading(path);
}

// A pipe that no one writes to would hold a blocking open until someone does;
// opened without waiting, it reads as empty instead.
bool FilePointerDataFile::OpenForReading(const char* path) {
  const int descriptor = open(path, O_RDONLY | O_LARGEFILE | O_NONBLOCK);
  if (descriptor < 0) {
    lastErrorCode = errno;
    return false;
  }
  // Waiting is switched back on so that later reads block for data instead of failing with EAGAIN.
  // Until fdopen succeeds no stream owns the descriptor, so it is closed by hand, after errno is
  // saved because close may change it.
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0 || !(mStream = fdopen(descriptor, "r"))) {
    lastErrorCode = errno;
    close(descriptor);
    return false;
  }
  return true;
}

bool FilePointerDataFile::CreatePath(const char* path) {
  FileStatus status;
  if (StatusOfPath(path, &status) && S_ISDIR(status.mode)) {
    lastErrorCode = EISDIR;
    return false;
  }
  return CreateLocked(path, 0);
}

bool FilePointerDataFile::CreateLocked(const char* path, int extraFlags) {
  // O_TRUNC is left out on purpose: it would empty the file before the lock is tried.
  const int descriptor = open(path, O_RDWR | O_CREAT | O_LARGEFILE | extraFlags, 0666);
  if (descriptor < 0) {
    lastErrorCode = errno;
    return false;
  }
  if (!AdoptDescriptor(descriptor)) return false;
  FileStatus status;
  // From here mStream owns the descriptor, so a failure is undone with fclose alone. Pipes and
  // devices skip the truncation, which they would reject.
  if (StatusOfDescriptor(descriptor, &status) && S_ISREG(status.mode) && ftruncate64(descriptor, 0) != 0) {
    lastErrorCode = errno;
    std::fclose(mStream);
    mStream = nullptr;
    return false;
  }
  return true;
}

bool FilePointerDataFile::OpenLocked(const char* path, const char* mode) {
  // A failed open is left for LockStream to notice. It reads errno, so no call that could change
  // errno may come between.
  mStream = fopen64(path, mode);
  return LockStream();
}

bool FilePointerDataFile::AdoptDescriptor(int descriptor) {
  mStream = fdopen(descriptor, "r+");
  if (!mStream) {
    // close may overwrite errno, which LockStream is about to record as the reason.
    const int error = errno;
    close(descriptor);
    errno = error;
  }
  return LockStream();
}

bool FilePointerDataFile::LockStream() {
  if (!mStream) {
    lastErrorCode = errno;
    return false;
  }
  // The lock belongs to the open file and goes when the stream is closed. LOCK_NB makes a held
  // lock fail at once instead of waiting.
  if (flock(fileno(mStream), LOCK_EX | LOCK_NB) != 0) {
    lastErrorCode = errno;
    std::fclose(mStream);
    mStream = nullptr;
    return false;
  }
  return true;
}

bool FilePointerDataFile::OpenHandle(intptr_t handle, int32_t kind) {
  if (kind == kHandleStdioStream) {
    mStream = reinterpret_cast<std::FILE*>(handle);
    return mStream != nullptr;
  }
  // An unsupported kind fails without setting lastErrorCode.
  if (kind != kHandleDescriptor) return false;
  const int descriptor = static_cast<int>(handle);
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0) {
    lastErrorCode = errno;
    return false;
  }
  const int access = flags & O_ACCMODE;
  // fdopen rejects a mode that does not fit the descriptor's access. Unlike fopen, its "w" does
  // not truncate. If it fails, the descriptor stays open and remains the caller's.
  mStream = fdopen(descriptor, access == O_RDONLY ? "r" : access == O_WRONLY ? "w" : "r+");
  if (!mStream) lastErrorCode = errno;
  return mStream != nullptr;
}

bool FilePointerDataFile::OpenTemporary(const char* name) {
  if (!name || !*name) {
    mStream = tmpfile64();
    if (!mStream) lastErrorCode = errno;
    return mStream != nullptr;
  }
  // The file must stay a child of "/tmp".
  if (std::strchr(name, '/') || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
    lastErrorCode = EINVAL;
    return false;
  }
  // Anyone may put a link at a foreseeable name in "/tmp": it is not followed.
  return CreateLocked((std::string("/tmp/") + name).c_str(), O_NOFOLLOW);
}

bool FilePointerDataFile::KeepStreamError() {
  // Read clears errno before fread, so a zero here means the indicator was left by an earlier call
  // and is no new error.
  if (!std::ferror(mStream) || errno == 0) return false;
  lastErrorCode = errno;
  return true;
}

bool FilePointerDataFile::Read(void* buffer, uint32_t count, uint32_t* got) {
  uint32_t ignored;
  if (!got) got = &ignored;
  *got = 0;
  // Asking for nothing succeeds even without a buffer or an open stream.
  if (count == 0) return true;
  if (!buffer) {
    ReportFailure("Universal/DataFile", __LINE__, "data");
    return false;
  }
  if (!mStream) {
    lastErrorCode = EBADF;
    return false;
  }
  errno = 0;
  *got = static_cast<uint32_t>(std::fread(buffer, 1, count, mStream));
  if (KeepStreamError()) return false;
  // A short read still succeeds: with 3 bytes left, a request for 10 gives true and a count of 3,
  // and the next gives false and 0.
  return *got > 0;
}

bool FilePointerDataFile::WritesRaisePipeSignal() {
  // Asked once per stream, as -1 means unknown. Callers make sure that mStream is open, since
  // fileno needs it.
  if (mRaisesPipeSignal < 0) mRaisesPipeSignal = DescriptorRaisesPipeSignal(fileno(mStream)) ? 1 : 0;
  return mRaisesPipeSignal == 1;
}

bool FilePointerDataFile::Write(const void* buffer, uint32_t count) {
  if (!mStream) {
    lastErrorCode = EBADF;
    return false;
  }
  PipeSignalHeld held(WritesRaisePipeSignal());
  errno = 0;
  if (std::fwrite(buffer, 1, count, mStream) == count) return true;
  // stdio may fail without setting errno; EIO then keeps the failure from looking like code 0.
  lastErrorCode = errno ? errno : EIO;
  return false;
}

void FilePointerDataFile::Flush() {
  if (mStream) FlushReportingLoss();
}

// Buffered bytes that find no room fail here, so the close reports them.
bool FilePointerDataFile::Close() {
  if (!mStream) return false;
  const bool flushed = FlushReportingLoss();
  // CloseStream stands first so that a failed flush cannot make && skip the closing.
  return CloseStream() == 0 && flushed;
}

// stdio forgets bytes that an earlier flush could not write and flushes the
// rest without complaint; its error flag still tells that bytes were lost.
bool FilePointerDataFile::FlushReportingLoss() {
  PipeSignalHeld held(WritesRaisePipeSignal());
  errno = 0;
  if (std::fflush(mStream) == 0 && !std::ferror(mStream)) return true;
  // With errno 0 the loss is an older one, so a reason already kept stays: ENOSPC from an earlier
  // write is not replaced by EIO.
  if (errno != 0 || lastErrorCode == 0) lastErrorCode = errno ? errno : EIO;
  return false;
}

int32_t FilePointerDataFile::CloseStream() {
  if (!mStream) return 0;
  PipeSignalHeld held(WritesRaisePipeSignal());
  const int result = std::fclose(mStream);
  // Cleared even when fclose fails, since the stream may not be used again either way. The pipe
  // answer is reset with it, as the next stream may be of another kind.
  mStream = nullptr;
  mRaisesPipeSignal = -1;
  if (result == 0) return 0;
  lastErrorCode = errno;
  return lastErrorCode;
}

int64_t FilePointerDataFile::StatedLength() {
  FileStatus status;
  if (!StatusOfDescriptor(fileno(mStream), &status)) return kLengthBySeeking;
  if (!ReportedSizeIsContents(fileno(mStream), status.mode)) return kLengthUnknown;
  if (!S_ISREG(status.mode)) return kLengthBySeeking;
  // The first status only tells the kind of file. The size is taken again after the flush: 100
  // bytes on disk with 20 more appended in the buffer give 120, not 100.
  Flush();
  if (!StatusOfDescriptor(fileno(mStream), &status)) return kLengthBySeeking;
  return static_cast<int64_t>(status.size);
}

// Where the length is not known, the end is what the last read met.
bool FilePointerDataFile::IsEOF() {
  if (!mStream) return true;
  if (StdioHasUnreadInput(mStream)) return false;
  const int64_t length = StatedLength();
  // Both negative results, unknown and by seeking, rely on stdio's end flag.
  if (length < 0) return std::feof(mStream) != 0;
  return Position() >= length;
}

// Regular files are measured with fstat: seeking would drop stdio's read buffer.
int64_t FilePointerDataFile::Length() {
  if (!mStream) {
    lastErrorCode = EBADF;
    return -1;
  }
  const int64_t stated = StatedLength();
  // Unknown is already -1 and is returned as it is; only kLengthBySeeking goes on to the seeks,
  // which end by restoring the position.
  if (stated != kLengthBySeeking) return stated;
  const off64_t position = ftello64(mStream);
  if (position < 0 || fseeko64(mStream, 0, SEEK_END) != 0) {
    lastErrorCode = errno;
    return -1;
  }
  const off64_t end = ftello64(mStream);
  if (end < 0 || fseeko64(mStream, position, SEEK_SET) != 0) {
    lastErrorCode = errno;
    return -1;
  }
  return end;
}

bool FilePointerDataFile::SetPosition(int64_t position) {
  if (!mStream) {
    lastErrorCode = EBADF;
    return false;
  }
  if (fseeko64(mStream, position, SEEK_SET) == 0) return true;
  lastErrorCode = errno;
  return false;
}

bool FilePointerDataFile::SetLength(int64_t length) {
  if (!mStream) {
    lastErrorCode = EBADF;
    return false;
  }
  // Bytes still buffered must go out before the cut; flushed later, they could make the file grow
  // again. The position is not moved and may end up past the new end.
  std::fflush(mStream);
  if (ftruncate64(fileno(mStream), length) == 0) return true;
  lastErrorCode = errno;
  return false;
}

int64_t FilePointerDataFile::Position() {
  // Position answers 0, not -1, both for a closed file and for a failed query; only the latter
  // sets lastErrorCode.
  if (!mStream) return 0;
  const off64_t position = ftello64(mStream);
  if (position >= 0) return position;
  lastErrorCode = errno;
  return 0;
}

int32_t FilePointerDataFile::Handle(int32_t kind) {
  if (kind == kHandleStdioStream) return mStream ? static_cast<int32_t>(reinterpret_cast<intptr_t>(mStream)) : -1;
  if (kind == kHandleDescriptor) return mStream ? fileno(mStream) : -1;
  return -1;
}

namespace {

// On success the caller owns the object and *error is left untouched. On failure the code is
// copied before the unique_ptr destroys the file that holds it.
template <typename Open>
DataFile* NewOpenedDataFile(int32_t* error, Open open) {
  std::unique_ptr<FilePointerDataFile> file(new FilePointerDataFile);
  if (open(*file)) return file.release();
  if (error) *error = file->lastErrorCode;
  return nullptr;
}

}  // namespace

DataFile* NewEmptyNameDataFile(int32_t* error) {
  return NewOpenedDataFile(error, [](FilePointerDataFile& file) { return file.OpenTemporary(""); });
}

DataFile* NewDataFileForHandle(intptr_t handle, int32_t kind, int32_t* error) {
  // Returns before *error is written, so an unsupported kind leaves the caller's value as it was.
  if (kind != kHandleStdioStream && kind != kHandleDescriptor) return nullptr;
  return NewOpenedDataFile(error, [&](FilePointerDataFile& file) { return file.OpenHandle(handle, kind); });
}

// Goes through CreatePath, so an existing regular file is emptied; OpenDataFileByPathMode keeps
// its contents.
DataFile* OpenDataFileByPath(const char* path, int32_t* error) {
  return NewOpenedDataFile(error, [&](FilePointerDataFile& file) { return file.CreatePath(path); });
}

DataFile* OpenDataFileByPathMode(const char* path, int32_t access, int32_t* error) {
  return NewOpenedDataFile(error, [&](FilePointerDataFile& file) { return file.OpenPath(path, access); });
}

}  // namespace kq
