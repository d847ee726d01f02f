#include "files/FileCopyPosix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>

#include "files/FileStatusPosix.h"
#include "files/FileTimesPosix.h"

namespace kq {
namespace {

constexpr size_t kCopyChunk = 256u << 10;

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : mDescriptor(descriptor) {}
  ~Descriptor() {
    if (mDescriptor >= 0) close(mDescriptor);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return mDescriptor; }
  // close() reports a write that failed late (a full disk over the network).
  int32_t Close() {
    const int descriptor = mDescriptor;
    mDescriptor = -1;
    return close(descriptor) == 0 ? 0 : errno;
  }

 private:
  int mDescriptor;
};

int32_t WriteAll(int descriptor, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t written = write(descriptor, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return 0;
}

int32_t CopyBytes(int from, int to) {
  std::unique_ptr<char[]> chunk(new (std::nothrow) char[kCopyChunk]);
  if (!chunk) return ENOMEM;
  for (;;) {
    const ssize_t got = read(from, chunk.get(), kCopyChunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    if (const int32_t error = WriteAll(to, chunk.get(), static_cast<size_t>(got))) return error;
  }
}

// Set-user and set-group bits belong to the source's owner, which the copy
// does not keep.
constexpr mode_t kKeptModeBits = 01777;

}  // namespace

std::string TransferTargetPath(const char* source, const std::string& target) {
  FileStatus there;
  if (!StatusOfPath(target.c_str(), &there) || !S_ISDIR(there.mode)) return target;
  std::string name = source;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  const size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  return target + (target.empty() || target.back() != '/' ? "/" : "") + name;
}

int32_t CopyFileKeepingModeAndTimes(const char* source, std::string target) {
  // Non-blocking, so that a pipe or device is looked at without waiting on it.
  Descriptor in(open(source, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_LARGEFILE));
  if (in.get() < 0) return errno;
  FileStatus from;
  if (!StatusOfDescriptor(in.get(), &from)) return errno;
  if (S_ISDIR(from.mode)) return EISDIR;
  if (!S_ISREG(from.mode)) return EINVAL;
  if (fcntl(in.get(), F_SETFL, 0) != 0) return errno;
  target = TransferTargetPath(source, target);
  // Truncating the source itself would lose its bytes.
  FileStatus there;
  if (StatusOfPath(target.c_str(), &there) && there.device == from.device && there.inode == from.inode) return EINVAL;
  Descriptor out(open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_LARGEFILE,
                      from.mode & 0777));
  if (out.get() < 0) return errno;
  FileStatus made;
  if (!StatusOfDescriptor(out.get(), &made)) return errno;
  if (!S_ISREG(made.mode)) return EINVAL;
  if (const int32_t error = CopyBytes(in.get(), out.get())) return error;
  if (fchmod(out.get(), from.mode & kKeptModeBits) != 0) return errno;
  // A time that a kernel without 64-bit time calls cannot name is left as the copy's.
  const int32_t timesError = SetDescriptorTimes(out.get(), from.accessed, from.modified);
  if (timesError && timesError != EOVERFLOW) return timesError;
  return out.Close();
}

}  // namespace kq
