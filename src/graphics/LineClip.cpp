#include "graphics/LineClip.h"

#include <cmath>

namespace kq {

namespace {

// The range of a 16-bit coordinate, less room for the pen and the origin.
constexpr int64_t kXCoordinateReach = 16383;

bool Fits(int64_t v) { return v >= -kXCoordinateReach && v <= kXCoordinateReach; }

// Narrows [enter, leave] for one edge: p t <= q must hold along the line.
bool NarrowByEdge(double p, double q, double* enter, double* leave) {
  if (p == 0) return q >= 0;
  const double t = q / p;
  if (p < 0) {
    if (t > *leave) return false;
    if (t > *enter) *enter = t;
  } else {
    if (t < *enter) return false;
    if (t < *leave) *leave = t;
  }
  return true;
}

}  // namespace

bool LineFitsX(const LineSegment& line) { return Fits(line.x1) && Fits(line.y1) && Fits(line.x2) && Fits(line.y2); }

bool ClipLineToArea(LineSegment* line, int64_t left, int64_t top, int64_t right, int64_t bottom) {
  const double x = static_cast<double>(line->x1);
  const double y = static_cast<double>(line->y1);
  const double dx = static_cast<double>(line->x2 - line->x1);
  const double dy = static_cast<double>(line->y2 - line->y1);
  double enter = 0;
  double leave = 1;
  if (!NarrowByEdge(-dx, x - static_cast<double>(left), &enter, &leave) ||
      !NarrowByEdge(dx, static_cast<double>(right) - x, &enter, &leave) ||
      !NarrowByEdge(-dy, y - static_cast<double>(top), &enter, &leave) ||
      !NarrowByEdge(dy, static_cast<double>(bottom) - y, &enter, &leave)) {
    return false;
  }
  *line = {std::llround(x + enter * dx), std::llround(y + enter * dy), std::llround(x + leave * dx),
           std::llround(y + leave * dy)};
  return true;
}

}  // namespace kq
