// One axis of a scaled picture copy: destination position and length, source
// position and length, with the source kept inside the picture.
#pragma once

#include <cstdint>

namespace kq {

struct Span {
  int32_t position;
  int32_t length;
  int32_t sourcePosition;
  int32_t sourceLength;
};

// Keeps the source inside [0, limit) and shrinks the destination in proportion.
// The source length is at least 1.
void TrimSpan(Span* span, int32_t limit);

}  // namespace kq
