/*
 * Decides whether a file can go to a decoder: it must open, be a regular file and pass the header
 * test, which reads it through a callback.
 */
#include "media/MediaFileCheckPosix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/platform/ReadAtPosix.h"
#include "media/SoundFileHeader.h"

namespace kq {

MediaFileVerdict CheckMediaFile(const std::string& path, int64_t offset) {
  if (offset < 0) return MediaFileVerdict::kNoFile;
  // With O_NONBLOCK, opening a named pipe returns at once instead of waiting for a writer.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_LARGEFILE);
  if (descriptor < 0) return MediaFileVerdict::kNoFile;
  // Files beyond 2 GiB too: the sizes and offsets are 64-bit.
  struct stat64 status;
  if (fstat64(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return MediaFileVerdict::kNoFile;
  }
  const bool playable = SoundFileHeaderIsPlayable([&](uint64_t at, uint8_t* bytes, size_t size) {
    // Positions count from the offset: 8 with offset 100 reads at byte 108.
    return ReadAt(descriptor, bytes, size, static_cast<uint64_t>(offset) + at);
  });
  close(descriptor);
  return playable ? MediaFileVerdict::kPlayable : MediaFileVerdict::kDamaged;
}

}  // namespace kq
