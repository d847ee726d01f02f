// The user, played through the X server's test extension with xdotool: the
// pointer, the buttons, the wheel and the keys reach the widgets as they
// would from a person, and the main loop runs until the server has answered.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "../ui/PaneTestSupport.h"

namespace kq::test {

inline bool RunXdotool(const std::string& arguments) {
  gdk_flush();
  return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

// Lets the display deliver what xdotool sent and the widgets react to it.
inline void SettleDisplay() {
  for (int i = 0; i < 50; ++i) {
    gdk_flush();
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    g_usleep(2000);
  }
}

// The screen position of a point of the widget (widget coordinates).
inline GdkPoint ScreenPointOf(GtkWidget* widget, int x, int y) {
  gint originX = 0;
  gint originY = 0;
  gdk_window_get_origin(widget->window, &originX, &originY);
  if (GTK_WIDGET_NO_WINDOW(widget)) {
    originX += widget->allocation.x;
    originY += widget->allocation.y;
  }
  return GdkPoint{originX + x, originY + y};
}

inline bool MoveTo(GtkWidget* widget, int x, int y) {
  const GdkPoint point = ScreenPointOf(widget, x, y);
  return RunXdotool("mousemove --sync " + std::to_string(point.x) + " " + std::to_string(point.y));
}

inline bool ClickAt(GtkWidget* widget, int x, int y, int button = 1) {
  if (!MoveTo(widget, x, y) || !RunXdotool("click " + std::to_string(button))) return false;
  SettleDisplay();
  return true;
}

inline bool PressAt(GtkWidget* widget, int x, int y) {
  if (!MoveTo(widget, x, y) || !RunXdotool("mousedown 1")) return false;
  SettleDisplay();
  return true;
}

inline bool ReleaseAt(GtkWidget* widget, int x, int y) {
  if (!MoveTo(widget, x, y) || !RunXdotool("mouseup 1")) return false;
  SettleDisplay();
  return true;
}

// key: an X keysym name, such as Return, Escape or Tab.
inline bool PressKey(const std::string& key) {
  if (!RunXdotool("key " + key)) return false;
  SettleDisplay();
  return true;
}

inline bool TypeText(const std::string& text) {
  if (!RunXdotool("type --delay 20 '" + text + "'")) return false;
  SettleDisplay();
  return true;
}

// Waits until the widget is on the screen with its size.
inline bool WaitMapped(GtkWidget* widget) {
  return RunMainLoopUntil([widget] { return GTK_WIDGET_MAPPED(widget) && widget->allocation.width > 1; });
}

}  // namespace kq::test
