// The signal handlers of a window's GtkWindow and content GtkFixed; each
// gets the Window as user data.
#pragma once

#include <gtk/gtk.h>

#include "ui/Window.h"

namespace kq {

gboolean WindowExposeCallback(GtkWidget* widget, GdkEventExpose* event, gpointer window);
gboolean WindowMotionCallback(GtkWidget* widget, GdkEventMotion* event, gpointer window);
void WindowShowCallback(GtkWidget* widget, gpointer window);
gboolean WindowConfigureCallback(GtkWidget* widget, GdkEventConfigure* event, gpointer window);
gboolean WindowDeleteCallback(GtkWidget* widget, GdkEvent* event, gpointer window);
gboolean WindowDestroyedCallback(GtkWidget* widget, GdkEvent* event, gpointer window);
gboolean WindowKeyPressCallback(GtkWidget* widget, GdkEventKey* event, gpointer window);
gboolean WindowEnterCallback(GtkWidget* widget, GdkEventCrossing* event, gpointer window);
gboolean WindowLeaveCallback(GtkWidget* widget, GdkEventCrossing* event, gpointer window);
gboolean WindowFocusInCallback(GtkWidget* widget, GdkEventFocus* event, gpointer window);
gboolean WindowFocusOutCallback(GtkWidget* widget, GdkEventFocus* event, gpointer window);
gboolean WindowScrollCallback(GtkWidget* widget, GdkEventScroll* event, gpointer window);
gboolean WindowStateCallback(GtkWidget* widget, GdkEventWindowState* event, gpointer window);

// The next pointer motion sets the cursor of the window under it again,
// after something else (a drag) changed it.
void WindowForgetShownCursor();

// Holds a window for the length of a callback, so that a window closed by
// the application meanwhile is deleted only when the callback is done.
class WindowHold {
 public:
  explicit WindowHold(Window* window) : mWindow(window) { window->Retain(); }
  ~WindowHold() { mWindow->Release(); }
  WindowHold(const WindowHold&) = delete;
  WindowHold& operator=(const WindowHold&) = delete;

 private:
  Window* mWindow;
};

// The pointer of an event in the window's content coordinates.
Point WindowEventPosition(Window* window, gdouble xRoot, gdouble yRoot);

}  // namespace kq
