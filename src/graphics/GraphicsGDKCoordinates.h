// From a drawing context's local coordinates to those of the GdkDrawable it
// draws on: the origin is subtracted; a pane that draws into its window's own
// GdkWindow lies below the menu bar and toolbars, any other pane's widget
// window starts at the pane's top-left; an off-screen drawable is its own
// coordinate space.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>

#include "graphics/Graphics.h"

namespace kq {

// 32-bit, so that far-off coordinates cannot wrap.
struct DeviceRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};

struct DevicePoint {
  int32_t x;
  int32_t y;
};

// Empty (no width or height) where they do not meet.
DeviceRect DeviceRectIntersection(const DeviceRect& a, const DeviceRect& b);

DevicePoint GraphicsPointToDrawable(Graphics* graphics, int32_t x, int32_t y);
// Normalised, so that left <= right and top <= bottom. With clip it is also
// limited to the pane's extent, or for off-screen drawing to the clip rectangle.
DeviceRect GraphicsRectToDrawable(Graphics* graphics, const Rect& rect, bool clip);
// The rectangle in the coordinates of the GDK window the graphics draws on,
// for the theme's painting calls, which take no origin.
GdkRectangle GraphicsRectToWindow(Graphics* graphics, const Rect& rect);
// Where polygon points lie in the drawable: they are relative to the owner
// pane, not to the window's content, and take no origin.
DevicePoint GraphicsPolygonOffset(Pane* owner);

}  // namespace kq
