/*
 * Asks GDK for the pointer and button state relative to the GtkWindow behind a pane, and answers
 * false or 0, 0 when there is no such window to ask.
 */
#include "ui/PaneMouse.h"

#include "ui/GTKHelpers.h"
#include "ui/Window.h"

namespace kq {

namespace {

GdkWindow* WindowGdkWindow(Window* window) {
  GtkWindow* gtkWindow = window ? window->GetGtkWindow() : nullptr;
  return gtkWindow ? GTK_WIDGET(gtkWindow)->window : nullptr;
}

}  // namespace

bool PaneIsMouseButtonDown(Pane* pane) {
  GdkWindow* window = WindowGdkWindow(PaneGetWindow(pane));
  if (!window) return false;
  GdkModifierType mask = GdkModifierType(0);
  gdk_window_get_pointer(window, nullptr, nullptr, &mask);
  return (mask & GDK_BUTTON1_MASK) != 0;
}

Point WindowMousePosition(Window* window) {
  Point position = {0, 0};
  GdkWindow* gdkWindow = WindowGdkWindow(window);
  if (!gdkWindow) return position;
  gdk_window_get_pointer(gdkWindow, &position.h, &position.v, nullptr);
  // GDK counts from the top of the GtkWindow, content from WindowContentTop: with 40 above the
  // content, a pointer at 100 gives v = 60.
  position.v -= WindowContentTop(window);
  return position;
}

Point PaneGetMouseLocation(Pane* pane) { return WindowMousePosition(PaneGetWindow(pane)); }

}  // namespace kq
