/*
 * Turns shape records into lists of points and cuts them to a box, without keeping any state
 * between calls. A builder fills an outline; rectangles, ovals, arcs and round rectangles then
 * need PlaceOutline, while curves and figures are built from page coordinates. The placed outline
 * is either filled as it stands or widened into a band, by ClosedBorderBand for closed shapes and
 * OpenBorderBand for arcs and curves. ClipPolygon and ClipSegment come last, so that the remaining
 * coordinates are small enough to convert to integers.
 */
#include "graphics/ShapeOutlines.h"

#include <algorithm>
#include <cmath>

namespace kq {
namespace {

// A whole count from a floating-point value: 0 for nothing or NaN, at most cap.
int32_t WholeCount(double value, int32_t cap) {
  // Written as a negated comparison so that NaN, for which every comparison is false, also gives
  // 0.
  if (!(value > 0)) return 0;
  // The cap is tested before the cast, because converting a double beyond the range of int32_t is
  // undefined. With a cap of 1024, 7.9 gives 7 and 1e20 gives 1024.
  return value >= cap ? cap : static_cast<int32_t>(value);
}

// f x size x scale x 0.2, with f halved border widths from 2 on.
int32_t AutomaticCount(double size, const Object2DObject& shape, int32_t cap) {
  // A 200 by 100 shape has size 300; at scale 1 a border of 1 gives 60 points, and a border of 4
  // makes f 2 and gives 120.
  const double f = shape.borderWidth >= 2 ? shape.borderWidth * 0.5 : 1;
  return WholeCount(f * size * shape.scale * 0.2, cap);
}

// A segment count above 2 is taken as it is, so 3 yields a triangle. Otherwise the automatic count
// applies with a floor of 8: a 10 by 10 oval would come to 4 and gets 8. Both are held to
// kMaxOvalPoints.
int32_t OvalPointCount(const OvalShapeObject& oval) {
  const RectShapeObject& rect = oval.rect;
  const int32_t n = oval.segments > 2 ? oval.segments
                                      : std::max(8, AutomaticCount(std::fabs(rect.width) + std::fabs(rect.height),
                                                                   rect.base, kMaxOvalPoints));
  return std::min(n, kMaxOvalPoints);
}

// width and height are full diameters, hence the halving; angle 0 gives the point (width / 2, 0).
CurvePoint OnEllipse(double angle, double width, double height) {
  return {std::cos(angle) * width / 2, std::sin(angle) * height / 2};
}

CurvePoint Mix(const CurvePoint* points, const double* weights, int32_t count) {
  CurvePoint p{0, 0};
  for (int32_t i = 0; i < count; ++i) {
    p.x += points[i].x * weights[i];
    p.y += points[i].y * weights[i];
  }
  return p;
}

// Evaluates a Bezier curve for t from 0 to 1: quadratic for order 1, cubic for anything else, so
// callers test IsCurvedOrder first. The weights add up to 1; halfway they are 0.25, 0.5, 0.25 or
// 0.125, 0.375, 0.375, 0.125.
CurvePoint CurveAt(const CurveShapeObject& curve, double t) {
  const double s = 1 - t;
  if (curve.order == 1) {
    const CurvePoint points[] = {{curve.base.x, curve.base.y}, curve.control[0], {curve.x2, curve.y2}};
    const double weights[] = {s * s, 2 * t * s, t * t};
    return Mix(points, weights, 3);
  }
  const CurvePoint points[] = {{curve.base.x, curve.base.y}, curve.control[0], curve.control[1], {curve.x2, curve.y2}};
  const double weights[] = {s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t};
  return Mix(points, weights, 4);
}

double SquaredDistance(CurvePoint a, CurvePoint b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

int32_t CurveSegmentCount(const CurveShapeObject& curve) {
  if (curve.segments > 2) return std::min(curve.segments, kMaxCurveSegments);
  const CurvePoint start{curve.base.x, curve.base.y};
  const CurvePoint end{curve.x2, curve.y2};
  // This is a sum of squared distances, which is why a square root follows. A quadratic curve from
  // (0, 0) to (100, 0) with its control point at (50, 50) gives 10000 + 2 x 5000 = 20000, and at
  // scale 1 the root of 2000 yields 44 segments.
  const double length = curve.order == 1
                            ? SquaredDistance(end, start) + 2 * SquaredDistance(curve.control[0], start)
                            : SquaredDistance(end, start) + SquaredDistance(curve.control[0], start) +
                                  SquaredDistance(curve.control[1], end);
  return std::max(3, WholeCount(std::sqrt(length * curve.base.scale * 0.1), kMaxCurveSegments));
}

bool Near(CurvePoint a, CurvePoint b) { return std::fabs(a.x - b.x) <= 1e-12 && std::fabs(a.y - b.y) <= 1e-12; }

bool IsCurvedOrder(int32_t order) { return order == 1 || order == 2; }

// Appends a member curve of a figure: its start unless it continues the one before.
void AppendFigureCurve(const CurveShapeObject& curve, int32_t budget, bool first, Outline* out) {
  const CurvePoint start{curve.base.x, curve.base.y};
  if (first || out->empty() || !Near(start, out->back())) out->push_back(start);
  if (!IsCurvedOrder(curve.order)) {
    out->push_back({curve.x2, curve.y2});
    return;
  }
  // A member's own segment count is used only from 2 up to the budget; any other value gets the
  // whole budget.
  const int32_t n = curve.segments >= 2 && curve.segments <= budget ? curve.segments : budget;
  // Starts at 1 because the point for 0 is already in the outline, either just appended or shared
  // with the curve before.
  for (int32_t i = 1; i <= n; ++i) out->push_back(CurveAt(curve, static_cast<double>(i) / n));
}

struct Edge {
  CurvePoint from;
  CurvePoint to;
};

// Moves the edge sideways by h, at right angles to its direction: from (0, 0) to (10, 0) with h 2
// it moves by (0, -2). A negative h moves it to the other side. An edge of no length has no
// direction, so it takes a fixed shift instead of dividing by zero.
Edge ShiftedEdge(CurvePoint p, CurvePoint q, double h) {
  const double dx = q.x - p.x;
  const double dy = q.y - p.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  const CurvePoint shift = length > 0 ? CurvePoint{dy * h / length, -dx * h / length} : CurvePoint{2 * h, -h};
  return {{p.x + shift.x, p.y + shift.y}, {q.x + shift.x, q.y + shift.y}};
}

// Where the shifted edge ending at a point meets the one starting there; the
// far end of the second when they run parallel.
CurvePoint Mitre(const Edge& a, const Edge& b) {
  const double d = (b.to.y - b.from.y) * (a.to.x - a.from.x) - (b.to.x - b.from.x) * (a.to.y - a.from.y);
  if (d > -1e-10 && d < 1e-10) return b.to;
  // s is the position along a, and may exceed 1 because corners usually lie beyond the edge's end.
  // For a from (0, -1) to (10, -1) and b from (11, 0) to (11, 10), d is 100 and s is 1.1, so the
  // corner is (11, -1).
  const double s =
      ((a.from.y - b.from.y) * (b.to.x - b.from.x) - (b.to.y - b.from.y) * (a.from.x - b.from.x)) / d;
  return {a.from.x + s * (a.to.x - a.from.x), a.from.y + s * (a.to.y - a.from.y)};
}

// Neighbours wrap round modulo n, so the first and last points are mitred like the others. An
// empty outline gives an empty result.
Outline ClosedOffset(const Outline& points, double h) {
  const size_t n = points.size();
  Outline offset(n);
  for (size_t i = 0; i < n; ++i) {
    const CurvePoint& previous = points[(i + n - 1) % n];
    const CurvePoint& next = points[(i + 1) % n];
    offset[i] = Mitre(ShiftedEdge(previous, points[i], h), ShiftedEdge(points[i], next, h));
  }
  return offset;
}

// The first and last points keep their edge's shift; the inner ones are mitred.
Outline OpenOffset(const Outline& points, size_t count, double h) {
  // count may be smaller than points.size(), which lets the caller leave out a trailing point; it
  // must not be larger.
  Outline offset(count);
  for (size_t i = 0; i < count; ++i) {
    if (i == 0) {
      offset[i] = ShiftedEdge(points[0], points[count > 1 ? 1 : 0], h).from;
    } else if (i + 1 == count) {
      offset[i] = ShiftedEdge(points[i - 1], points[i], h).to;
    } else {
      offset[i] = Mitre(ShiftedEdge(points[i - 1], points[i], h), ShiftedEdge(points[i], points[i + 1], h));
    }
  }
  return offset;
}

enum class Side { kLeft, kTop, kRight, kBottom };

// Points on the boundary count as inside, so an edge that only touches the box from within yields
// no crossing.
bool Inside(CurvePoint p, Side side, const ClipBox& box) {
  switch (side) {
    case Side::kLeft: return p.x >= box.left;
    case Side::kTop: return p.y >= box.top;
    case Side::kRight: return p.x <= box.right;
    default: return p.y <= box.bottom;
  }
}

// Rounding may leave a computed crossing a hair outside.
CurvePoint ClampedTo(const ClipBox& box, CurvePoint p) {
  return {std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
}

// Half the way from one coordinate to another: finite for any two finite
// coordinates, where the whole difference of ends 1e308 apart is infinite.
double HalfSpan(double from, double to) { return to / 2 - from / 2; }

// The point at t (0 to 1) between two coordinates, weighting each end so that
// no infinite difference meets a zero t (a + t * (b - a) gives NaN there).
double Between(double a, double b, double t) { return a * (1 - t) + b * t; }

// How far along the edge its crossing lies, 0 to 1. Halving a span of the
// smallest subnormals leaves 0 over 0, which is taken as the edge's start.
double Fraction(double part, double whole) {
  const double t = part / whole;
  return t >= 0 ? std::min(t, 1.0) : 0.0;
}

CurvePoint Crossing(CurvePoint a, CurvePoint b, Side side, const ClipBox& box) {
  const bool vertical = side == Side::kLeft || side == Side::kRight;
  const double edge = side == Side::kLeft ? box.left : side == Side::kRight ? box.right : side == Side::kTop ? box.top : box.bottom;
  if (vertical) {
    const double t = Fraction(HalfSpan(a.x, edge), HalfSpan(a.x, b.x));
    // The clipped coordinate is set to the box's edge itself instead of being interpolated. For a
    // right side at 10, an edge from (0, 0) to (20, 10) has t = 5 / 10 and crosses at (10, 5).
    return {edge, Between(a.y, b.y, t)};
  }
  const double t = Fraction(HalfSpan(a.y, edge), HalfSpan(a.y, b.y));
  return {Between(a.x, b.x, t), edge};
}

// Walks the edges from previous to current, starting with the closing edge from the last point to
// the first. The crossing is appended before the current point to keep the outline's order. in and
// out must be different vectors, since out is cleared before in is read.
void ClipAgainst(const Outline& in, Side side, const ClipBox& box, Outline* out) {
  out->clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const CurvePoint& current = in[i];
    const CurvePoint& previous = in[(i + in.size() - 1) % in.size()];
    const bool currentIn = Inside(current, side, box);
    if (currentIn != Inside(previous, side, box)) out->push_back(Crossing(previous, current, side, box));
    if (currentIn) out->push_back(current);
  }
}

}  // namespace

void RectOutline(double width, double height, Outline* out) {
  out->assign({{-width / 2, -height / 2}, {width / 2, -height / 2}, {width / 2, height / 2}, {-width / 2, height / 2}});
}

void OvalOutline(const OvalShapeObject& oval, Outline* out) {
  const int32_t n = OvalPointCount(oval);
  out->clear();
  for (int32_t i = 0; i < n; ++i) out->push_back(OnEllipse(i * 2 * M_PI / n, oval.rect.width, oval.rect.height));
}

void ArcOutline(const ArcShapeObject& arc, Outline* out) {
  const RectShapeObject& rect = arc.oval.rect;
  // The remainder keeps the sign of arcAngle, so a negative sweep makes k 0 below and takes the
  // automatic count.
  const double sweep = std::fmod(arc.arcAngle, 2 * M_PI);
  // The arc gets its share of the full oval's segments: 32 segments and a quarter turn give 8.
  int32_t k = WholeCount(sweep * arc.oval.segments / (2 * M_PI), kMaxOvalPoints);
  if (k < 1) {
    k = std::max(8, AutomaticCount(std::fabs(rect.width) + std::fabs(rect.height), rect.base, kMaxOvalPoints));
  }
  out->clear();
  // k edges need k + 1 points, so both ends of the arc are included.
  for (int32_t j = 0; j <= k; ++j) {
    out->push_back(OnEllipse(arc.startAngle + sweep * j / k, rect.width, rect.height));
  }
  out->push_back({0, 0});
}

void RoundRectOutline(const RoundRectShapeObject& shape, Outline* out) {
  const RectShapeObject& rect = shape.rect;
  // Keeping the corners a hundredth short of the full side leaves a tiny straight piece, so
  // neighbouring corners do not end on the same point.
  const double cornerWidth = std::min(shape.cornerWidth, rect.width - 0.01);
  const double cornerHeight = std::min(shape.cornerHeight, rect.height - 0.01);
  int32_t n = shape.segments > 3 ? shape.segments : AutomaticCount(cornerWidth + cornerHeight, rect.base, kMaxOvalPoints);
  if (n <= 3) n = 4;
  n = std::min(n, kMaxOvalPoints);
  // The count is rounded up to whole steps per corner: 10 gives 3 and 16 gives 4. With both ends
  // of each quarter included, the outline has 4 x (k + 1) points, which is 20 for n = 16.
  const int32_t k = (n + 3) / 4;
  const double rx = cornerWidth / 2;
  const double ry = cornerHeight / 2;
  const double cx = (rect.width - cornerWidth) / 2;
  const double cy = (rect.height - cornerHeight) / 2;
  // The centres follow the order of the quarter turns below, beginning at angle 0. The jump from
  // the end of one corner to the start of the next forms the straight side.
  const CurvePoint centres[] = {{cx, cy}, {-cx, cy}, {-cx, -cy}, {cx, -cy}};
  out->clear();
  for (int32_t c = 0; c < 4; ++c) {
    for (int32_t j = 0; j <= k; ++j) {
      const double a = c * M_PI / 2 + j * M_PI / (2 * k);
      out->push_back({centres[c].x + rx * std::cos(a), centres[c].y + ry * std::sin(a)});
    }
  }
}

void CurveOutline(const CurveShapeObject& curve, Outline* out) {
  const CurvePoint start{curve.base.x, curve.base.y};
  const CurvePoint end{curve.x2, curve.y2};
  out->clear();
  if (!IsCurvedOrder(curve.order)) {
    out->assign({start, end});
  } else {
    const int32_t n = CurveSegmentCount(curve);
    for (int32_t i = 0; i <= n; ++i) out->push_back(CurveAt(curve, static_cast<double>(i) / n));
  }
  // The midpoint lies on the line that closes the shape, so it leaves the filled area unchanged;
  // border drawing drops it.
  out->push_back({(start.x + end.x) / 2, (start.y + end.y) / 2});
}

void FigureOutline(const Group2DObject& figure, Outline* out) {
  const ShapeMembers& members = figure.members;
  int32_t curved = 0;
  for (int32_t i = 0; i < members.count; ++i) {
    RuntimeObjectHeader* member = members.elements[i];
    if (member && KindOf(member) == kKindCurve &&
        IsCurvedOrder(reinterpret_cast<CurveShapeObject*>(member)->order)) {
      ++curved;
    }
  }
  // The curved members share the point limit: three get 341 segments each. The floor of 2 wins
  // over the limit, so 600 curves still get 2 each. Without curved members the value goes unused,
  // since straight ones add only their ends.
  const int32_t budget = curved ? std::max(2, kMaxOvalPoints / curved) : 2;
  out->clear();
  for (int32_t i = 0; i < members.count; ++i) {
    RuntimeObjectHeader* member = members.elements[i];
    if (!member || KindOf(member) != kKindCurve) continue;
    AppendFigureCurve(*reinterpret_cast<CurveShapeObject*>(member), budget, i == 0, out);
  }
  // A closed outline joins its last point to its first by itself; a repeated point would make an
  // edge of no length, which ShiftedEdge can only shift by its fixed amount.
  if (out->size() >= 2 && Near(out->back(), out->front())) out->pop_back();
}

void PlaceOutline(const Object2DObject& shape, Outline* points) {
  for (CurvePoint& point : *points) point = PlaceShapePoint(&shape, point);
}

void ClosedBorderBand(const Outline& outline, double width, Outline* band) {
  band->clear();
  if (outline.empty()) return;
  const Outline inner = ClosedOffset(outline, -width / 2);
  const Outline outer = ClosedOffset(outline, width / 2);
  band->insert(band->end(), inner.begin(), inner.end());
  // Returning to the first inner point, crossing to the first outer one and running the outer loop
  // backwards makes one polygon. The crossing is travelled once each way and encloses nothing, so
  // only the ring is left. Four corners give 10 points.
  band->push_back(inner.front());
  band->push_back(outer.front());
  band->insert(band->end(), outer.rbegin(), outer.rend());
}

void OpenBorderBand(const Outline& outline, double width, Outline* band) {
  band->clear();
  if (outline.size() < 2) return;
  const size_t count = outline.size() - 1;  // the trailing chord midpoint or centre is not part of the edge
  const Outline inner = OpenOffset(outline, count, -width / 2);
  const Outline outer = OpenOffset(outline, count, width / 2);
  band->insert(band->end(), inner.begin(), inner.end());
  // The outer side runs backwards, so the two sides meet at both ends of the line and form one
  // strip.
  band->insert(band->end(), outer.rbegin(), outer.rend());
}

ClipBox ClipBoxAround(int32_t width, int32_t height) {
  constexpr double kMargin = 16384;
  constexpr double kFar = 32767 - kMargin;  // room for the pane's own offset within its window
  // A width of 800 gives a box from -16384 to 17184. Negative sizes count as 0, and the right and
  // bottom edges never pass 32767.
  return {-kMargin, -kMargin, kMargin + std::min<double>(std::max(width, 0), kFar),
          kMargin + std::min<double>(std::max(height, 0), kFar)};
}

void ClipPolygon(const Outline& polygon, const ClipBox& box, Outline* clipped) {
  Outline work = polygon;
  for (Side side : {Side::kLeft, Side::kTop, Side::kRight, Side::kBottom}) {
    ClipAgainst(work, side, box, clipped);
    work = *clipped;
    if (work.empty()) break;
  }
  // Crossings of edges whose ends lie 1e200 apart lose the box's digits: every
  // point of the result lies in the box, so clamping mends only that loss.
  for (CurvePoint& p : work) p = ClampedTo(box, p);
  *clipped = work;
}

bool ClipSegment(CurvePoint* from, CurvePoint* to, const ClipBox& box) {
  double t0 = 0;
  double t1 = 1;
  // Both sides of each ratio are halved alike, so ends 1e308 apart stay finite.
  const double dx = HalfSpan(from->x, to->x);
  const double dy = HalfSpan(from->y, to->y);
  // One entry each for left, right, top and bottom. A negative p means the segment is entering
  // across that side and can only raise t0; a positive p means it is leaving and can only lower
  // t1.
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {HalfSpan(box.left, from->x), HalfSpan(from->x, box.right), HalfSpan(box.top, from->y),
                      HalfSpan(from->y, box.bottom)};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side, so it lies either wholly beyond it or is not limited
    // by it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
  }
  // For (0, 0) to (20, 0) and a right side at 10, t1 becomes 0.5 and the segment ends at (10, 0).
  // On false both points are left untouched.
  if (t0 > t1) return false;
  // Both ends are copied because the new to is worked out from the old from, which has been
  // overwritten by then.
  const CurvePoint start = *from;
  const CurvePoint end = *to;
  *from = ClampedTo(box, {Between(start.x, end.x, t0), Between(start.y, end.y, t0)});
  *to = ClampedTo(box, {Between(start.x, end.x, t1), Between(start.y, end.y, t1)});
  return true;
}

}  // namespace kq
