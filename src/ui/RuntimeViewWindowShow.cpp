// The show step: a window object without a view gets one, placed on the
// screen by its Frame and Placement.
#include "kernel/application/ApplicationState.h"
#include "kernel/application/MainLoop.h"
#include "ui/DisplayRequired.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

struct FrameKind {
  int32_t kind;  // the frame type of the GTK window
  int32_t defaultPlacement;
};

// By the window's Frame property; other values are taken as 0.
constexpr FrameKind kFrameKinds[] = {
    {8, 4}, {3, 2}, {2, 2}, {1, 0}, {4, 2}, {5, 2}, {6, 4}, {9, 0}, {10, 1}, {11, 4}, {12, 0}, {13, 1},
};

FrameKind FrameKindOf(int32_t frame) {
  const int32_t count = static_cast<int32_t>(sizeof kFrameKinds / sizeof kFrameKinds[0]);
  return kFrameKinds[frame >= 0 && frame < count ? frame : 0];
}

// The view's parent mode by the window's Placement.
int32_t ParentModeOf(int32_t placement) {
  if (placement == 1) return -1;
  if (placement == 2) return -3;
  return -2;
}

// A window that its Layout moved (its rectangle no longer starts at the
// screen's corner) and whose Placement asks for nothing keeps the place it
// asked for, kept on its screen.
void PlaceOnScreen(WindowObject* window, const FrameKind& frame) {
  Rect placed = window->bounds;
  if (window->placement || (!placed.left && !placed.top)) {
    placed = {0, 0, static_cast<int16_t>(window->bounds.bottom - window->bounds.top),
              static_cast<int16_t>(window->bounds.right - window->bounds.left)};
    WindowPlaceOnScreen(&placed, window->placement ? window->placement : frame.defaultPlacement, frame.kind);
  } else {
    WindowConstrainToScreen(&placed, 0);
  }
  window->bounds = placed;
  window->savedBounds[0] = placed;
  window->savedBounds[1] = placed;
}

}  // namespace

void RuntimeShowWindowImpl(RuntimeObjectHeader* window) {
  WindowObject* self = AsWindowObject(window);
  if (self->pane) return;
  // Placing the window measures the screen, and building it connects to it.
  RequireDisplay();
  self->ownHandlers = 1;
  const FrameKind frame = FrameKindOf(self->frame);
  PlaceOnScreen(self, frame);
  auto* view = new RuntimeViewWindow(window, frame.kind);
  view->mShowMode = ParentModeOf(self->placement);
  // Held while it is built: the window's events may close it.
  view->Retain();
  view->Build();
  view->Release();
}

void RunWhileWindowShown(RuntimeObjectHeader* window) {
  // The window's close may give up the last reference to it.
  RuntimeLockObject(window);
  while (!RuntimeIsQuitting()) {
    RuntimeViewWindow* view = AsWindowObject(window)->pane;
    if (!view || !WindowIsVisible(view)) break;
    MainLoopDoEvents(true);
  }
  RuntimeUnlockObject(window);
}

}  // namespace kq
