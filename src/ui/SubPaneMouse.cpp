// Mouse operations of a SubPane: hit-testing the children topmost first and
// enter and exit tracking.
#include "ui/Window.h"

namespace kq {

// The delegate adjusts a copy of the bounds, so the area that takes the mouse can differ from
// mBounds while the pane itself stays where it is.
Rect SubPane::HitRect() {
  Rect rect = mBounds;
  if (mDelegate) mDelegate->AdjustRect(this, &rect);
  return rect;
}

bool SubPane::HitTest(int32_t x, int32_t y) {
  const Rect rect = HitRect();
  // Point takes the vertical coordinate first, hence y before x.
  return IsVisible() && PtInRect(Point{y, x}, &rect);
}

// The content pane can be this pane itself. Forwarding then would call this method again without
// end, so the click is reported as not handled.
bool SubPane::MouseDown(int32_t x, int32_t y, uint16_t modifiers) {
  Pane* content = GetContentPane();
  return content != this && content->MouseDown(x, y, modifiers);
}

bool SubPane::MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  Pane* content = GetContentPane();
  return content != this && content->MouseWheel(x, y, dx, dy);
}

// A child that is hit but declines the click leaves it to the children beneath it.
bool SubPane::ContextualClick(int32_t x, int32_t y, uint16_t modifiers) {
  for (uint32_t i = ChildCount(); i-- > 0;) {
    SubPane* child = ChildAt(i);
    if (!child->HitTest(x, y)) continue;
    if (child->ContextualClick(x, y, modifiers)) return true;
  }
  return false;
}

// Every exit is sent before any enter, so that moving onto an overlapping
// child leaves the old one first.
void SubPane::MouseMove(int32_t x, int32_t y) {
  // The caller made x and y relative to this pane, while the children's bounds are in window
  // coordinates, so the origin is added back. With the pane's left at 20, a window x of 50 arrives
  // as 30 and becomes 50 again.
  if (!IsWindow()) {
    x += mBounds.left;
    y += mBounds.top;
  }
  for (uint32_t i = 0; i < ChildCount(); ++i) {
    SubPane* child = ChildAt(i);
    const bool inside = child->HitTest(x, y);
    if (inside || !child->mMouseInside) continue;
    child->MouseExit();
    child->mMouseInside = 0;
  }
  for (uint32_t i = 0; i < ChildCount(); ++i) {
    SubPane* child = ChildAt(i);
    if (!child->HitTest(x, y)) continue;
    if (!child->mMouseInside) {
      child->MouseEnter();
      child->mMouseInside = 1;
    }
    child->MouseMove(x - child->mBounds.left, y - child->mBounds.top);
  }
}

// Unlike MouseMove, this passes x and y down unchanged. The innermost cursor wins, and a pane's
// own cursor counts only when no child under the mouse has set one.
bool SubPane::AdjustCursor(int32_t x, int32_t y) {
  for (uint32_t i = ChildCount(); i-- > 0;) {
    SubPane* child = ChildAt(i);
    if (child->HitTest(x, y) && child->AdjustCursor(x, y)) return true;
  }
  if (!mMouseCursor) return false;
  MouseCursorSetCurrent(mMouseCursor);
  return true;
}

}  // namespace kq
