// X draws lines with 16-bit coordinates: a line that reaches past them is cut
// to the part that lies in an area first, so that it cannot wrap around.
#pragma once

#include <cstdint>

namespace kq {

struct LineSegment {
  int64_t x1;
  int64_t y1;
  int64_t x2;
  int64_t y2;
};

// Whether every end lies within what a 16-bit X coordinate holds.
bool LineFitsX(const LineSegment& line);

// Cuts the line to the part within [left, right] x [top, bottom] (inclusive),
// rounding the new ends to the nearest pixel; false when no part lies there.
bool ClipLineToArea(LineSegment* line, int64_t left, int64_t top, int64_t right, int64_t bottom);

}  // namespace kq
