// Showing and hiding windows, and their minimized and maximized states.
#include "kernel/application/ApplicationState.h"
#include "kernel/application/MainLoop.h"
#include "ui/PaneSlots.h"
#include "ui/WindowCallbacksGTK.h"

namespace kq {

namespace {

bool IsGtkShown(Window* window) { return GTK_WIDGET_VISIBLE(GTK_WIDGET(window->GetGtkWindow())); }

// A modal dialog is offered none of the functions. Other windows can always be moved, and the rest
// follow their box flags.
GdkWMFunction WindowFunctions(Window* window) {
  if (window->mFrameType == kFrameModalDialog) return GdkWMFunction(0);
  int functions = GDK_FUNC_MOVE;
  if (window->mCloseBox) functions |= GDK_FUNC_CLOSE;
  if (window->mMaximizeBox) functions |= GDK_FUNC_MAXIMIZE;
  if (window->mMinimizeBox) functions |= GDK_FUNC_MINIMIZE;
  if (window->mResizeBox) functions |= GDK_FUNC_RESIZE;
  return GdkWMFunction(functions);
}

void TakeInitialFocus(Window* window) {
  // Focus that is already held, in whatever window, is left where it is.
  if (GetFocusPane()) return;
  for (uint32_t i = 0; i < window->mTopLevelPanes.Count(); ++i) {
    SubPane* pane = window->mTopLevelPanes[i];
    // A radio button takes the focus when clicked, but a window starts on one
    // only where Tab would stop.
    if (!pane->AcceptsFocus() || !pane->IsTabStop()) continue;
    PaneTakeFocus(pane);
    return;
  }
}

// mWindowVisible is the wish and GTK's visible flag the fact; a window is pending while they
// differ. The panels are refreshed before the widget appears. The check for a move or resize runs
// whether or not the window was pending.
bool ShowIfPending(Window* window, void*) {
  if (window->mWindowVisible && !IsGtkShown(window) && !window->mClosing) {
    WindowRefreshPanelStates(window);
    gtk_widget_show(GTK_WIDGET(window->GetGtkWindow()));
  }
  WindowCheckMovedResized(window);
  return true;
}

}  // namespace

// The first call merely records the wish, and ShowPendingWindows later shows the widget. A call on
// a window already on screen brings it to the front instead.
void WindowShow(Window* window) {
  if (!window->mWindowVisible) {
    window->mWindowVisible = 1;
    return;
  }
  if (!window->mClosing && IsGtkShown(window)) gtk_window_present(window->GetGtkWindow());
}

void WindowHide(Window* window) {
  if (!window->mWindowVisible) return;
  // Cleared before the widget is hidden, so that a pass of ShowPendingWindows does not take the
  // window for a pending one and show it again.
  window->mWindowVisible = 0;
  WindowListUpdate(window, kWindowListToBack);
  gtk_widget_hide(GTK_WIDGET(window->GetGtkWindow()));
}

bool WindowIsVisible(Window* window) { return window->mWindowVisible; }

void ShowPendingWindows() { WindowListForEach(ShowIfPending, nullptr); }

void WindowShowCallback(GtkWidget* widget, gpointer data) {
  Window* window = static_cast<Window*>(data);
  WindowHold hold(window);
  // A widget has no GDK window until it is realized.
  if (widget->window) gdk_window_set_functions(widget->window, WindowFunctions(window));
  window->Resize(window->mWidth, window->mHeight, false);
  const Rect frame = window->mFrameBounds;
  if (frame.left && frame.top) {
    window->Move(frame.left, frame.top, false);
    gtk_window_present(window->GetGtkWindow());
  }
  TakeInitialFocus(window);
}

void WindowMaximizeGTK(Window* window) { gtk_window_maximize(window->GetGtkWindow()); }

void WindowMinimizeGTK(Window* window) { gtk_window_iconify(window->GetGtkWindow()); }

// Undoes one state per call, and maximized comes first if both flags are set.
void WindowRestore(Window* window) {
  if (window->mMaximized) {
    gtk_window_unmaximize(window->GetGtkWindow());
    window->SetMaximized(false);
  } else if (window->mMinimized) {
    gtk_window_deiconify(window->GetGtkWindow());
    window->SetMinimized(false);
  }
}

// Each pass waits for the next event, as the main loop does.
void WindowRunModal(Window* window) {
  // The hold spans the whole loop, because the window is read again after each round of events.
  WindowHold hold(window);
  while (WindowIsVisible(window) && !RuntimeIsQuitting()) MainLoopDoEvents(true);
}

void WindowSetBackColor(Window* window, uint32_t rgb) {
  // The colour stays stored after a clear, so the flag has to be tested too; otherwise setting the
  // same colour again would do nothing.
  if (window->mHasBackColor && window->mBackColor == rgb) return;
  window->mHasBackColor = 1;
  window->mBackColor = rgb;
  // Multiplying by 257 spreads 8 bits over GDK's 16, so 0xFF becomes 65535 exactly. 0x00FF8000
  // gives red 65535, green 32896 and blue 0.
  GdkColor color = {0, static_cast<guint16>(((rgb >> 16) & 0xFF) * 257), static_cast<guint16>(((rgb >> 8) & 0xFF) * 257),
                    static_cast<guint16>((rgb & 0xFF) * 257)};
  // GTK keeps a background for each widget state, so setting the normal one alone would leave the
  // theme's colour in the others.
  for (int state = GTK_STATE_NORMAL; state <= GTK_STATE_INSENSITIVE; ++state) {
    gtk_widget_modify_bg(GTK_WIDGET(window->GetGtkWindow()), GtkStateType(state), &color);
  }
}

void WindowClearBackColor(Window* window) {
  if (!window->mHasBackColor) return;
  window->mHasBackColor = 0;
  for (int state = GTK_STATE_NORMAL; state <= GTK_STATE_INSENSITIVE; ++state) {
    // A null colour drops the override and brings the theme's background back.
    gtk_widget_modify_bg(GTK_WIDGET(window->GetGtkWindow()), GtkStateType(state), nullptr);
  }
  window->Refresh(true);
}

}  // namespace kq
