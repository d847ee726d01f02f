// Contains: the point is mapped into the shape's own frame (position taken
// off, rotation undone, scale divided out) and tested against its outline.
#include <algorithm>
#include <cmath>

#include "graphics/Shapes2D.h"

namespace kq {
namespace {

// Inverse of PlaceShapePoint, with the same cut-off below which a rotation counts as none. For a
// shape at 0, 0 turned by a quarter, the point 0, 10 comes back as 10, 0 at scale 1.
CurvePoint IntoFrame(const Object2DObject* shape, double x, double y) {
  double u = x - shape->x;
  double v = y - shape->y;
  const double r = shape->rotation;
  if (std::fabs(r) >= 0.00001) {
    const double ru = u * std::cos(r) + v * std::sin(r);
    v = v * std::cos(r) - u * std::sin(r);
    u = ru;
  }
  return {u / shape->scale, v / shape->scale};
}

bool InRect(CurvePoint p, double w, double h) { return -w / 2 <= p.x && p.x <= w / 2 && -h / 2 <= p.y && p.y <= h / 2; }

// Stretches y by w / h so that the ellipse becomes a circle of radius w / 2, and returns the
// squared distance. With w 100 and h 50, the point 0, 25 gives 2500, exactly the edge's 100 * 100
// / 4.
double EllipseDistance(CurvePoint p, double w, double h) {
  const double v = p.y * w / h;
  return p.x * p.x + v * v;
}

bool InOval(CurvePoint p, double w, double h) { return InRect(p, w, h) && EllipseDistance(p, w, h) <= w * w / 4; }

bool InArc(const ArcShapeObject* arc, CurvePoint p, double w, double h) {
  if (!InRect(p, w, h) || !(EllipseDistance(p, w, h) < w * w / 4)) return false;
  double a = std::atan2(p.y * w / h, p.x);
  if (a < 0) a += 2 * M_PI;
  // Measured from the start angle in the arc's own direction, so an arc may cross angle 0. Start
  // 3π/2, extent π and a point at π/4 give -5π/4, which becomes 3π/4 and lies inside.
  double delta = a - arc->startAngle;
  if (arc->arcAngle >= 0) {
    if (delta < 0) delta += 2 * M_PI;
    return delta <= arc->arcAngle;
  }
  if (delta > 0) delta -= 2 * M_PI;
  return delta >= arc->arcAngle;
}

bool InRoundRect(const RoundRectShapeObject* shape, CurvePoint p, double w, double h) {
  if (shape->cornerWidth <= 0 || shape->cornerHeight <= 0) return InRect(p, w, h);
  const double rx = std::min(shape->cornerWidth, w - 0.01) / 2;
  const double ry = std::min(shape->cornerHeight, h - 0.01) / 2;
  if (!InRect(p, w, h)) return false;
  if (std::fabs(p.x) <= w / 2 - rx || std::fabs(p.y) <= h / 2 - ry) return true;
  // Only the corner zones get here. In a 100 by 100 shape with corners of 20, the point 47, 47
  // gives 7 and 7, and 98 <= 100 is inside; 48, 48 gives 128 and is outside.
  const double du = std::fabs(p.x) - (w / 2 - rx);
  const double dv = (std::fabs(p.y) - (h / 2 - ry)) * rx / ry;
  return du * du + dv * dv <= rx * rx;
}

}  // namespace

bool RectShapeContains(RuntimeObjectHeader* shape, double x, double y) {
  if (!shape) return 0;
  const auto* rect = reinterpret_cast<const RectShapeObject*>(shape);
  const CurvePoint p = IntoFrame(&rect->base, x, y);
  const double w = rect->width;
  const double h = rect->height;
  switch (KindOf(shape)) {
    case kKindOval: return InOval(p, w, h);
    case kKindArc: return InArc(reinterpret_cast<const ArcShapeObject*>(shape), p, w, h);
    case kKindRoundRect: return InRoundRect(reinterpret_cast<const RoundRectShapeObject*>(shape), p, w, h);
    default: return InRect(p, w, h);
  }
}

}  // namespace kq
