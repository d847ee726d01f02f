#include "media/MediaFileCheckPosix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "media/SoundFileHeader.h"

namespace kq {

MediaFileVerdict CheckMediaFile(const std::string& path, int64_t offset) {
  if (offset < 0) return MediaFileVerdict::kNoFile;
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_LARGEFILE);
  if (descriptor < 0) return MediaFileVerdict::kNoFile;
  // Files beyond 2 GiB too: the sizes and offsets are 64-bit.
  struct stat64 status;
  if (fstat64(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return MediaFileVerdict::kNoFile;
  }
  const bool playable = SoundFileHeaderIsPlayable([&](uint64_t at, uint8_t* bytes, size_t size) {
    size_t got = 0;
    while (got < size) {
      const ssize_t n = pread64(descriptor, bytes + got, size - got, static_cast<off64_t>(offset + at + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    return got;
  });
  close(descriptor);
  return playable ? MediaFileVerdict::kPlayable : MediaFileVerdict::kDamaged;
}

}  // namespace kq
