/*
 * Draws a line by stamping the pen at successive positions and passes the sink only stamps that
 * touch the visible area. StampWidePenLine orders the ends from left to right, then hands vertical
 * and horizontal lines to a one-axis run and the rest to a diagonal run. Both runs first narrow
 * their range to the visible area, so the work does not grow with the hidden length of a line.
 */
#include "graphics/WidePenLine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kq {

namespace {

struct Pen {
  int64_t width;
  int64_t height;
};

// A stamp's position is its top left corner, and the area's right and bottom edges are exclusive.
bool Touches(int64_t x, int64_t y, const Pen& pen, const StampArea& area) {
  return x + pen.width > area.left && x < area.right && y + pen.height > area.top && y < area.bottom;
}

// One stamp for every coordinate from first to last, inclusive, on the line's
// other axis at a fixed place; only the part whose stamps reach [low, high).
template <typename StampAt>
void StampStraightRun(int64_t first, int64_t last, int64_t penExtent, int64_t low, int64_t high, StampAt&& stampAt) {
  // With low 0 and a pen extent of 5 the run can start at -4, whose stamp still covers 0.
  const int64_t from = std::max(std::min(first, last), low - penExtent + 1);
  const int64_t to = std::min(std::max(first, last), high - 1);
  for (int64_t v = from; v <= to; ++v) stampAt(v);
}

// The step numbers k (from 0) for which origin + k * step lies within
// (low, high), widened by one step on each side for the truncation.
void NarrowSteps(double origin, double step, double low, double high, double* firstStep, double* lastStep) {
  double a = (low - origin) / step;
  double b = (high - origin) / step;
  if (a > b) std::swap(a, b);
  *firstStep = std::max(*firstStep, std::floor(a) - 1);
  *lastStep = std::min(*lastStep, std::ceil(b) + 1);
}

void StampDiagonalRun(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Pen& pen, const StampArea& area,
                      WidePenStampSink* sink) {
  // Columns per row, not the usual rise over run. A line from 0, 0 to 100, 10 has slope 10; with a
  // pen 4 wide it steps 4 across and 0.4 down, stamping 0, 0 then 4, 0 then 8, 0 then 12, 1. A
  // slope within the pen's width steps one row at a time.
  const double slope = static_cast<double>(x2 - x1) / static_cast<double>(y2 > y1 ? y2 - y1 : y1 - y2);
  const double direction = y2 > y1 ? 1.0 : -1.0;
  const double width = static_cast<double>(pen.width);
  const bool wide = slope > width;
  const double stepX = wide ? width : slope;
  const double stepY = wide ? direction * width / slope : direction;
  double firstStep = 0;
  double lastStep = std::floor(static_cast<double>(x2 - x1) / stepX) + 1;
  NarrowSteps(static_cast<double>(x1), stepX, static_cast<double>(area.left - pen.width) - 1,
              static_cast<double>(area.right) + 1, &firstStep, &lastStep);
  NarrowSteps(static_cast<double>(y1), stepY, static_cast<double>(area.top - pen.height) - 1,
              static_cast<double>(area.bottom) + 1, &firstStep, &lastStep);
  for (double k = std::max(firstStep, 0.0); k <= lastStep; ++k) {
    // Computed from k rather than summed up, so starting at a later step gives the same positions
    // as walking the whole line.
    const double h = static_cast<double>(x1) + k * stepX;
    if (h > static_cast<double>(x2)) break;
    const auto x = static_cast<int64_t>(std::trunc(h));
    const auto y = static_cast<int64_t>(std::trunc(static_cast<double>(y1) + k * stepY));
    if (Touches(x, y, pen, area)) sink->Stamp(x, y);
  }
}

}  // namespace

void StampWidePenLine(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t penWidth, int32_t penHeight,
                      const StampArea& visible, WidePenStampSink* sink) {
  const Pen pen = {std::min(penWidth, kLargestPenExtent), std::min(penHeight, kLargestPenExtent)};
  if (pen.width < 1 || pen.height < 1) return;
  // Held in 64 bits so that differences between 32-bit ends and sums with the pen's size cannot
  // overflow.
  int64_t x1 = fromX;
  int64_t y1 = fromY;
  int64_t x2 = toX;
  int64_t y2 = toY;
  // The diagonal run needs x2 above x1; swapping whole points leaves only y with a direction.
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // A line whose ends coincide also comes here and gives a single stamp.
  if (x1 == x2) {
    if (x1 + pen.width <= visible.left || x1 >= visible.right) return;
    StampStraightRun(y1, y2, pen.height, visible.top, visible.bottom, [&](int64_t y) { sink->Stamp(x1, y); });
  } else if (y1 == y2) {
    if (y1 + pen.height <= visible.top || y1 >= visible.bottom) return;
    StampStraightRun(x1, x2, pen.width, visible.left, visible.right, [&](int64_t x) { sink->Stamp(x, y1); });
  } else {
    StampDiagonalRun(x1, y1, x2, y2, pen, visible, sink);
  }
}

}  // namespace kq
