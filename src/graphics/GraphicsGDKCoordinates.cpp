/*
 * Turns local coordinates into drawable ones by subtracting the context's origin and adding a
 * shift that depends on the surface the owner draws on. The point and rectangle conversions look
 * the placement up again at each call, so nothing is cached here. Polygon points take a separate
 * route that leaves the origin out.
 */
#include "graphics/GraphicsGDKCoordinates.h"

#include <algorithm>

#include "graphics/DrawingWindowPoint.h"

namespace kq {

namespace {

// Where the owner's coordinates lie in the drawable it draws on.
struct Placement {
  int32_t dx;
  int32_t dy;
  bool inWindow;
  bool inWindowGdkWindow;  // then extent is the owner's area in that GdkWindow
  DeviceRect extent;
};

// With bounds at left 30, top 40 and a contentTop of 25, local (35, 50) becomes (35, 75) on the
// window's surface and (5, 10) in any other window placement.
Placement OwnerPlacement(Pane* owner) {
  const WindowPlacement window = owner ? gDrawingWindow->placementOf(owner) : WindowPlacement{};
  if (!window.inWindow) return {0, 0, false, false, {}};
  const Rect& bounds = window.bounds;
  if (window.onWindowSurface) {
    const int32_t contentTop = window.contentTop;
    return {0, contentTop, true, true,
            {bounds.left, bounds.top + contentTop, bounds.right, bounds.bottom + contentTop}};
  }
  return {-bounds.left, -bounds.top, true, false, {}};
}

}  // namespace

DeviceRect DeviceRectIntersection(const DeviceRect& a, const DeviceRect& b) {
  DeviceRect out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
  // Spans 0 to 10 and 20 to 30 give left 20 and right 10; raising right to 20 makes the width 0,
  // not -10.
  if (out.right < out.left) out.right = out.left;
  if (out.bottom < out.top) out.bottom = out.top;
  return out;
}

DevicePoint GraphicsPointToDrawable(Graphics* graphics, int32_t x, int32_t y) {
  const Placement placement = OwnerPlacement(graphics->mOwner);
  return {x - graphics->mOriginX + placement.dx, y - graphics->mOriginY + placement.dy};
}

DeviceRect GraphicsRectToDrawable(Graphics* graphics, const Rect& rect, bool clip) {
  const Placement placement = OwnerPlacement(graphics->mOwner);
  const int32_t dx = placement.dx - graphics->mOriginX;
  const int32_t dy = placement.dy - graphics->mOriginY;
  DeviceRect out = {std::min(rect.left, rect.right) + dx, std::min(rect.top, rect.bottom) + dy,
                    std::max(rect.left, rect.right) + dx, std::max(rect.top, rect.bottom) + dy};
  if (!clip) return out;
  if (placement.inWindowGdkWindow) return DeviceRectIntersection(out, placement.extent);
  // GraphicsGTK stores its clip with the origin already subtracted, which off screen is the
  // drawable's own space, so it must not be shifted again.
  if (!placement.inWindow && graphics->HasClip()) {
    if (const Rect* stored = graphics->GetClipRect()) {
      out = DeviceRectIntersection(out, {stored->left, stored->top, stored->right, stored->bottom});
    }
  }
  return out;
}

GdkRectangle GraphicsRectToWindow(Graphics* graphics, const Rect& rect) {
  const DeviceRect area = GraphicsRectToDrawable(graphics, rect, false);
  return GdkRectangle{area.left, area.top, area.Width(), area.Height()};
}

DevicePoint GraphicsPolygonOffset(Pane* owner) {
  const WindowPlacement window = gDrawingWindow->placementOf(owner);
  if (!window.inWindow) return {0, 0};
  // Tested before the surface case, so that a window's own bounds are not added to its points.
  if (window.isWindow) return {0, window.contentTop};
  if (window.onWindowSurface) return {window.bounds.left, window.contentTop + window.bounds.top};
  return {0, 0};
}

}  // namespace kq
