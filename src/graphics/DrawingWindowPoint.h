// The window that a pane draws in, as Graphics needs it: where the pane's
// coordinates lie in the drawable and what colour erases. Panes and windows
// belong to the window layer above, which installs its operations here at
// start-up; until then no pane has a window, and drawing happens in the
// pane's own coordinates on white.
#pragma once

#include <cstdint>

#include "graphics/Graphics.h"
#include "kernel/application/Toolbox.h"
#include "kernel/registration/RegistrationPoint.h"

namespace kq {

class Pane;

struct WindowPlacement {
  bool inWindow;
  // The pane draws on its window's own GdkWindow: it is the window, or a pane
  // without a widget of its own.
  bool onWindowSurface;
  bool isWindow;
  int32_t contentTop;  // the height of the window's menu bar and toolbars
  Rect bounds;         // the pane's, in the window's content coordinates
};

struct DrawingWindowOperations {
  // All false when the pane has no window.
  WindowPlacement (*placementOf)(Pane* pane);
  // The window's back colour, else the theme's; white without a window.
  RGBColor (*eraseColorOf)(Pane* pane);
};

extern RegistrationPoint<DrawingWindowOperations> gDrawingWindow;

}  // namespace kq
