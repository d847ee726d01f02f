// Rectangles, ovals, lines, polygons and the focus ring on GDK.
#include <algorithm>
#include <vector>

#include "graphics/DrawingWindowPoint.h"
#include "graphics/GraphicsGDK.h"
#include "graphics/GraphicsGDKCoordinates.h"
#include "graphics/GraphicsPolygon.h"
#include "graphics/LineClip.h"
#include "graphics/WidePenLine.h"

namespace kq {

namespace {

constexpr gint kFullCircle = 360 * 64;

// GDK takes a negative size as the whole drawable, so an empty area draws nothing.
bool IsEmpty(const DeviceRect& rect) { return rect.Width() < 1 || rect.Height() < 1; }

// X would wrap a coordinate beyond 16 bits, so such a line is cut to the
// drawable, one pixel beyond each edge, before it is drawn.
void DrawThinLine(GdkDrawable* drawable, GdkGC* gc, LineSegment line, gint width, gint height) {
  if (!LineFitsX(line) && !ClipLineToArea(&line, -1, -1, width, height)) return;
  gdk_draw_line(drawable, gc, static_cast<gint>(line.x1), static_cast<gint>(line.y1), static_cast<gint>(line.x2),
                static_cast<gint>(line.y2));
}

// Fills each stamp, cut to the drawable, in drawable coordinates.
class DrawableStampSink final : public WidePenStampSink {
 public:
  DrawableStampSink(GdkDrawable* drawable, GdkGC* gc, DevicePoint offset, int64_t penWidth, int64_t penHeight,
                    gint width, gint height)
      : mDrawable(drawable), mGC(gc), mOffset(offset), mPenWidth(penWidth), mPenHeight(penHeight), mWidth(width),
        mHeight(height) {}

  void Stamp(int64_t left, int64_t top) override {
    const int64_t x = std::max<int64_t>(left + mOffset.x, 0);
    const int64_t y = std::max<int64_t>(top + mOffset.y, 0);
    const int64_t right = std::min<int64_t>(left + mOffset.x + mPenWidth, mWidth);
    const int64_t bottom = std::min<int64_t>(top + mOffset.y + mPenHeight, mHeight);
    if (right <= x || bottom <= y) return;
    gdk_draw_rectangle(mDrawable, mGC, TRUE, static_cast<gint>(x), static_cast<gint>(y), static_cast<gint>(right - x),
                       static_cast<gint>(bottom - y));
  }

 private:
  GdkDrawable* mDrawable;
  GdkGC* mGC;
  DevicePoint mOffset;
  int64_t mPenWidth;
  int64_t mPenHeight;
  gint mWidth;
  gint mHeight;
};

// The stamps are placed in local coordinates, as the pen moves there.
void DrawWidePenLine(Graphics* graphics, GdkDrawable* drawable, GdkGC* gc, int32_t x, int32_t y, gint width,
                     gint height) {
  const DevicePoint offset = GraphicsPointToDrawable(graphics, 0, 0);
  const StampArea visible = {-static_cast<int64_t>(offset.x), -static_cast<int64_t>(offset.y),
                             static_cast<int64_t>(width) - offset.x, static_cast<int64_t>(height) - offset.y};
  DrawableStampSink sink(drawable, gc, offset, std::min(graphics->mPenWidth, kLargestPenExtent),
                         std::min(graphics->mPenHeight, kLargestPenExtent), width, height);
  StampWidePenLine(graphics->mPenX, graphics->mPenY, x, y, graphics->mPenWidth, graphics->mPenHeight, visible, &sink);
}

}  // namespace

void GraphicsGTK::FrameRect(const Rect& rect) {
  GdkDrawable* drawable = TargetDrawable();
  GdkGC* gc = GraphicsGTKApplyForeColor();
  const DeviceRect device = GraphicsRectToDrawable(this, rect, false);
  if (!gc || IsEmpty(device)) return;
  gdk_draw_rectangle(drawable, gc, FALSE, device.left, device.top, device.Width() - 1, device.Height() - 1);
}

void GraphicsGTK::PaintRect(const Rect& rect) {
  GdkDrawable* drawable = TargetDrawable();
  GdkGC* gc = GraphicsGTKApplyForeColor();
  const DeviceRect device = GraphicsRectToDrawable(this, rect, false);
  if (!gc || IsEmpty(device)) return;
  gdk_draw_rectangle(drawable, gc, TRUE, device.left, device.top, device.Width(), device.Height());
}

// Patterns are not applied.
void GraphicsGTK::FillRect(const Rect& rect) { PaintRect(rect); }

void GraphicsGTK::EraseRect(const Rect& rect) {
  const RGBColor saved = mForeColor;
  SetForeColor(gDrawingWindow->eraseColorOf(mOwner));
  PaintRect(rect);
  SetForeColor(saved);
}

void GraphicsGTK::FrameOval(const Rect& rect) {
  GdkDrawable* drawable = TargetDrawable();
  GdkGC* gc = GraphicsGTKApplyForeColor();
  const DeviceRect device = GraphicsRectToDrawable(this, rect, false);
  if (!gc || IsEmpty(device)) return;
  gdk_draw_arc(drawable, gc, FALSE, device.left, device.top, device.Width() - 1, device.Height() - 1, 0, kFullCircle);
}

// The outline drawn over the fill gives the oval the same edge as FrameOval.
void GraphicsGTK::PaintOval(const Rect& rect) {
  GdkDrawable* drawable = TargetDrawable();
  GdkGC* gc = GraphicsGTKApplyForeColor();
  const DeviceRect device = GraphicsRectToDrawable(this, rect, false);
  if (!gc || IsEmpty(device)) return;
  for (gboolean filled : {gboolean{TRUE}, gboolean{FALSE}}) {
    gdk_draw_arc(drawable, gc, filled, device.left, device.top, device.Width() - 1, device.Height() - 1, 0,
                 kFullCircle);
  }
}

// A pen wider or taller than one pixel is stamped along the line. Only what
// can show is drawn: the line is cut to the drawable first, whatever its ends.
void GraphicsGTK::LineTo(int32_t x, int32_t y) {
  GdkDrawable* drawable = TargetDrawable();
  GdkGC* gc = GraphicsGTKApplyForeColor();
  if (!gc) return;
  gint width = 0;
  gint height = 0;
  gdk_drawable_get_size(drawable, &width, &height);
  if (mPenWidth < 2 && mPenHeight < 2) {
    const DevicePoint from = GraphicsPointToDrawable(this, mPenX, mPenY);
    const DevicePoint to = GraphicsPointToDrawable(this, x, y);
    DrawThinLine(drawable, gc, {from.x, from.y, to.x, to.y}, width, height);
  } else {
    DrawWidePenLine(this, drawable, gc, x, y, width, height);
  }
  mPenX = x;
  mPenY = y;
}

// The origin does not apply to polygons.
void GraphicsGTK::DrawPolygon(Array* points, bool fill) {
  GdkDrawable* drawable = TargetDrawable();
  GdkGC* gc = GraphicsGTKApplyForeColor();
  if (!gc || !points) return;
  const int32_t count = RuntimeUBound(points) / 2;
  if (count < 1) return;
  const DevicePoint offset = GraphicsPolygonOffset(mOwner);
  std::vector<GdkPoint> corners(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    corners[i].x = PolygonElement(points, 2 * i + 1) + offset.x;
    corners[i].y = PolygonElement(points, 2 * i + 2) + offset.y;
  }
  gdk_draw_polygon(drawable, gc, fill, corners.data(), count);
  if (fill) gdk_draw_polygon(drawable, gc, FALSE, corners.data(), count);
}

void GraphicsGTK::DrawFocusRing(const Rect& rect) {
  GdkDrawable* drawable = TargetDrawable();
  GdkGC* gc = GraphicsGTKApplyForeColor();
  if (!gc) return;
  const DeviceRect device = GraphicsRectToDrawable(this, rect, false);
  GdkPoint ring[] = {{device.left, device.top},
                     {device.right - 1, device.top},
                     {device.right - 1, device.bottom - 1},
                     {device.left, device.bottom - 1},
                     {device.left, device.top}};
  gdk_gc_set_line_attributes(gc, 1, GDK_LINE_ON_OFF_DASH, GDK_CAP_BUTT, GDK_JOIN_MITER);
  gdk_draw_lines(drawable, gc, ring, G_N_ELEMENTS(ring));
  gdk_gc_set_line_attributes(gc, 0, GDK_LINE_SOLID, GDK_CAP_BUTT, GDK_JOIN_MITER);
}

}  // namespace kq
