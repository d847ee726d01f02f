// Left, Top, Width and Height of a window: its rectangle on the screen (for a
// ContainerControl, its offset inside the window that holds it).
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/ClassLib/RuntimeWindow";

// The rectangle holds edges, so the size is worked out: left 100 and right 400 read as a width of
// 300. An unknown selector reads 0.
int32_t Selected(const Rect& r, int32_t selector) {
  switch (selector) {
    case kWindowLeft:
      return r.left;
    case kWindowTop:
      return r.top;
    case kWindowWidth:
      return r.right - r.left;
    case kWindowHeight:
      return r.bottom - r.top;
    default:
      return 0;
  }
}

// A ContainerControl keeps the first size it is given as its designed size.
void KeepDesignSize(WindowObject* window, int32_t selector, int32_t value) {
  // Width and height have separate flags because they can be set one at a time. Setting the width
  // to 200 and later to 300 leaves designWidth at 200, and designHeight still waits for its first
  // value.
  if (selector == kWindowWidth && !window->designWidthGiven) {
    window->designWidth = value;
    window->designWidthGiven = 1;
  }
  if (selector == kWindowHeight && !window->designHeightGiven) {
    window->designHeight = value;
    window->designHeightGiven = 1;
  }
}

void SetSelected(Rect* r, int32_t selector, int32_t value) {
  // The rectangle's edges are 16 bits wide, so the value is narrowed before it is used.
  const int16_t v = static_cast<int16_t>(value);
  switch (selector) {
    case kWindowLeft:
      // The whole rectangle shifts by the difference, which keeps the width. With left 100 and
      // right 400, a new left of 150 shifts by 50 and gives 150 and 450.
      OffsetRect(r, static_cast<int16_t>(v - r->left), 0);
      break;
    case kWindowTop:
      OffsetRect(r, 0, static_cast<int16_t>(v - r->top));
      break;
    case kWindowWidth:
      // The left edge stays and the right one moves: left 100 and a width of 250 put right at 350.
      r->right = static_cast<int16_t>(r->left + v);
      break;
    case kWindowHeight:
      r->bottom = static_cast<int16_t>(r->top + v);
      break;
    default:
      break;
  }
}

// Only the part that changed is passed on, so a move does not also resize the view.
void MoveView(RuntimeViewWindow* view, const Rect& r, bool moved, bool resized) {
  if (moved) view->Move(r.left, r.top, true);
  if (resized) view->Resize(r.right - r.left, r.bottom - r.top, true);
}

}  // namespace

int32_t windowPosGetter(RuntimeObjectHeader* window, int32_t selector) {
  if (!window) return 0;
  RuntimeViewWindow* view = WindowView(window);
  // The user can move an open window, so its place is read from the screen; the stored rectangle
  // answers only while there is no view.
  return Selected(view ? WindowGetScreenBounds(view) : AsWindowObject(window)->bounds, selector);
}

void windowPosSetter(RuntimeObjectHeader* window, int32_t selector, int32_t value) {
  if (!window) {
    ReportFailure(kSourcePath, __LINE__, "view");
    return;
  }
  WindowObject* self = AsWindowObject(window);
  // The stored rectangle must survive full screen, because CoverScreen reads it to put the window
  // back afterwards.
  if (self->fullScreen) return;
  if (IsContainerControl(window)) KeepDesignSize(self, selector, value);
  // The user may have moved the open window since the rectangle was set.
  if (self->pane) self->bounds = WindowGetScreenBounds(self->pane);
  // Starts from the current rectangle, so the three values that were not selected stay as they
  // are.
  SetSelected(&self->bounds, selector, value);
  // Left and Top only move the view; any other selector counts as a resize.
  const bool moved = selector == kWindowLeft || selector == kWindowTop;
  if (self->pane) MoveView(self->pane, self->bounds, moved, !moved);
}

void WindowMove(RuntimeObjectHeader* window, int32_t left, int32_t top, int32_t width, int32_t height) {
  if (!window) {
    ReportFailure(kSourcePath, __LINE__, "view");
    return;
  }
  WindowObject* self = AsWindowObject(window);
  if (self->fullScreen) return;
  if (IsContainerControl(window)) {
    KeepDesignSize(self, kWindowWidth, width);
    KeepDesignSize(self, kWindowHeight, height);
  }
  // All four values are replaced, so unlike windowPosSetter there is no need to read the screen
  // bounds first. Left 10 with width 300 gives a right edge of 310.
  SetRect(&self->bounds, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + width),
          static_cast<int16_t>(top + height));
  if (self->pane) MoveView(self->pane, self->bounds, true, true);
}

}  // namespace kq
