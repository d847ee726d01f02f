// Whether a sound or movie file may be handed to a decoder at all.
#pragma once

#include <cstdint>
#include <string>

namespace kq {

enum class MediaFileVerdict {
  kPlayable,
  // Missing, unreadable, or no regular file: a named pipe, a device or a
  // folder is refused without waiting, as opening it for a decoder would
  // block the main thread until a writer came.
  kNoFile,
  // A sound header (from offset on) that no decoder can use.
  kDamaged,
};

MediaFileVerdict CheckMediaFile(const std::string& path, int64_t offset);

}  // namespace kq
