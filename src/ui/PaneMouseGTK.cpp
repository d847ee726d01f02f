#include "ui/PaneMouse.h"

namespace kq {

namespace {

GdkWindow* WindowGdkWindow(Pane* window) { return window ? window->GetGdkWindow() : nullptr; }

}  // namespace

bool PaneIsMouseButtonDown(Pane* pane) {
  GdkWindow* window = WindowGdkWindow(PaneGetWindow(pane));
  if (!window) return false;
  GdkModifierType mask = GdkModifierType(0);
  gdk_window_get_pointer(window, nullptr, nullptr, &mask);
  return (mask & GDK_BUTTON1_MASK) != 0;
}

Point WindowMousePosition(Pane* window) {
  Point position = {0, 0};
  GdkWindow* gdkWindow = WindowGdkWindow(window);
  if (gdkWindow) gdk_window_get_pointer(gdkWindow, &position.h, &position.v, nullptr);
  return position;
}

}  // namespace kq
