/*
 * Sets file times by trying the kernel's 64-bit call first and turning to the C library's time_t
 * calls only when that answers ENOSYS. Any other errno goes straight back to the caller. Before
 * the fallback narrows seconds to time_t it checks the range, so a time that does not fit gives
 * EOVERFLOW rather than a wrong date.
 */
#include "files/FileTimesPosix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <limits>

namespace kq {
namespace {

// With a 32-bit time_t, 2147483647 fits and 2147483648 does not; a cast would wrap it to a
// negative time.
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

// The kernel's own layout of a 64-bit time (struct __kernel_timespec).
struct KernelTime {
  int64_t seconds;
  int64_t nanoseconds;
};

// The 64-bit call: 0, the errno of what failed, or ENOSYS where the kernel
// (before 5.1) or this C library has only the 32-bit one.
int32_t SetThroughTime64(int descriptor, const char* path, const KernelTime times[2]) {
#ifdef SYS_utimensat_time64
  return syscall(SYS_utimensat_time64, descriptor, path, times, 0) == 0 ? 0 : errno;
#else
  (void)descriptor, (void)path, (void)times;
  return ENOSYS;
#endif
}

}  // namespace

int32_t SetDescriptorTimes(int descriptor, const FileTime& accessed, const FileTime& modified) {
  const KernelTime times[2] = {{accessed.seconds, accessed.nanoseconds}, {modified.seconds, modified.nanoseconds}};
  // A null path makes the call act on the descriptor's own file.
  const int32_t result = SetThroughTime64(descriptor, nullptr, times);
  if (result != ENOSYS) return result;
  return SetThroughTimeT(descriptor, accessed, modified);
}

int32_t SetPathModificationTime(const char* path, int64_t seconds) {
  // UTIME_OMIT in the nanoseconds leaves the access time alone, and the seconds beside it are then
  // ignored.
  const KernelTime times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
  const int32_t result = SetThroughTime64(AT_FDCWD, path, times);
  if (result != ENOSYS) return result;
  const FileTime modified{seconds, 0};
  if (!FitsTimeT(modified)) return EOVERFLOW;
  const timespec oldTimes[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
  return utimensat(AT_FDCWD, path, oldTimes, 0) == 0 ? 0 : errno;
}

}  // namespace kq
