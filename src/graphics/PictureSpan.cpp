/*
 * Trims the start of the source first and then its end, moving the destination only for the start.
 */
#include "graphics/PictureSpan.h"

namespace kq {

// With position 10, length 200, source -10 for 100 and limit 50, the first step cuts 20, leaving
// position 30, length 180 and source 0 for 90; the second leaves length 100 and source length 50.
void TrimSpan(Span* span, int32_t limit) {
  if (span->sourcePosition < 0) {
    const int32_t cut = static_cast<int32_t>(int64_t{-span->sourcePosition} * span->length / span->sourceLength);
    span->position += cut;
    span->length -= cut;
    span->sourceLength += span->sourcePosition;
    span->sourcePosition = 0;
  }
  if (span->sourceLength > 0 && int64_t{span->sourceLength} + span->sourcePosition > limit) {
    span->length = static_cast<int32_t>(int64_t{span->length} * (limit - span->sourcePosition) / span->sourceLength);
    span->sourceLength = limit - span->sourcePosition;
  }
}

}  // namespace kq
