// Rectangles hold 16-bit coordinates, as X draws within them: a coordinate
// computed in a wider type is held at the range's edge, never wrapped round.
#pragma once

#include <algorithm>
#include <cstdint>

namespace kq {

inline int16_t ShortCoordinate(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace kq
