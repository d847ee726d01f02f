// Where a pen wider or taller than one pixel is stamped along a line: a run of
// pen-sized rectangles from the left end, worked out in 64-bit integers and
// doubles so that no coordinate an application can give wraps or stalls the
// run, and limited to the stamps that can touch the visible area.
#pragma once

#include <cstdint>

namespace kq {

// Half-open: a stamp at (x, y) touches it when it overlaps [left, right) x [top, bottom).
struct StampArea {
  int64_t left;
  int64_t top;
  int64_t right;
  int64_t bottom;
};

// A rectangle edge is 16-bit, so no pen is drawn wider or taller than this.
constexpr int32_t kLargestPenExtent = 32767;

class WidePenStampSink {
 public:
  virtual void Stamp(int64_t left, int64_t top) = 0;

 protected:
  ~WidePenStampSink() = default;
};

// Calls the sink with the top-left corner of every stamp of the line from
// (fromX, fromY) to (toX, toY) that touches the area, in drawing order. The
// pen size is taken as at most kLargestPenExtent; an empty pen stamps nothing.
void StampWidePenLine(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t penWidth, int32_t penHeight,
                      const StampArea& visible, WidePenStampSink* sink);

}  // namespace kq
