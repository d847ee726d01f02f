// The outlines of the 2-D shapes as polygons of floating-point points, the
// bands that draw thick borders, and clipping to what X can address. Pure
// computation: the shape plotter hands the results to a Graphics.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/Shapes2D.h"

namespace kq {

using Outline = std::vector<CurvePoint>;

// Ovals and arcs stop at 1024 points, curves at 512 segments.
constexpr int32_t kMaxOvalPoints = 1024;
constexpr int32_t kMaxCurveSegments = 512;

// About the origin; PlaceOutline puts them on the page.
void RectOutline(double width, double height, Outline* out);
void OvalOutline(const OvalShapeObject& oval, Outline* out);
// The last point is the centre.
void ArcOutline(const ArcShapeObject& arc, Outline* out);
void RoundRectOutline(const RoundRectShapeObject& shape, Outline* out);
// Curves and figures are already on the page: their points move with them.
// A curve's last point is the midpoint of its chord.
void CurveOutline(const CurveShapeObject& curve, Outline* out);
void FigureOutline(const Group2DObject& figure, Outline* out);
// Rotation, scale, then the shape's position.
void PlaceOutline(const Object2DObject& shape, Outline* points);

// A closed outline offset sideways by -w/2 and +w/2, joined into one polygon
// of 2N + 2 points; corners are mitred.
void ClosedBorderBand(const Outline& outline, double width, Outline* band);
// The same for an open line of the outline's points: 2N points.
void OpenBorderBand(const Outline& outline, double width, Outline* band);

// The area a Graphics is handed coordinates in: a margin around the drawing
// surface that keeps every coordinate within 16 bits.
struct ClipBox {
  double left;
  double top;
  double right;
  double bottom;
};
ClipBox ClipBoxAround(int32_t width, int32_t height);
// The part of the polygon inside the box (Sutherland-Hodgman).
void ClipPolygon(const Outline& polygon, const ClipBox& box, Outline* clipped);
// The part of the segment inside the box; false when none.
bool ClipSegment(CurvePoint* from, CurvePoint* to, const ClipBox& box);

}  // namespace kq
