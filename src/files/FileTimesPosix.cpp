#include "files/FileTimesPosix.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <limits>

namespace kq {
namespace {

bool FitsTimeT(const FileTime& time) {
  return time.seconds >= static_cast<int64_t>(std::numeric_limits<time_t>::min()) &&
         time.seconds <= static_cast<int64_t>(std::numeric_limits<time_t>::max());
}

int32_t SetThroughTimeT(int descriptor, const FileTime& accessed, const FileTime& modified) {
  if (!FitsTimeT(accessed) || !FitsTimeT(modified)) return EOVERFLOW;
  const timespec times[2] = {{static_cast<time_t>(accessed.seconds), static_cast<long>(accessed.nanoseconds)},
                             {static_cast<time_t>(modified.seconds), static_cast<long>(modified.nanoseconds)}};
  return futimens(descriptor, times) == 0 ? 0 : errno;
}

}  // namespace

int32_t SetDescriptorTimes(int descriptor, const FileTime& accessed, const FileTime& modified) {
#ifdef SYS_utimensat_time64
  // The kernel's own layout of a 64-bit time (struct __kernel_timespec).
  struct KernelTime {
    int64_t seconds;
    int64_t nanoseconds;
  };
  const KernelTime times[2] = {{accessed.seconds, accessed.nanoseconds}, {modified.seconds, modified.nanoseconds}};
  if (syscall(SYS_utimensat_time64, descriptor, nullptr, times, 0) == 0) return 0;
  // Kernels before 5.1 have only the 32-bit call.
  if (errno != ENOSYS) return errno;
#endif
  return SetThroughTimeT(descriptor, accessed, modified);
}

}  // namespace kq
