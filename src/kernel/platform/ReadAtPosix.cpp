/*
 * Loops over pread64, which leaves the descriptor's own file position alone.
 */
#include "kernel/platform/ReadAtPosix.h"

#include <unistd.h>

#include <cerrno>

namespace kq {

size_t ReadAt(int descriptor, void* buffer, size_t size, uint64_t offset) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  size_t got = 0;
  while (got < size) {
    const ssize_t n = pread64(descriptor, bytes + got, size - got, static_cast<off64_t>(offset + got));
    // Tested first, or an interrupted read would pass for an error and end the loop.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

}  // namespace kq
