// What the kernel's main loop, quitting and signal handling ask of the
// windows, panes and tray items above it.
#pragma once

#include "kernel/registration/RegistrationPoint.h"

namespace kq {

struct WindowingOperations {
  // Shows the windows whose Visible property is set but whose widget is hidden.
  void (*showPendingWindows)();
  // Sends MouseDrag to the pane that holds the mouse while button 1 is still
  // down; false when no pane holds it.
  bool (*dragHeldPane)();
  // The idle call of the pane with the keyboard focus, if any.
  void (*idleFocusedPane)();
  bool (*anyWindowOpen)();
  void (*closeAllWindows)();
  // Asks every window to close for quitting; false when one refused.
  bool (*closeEveryWindowForQuit)();
  void (*removeAllTrayItems)();
};

extern RegistrationPoint<WindowingOperations> gWindowing;

}  // namespace kq
