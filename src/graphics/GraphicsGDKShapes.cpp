// Rectangles, ovals, lines, polygons and the focus ring on GDK.
#include <utility>
#include <vector>

#include "graphics/GraphicsGDK.h"
#include "graphics/GraphicsGDKCoordinates.h"
#include "graphics/GraphicsPolygon.h"
#include "ui/Window.h"  // floor: window coordinates and the window a context draws into

namespace kq {

namespace {

constexpr gint kFullCircle = 360 * 64;

// GDK takes a negative size as the whole drawable, so an empty area draws nothing.
bool IsEmpty(const DeviceRect& rect) { return rect.Width() < 1 || rect.Height() < 1; }

// The window's own back colour, else the theme's; white off-screen.
RGBColor EraseColor(Pane* owner) {
  Window* window = PaneGetWindow(owner);
  if (!window) return kWhiteColor;
  if (window->mHasBackColor) return RGBColorFromRGB(window->mBackColor);
  const GdkColor& bg = gtk_widget_get_style(GTK_WIDGET(window->GetGtkWindow()))->bg[GTK_STATE_NORMAL];
  return {bg.red, bg.green, bg.blue};
}

// Polygon points are relative to the owner pane, not to the window's content.
DevicePoint PolygonOffset(Pane* owner) {
  Window* window = PaneGetWindow(owner);
  if (!window) return {0, 0};
  const int32_t contentTop = WindowContentTop(window);
  if (owner == window) return {0, contentTop};
  if (owner->GetGdkWindow() == GTK_WIDGET(window->GetGtkWindow())->window) {
    return {owner->mBounds.left, contentTop + owner->mBounds.top};
  }
  return {0, 0};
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
  SetForeColor(EraseColor(mOwner));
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

// A pen wider or taller than one pixel is stamped along the line.
void GraphicsGTK::LineTo(int32_t x, int32_t y) {
  GdkDrawable* drawable = TargetDrawable();
  GdkGC* gc = GraphicsGTKApplyForeColor();
  if (!gc) return;
  if (mPenWidth < 2 && mPenHeight < 2) {
    const DevicePoint from = GraphicsPointToDrawable(this, mPenX, mPenY);
    const DevicePoint to = GraphicsPointToDrawable(this, x, y);
    gdk_draw_line(drawable, gc, from.x, from.y, to.x, to.y);
  } else {
    int32_t x1 = mPenX;
    int32_t y1 = mPenY;
    int32_t x2 = x;
    int32_t y2 = y;
    if (x2 < x1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    auto stamp = [this](int32_t left, int32_t top) {
      Rect pen;
      SetRect(&pen, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + mPenWidth),
              static_cast<int16_t>(top + mPenHeight));
      PaintRect(pen);
    };
    if (x1 == x2) {
      for (int32_t v = std::min(y1, y2); v <= std::max(y1, y2); ++v) stamp(x1, v);
    } else if (y1 == y2) {
      for (int32_t h = x1; h <= x2; ++h) stamp(h, y1);
    } else {
      const float slope = static_cast<float>(x2 - x1) / static_cast<float>(y2 > y1 ? y2 - y1 : y1 - y2);
      const float direction = y2 > y1 ? 1.0f : -1.0f;
      const bool wide = slope > static_cast<float>(mPenWidth);
      const float stepX = wide ? static_cast<float>(mPenWidth) : slope;
      const float stepY = wide ? direction * static_cast<float>(mPenWidth) / slope : direction;
      for (float h = static_cast<float>(x1), v = static_cast<float>(y1); h <= static_cast<float>(x2);
           h += stepX, v += stepY) {
        stamp(static_cast<int32_t>(h), static_cast<int32_t>(v));
      }
    }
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
  const DevicePoint offset = PolygonOffset(mOwner);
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
