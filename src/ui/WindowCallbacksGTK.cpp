// The window's GDK events other than keys and buttons, turned into the
// window's pane and window operations. Every handler but the delete request
// lets GTK go on.
#include "ui/DragLoop.h"
#include "ui/GTKHelpers.h"
#include "ui/KeyState.h"
#include "ui/PaneSlots.h"
#include "ui/WindowCallbacksGTK.h"

namespace kq {

namespace {

// The distance passed to MouseWheel for one scroll event.
constexpr int32_t kWheelStep = 3;

// GTK hands the user data back as an untyped pointer, so the handlers must be connected with a
// Window pointer for this cast to hold.
Window* AsWindow(gpointer data) { return static_cast<Window*>(data); }

GdkCursor* gLastCursor = nullptr;
// Needed beside gLastCursor because nullptr is a cursor value too, meaning that none is set on the
// window. Without the flag, a first request for nullptr would look as if it had been done already.
bool gCursorSet = false;

// Goes from the last pane to the first, so where panes overlap the later one wins. A pane without
// a cursor is passed over and one below it may answer. The test lowers i before the body uses it:
// a count of 3 visits 2, 1 and 0, and a count of 0 ends at once without wrapping the unsigned
// index.
GdkCursor* PaneCursorAt(Window* window, const Point& position) {
  for (uint32_t i = window->mTopLevelPanes.Count(); i-- > 0;) {
    SubPane* pane = window->mTopLevelPanes[i];
    if (pane->mMouseCursor && pane->HitTest(position.h, position.v)) return pane->mMouseCursor->cursor;
  }
  return nullptr;
}

// The order is the rule: a pane under the pointer comes first, then the current cursor, then the
// window's own. When none of them has one, nullptr lets GDK use the parent's cursor.
GdkCursor* CursorToShow(Window* window, const Point& position) {
  if (GdkCursor* cursor = PaneCursorAt(window, position)) return cursor;
  const MouseCursorRecord* current = MouseCursorCurrent();
  if (current && current->cursor) return current->cursor;
  return window->mMouseCursor ? window->mMouseCursor->cursor : nullptr;
}

void ShowCursor(Window* window, GdkCursor* cursor) {
  GdkWindow* gdkWindow = GTK_WIDGET(window->GetGtkWindow())->window;
  // Motion events come in great numbers, so an unchanged cursor is not set again. Without a
  // GdkWindow nothing is recorded either, and the next motion tries again.
  if (!gdkWindow || (gCursorSet && cursor == gLastCursor)) return;
  gdk_window_set_cursor(gdkWindow, cursor);
  gLastCursor = cursor;
  gCursorSet = true;
}

// Crossings into and out of child windows of the GtkWindow are no crossing of
// the window. A closing window takes none: GTK sends them while the window's
// panes take their widgets out from under the pointer, when holding the
// window again would delete it a second time.
gboolean CrossWindowEdge(GdkEventCrossing* event, Window* window, void (Pane::*operation)()) {
  if (event->detail == GDK_NOTIFY_INFERIOR || window->mClosing) return FALSE;
  WindowHold hold(window);
  (window->*operation)();
  return FALSE;
}

}  // namespace

// Clearing the flag is enough, since gLastCursor is compared only while the flag is set.
void WindowForgetShownCursor() { gCursorSet = false; }

gboolean WindowExposeCallback(GtkWidget*, GdkEventExpose*, gpointer data) {
  Window* window = AsWindow(data);
  WindowHold hold(window);
  // The content size is taken in before drawing, so that Update works with the current size.
  window->FollowContentSize();
  window->Update();
  return FALSE;
}

gboolean WindowMotionCallback(GtkWidget*, GdkEventMotion* event, gpointer data) {
  // Comes before the drag check, so the pressure is recorded during a drag as well.
  RecordPenPressure(reinterpret_cast<GdkEvent*>(event));
  // During a drag the motion belongs to the drag alone: the window neither changes its cursor nor
  // gets a MouseMove.
  if (DragInProgress()) {
    DragTrackPointer();
    return FALSE;
  }
  Window* window = AsWindow(data);
  // Must come before the hold, for the reason given at CrossWindowEdge.
  if (window->mClosing) return FALSE;
  WindowHold hold(window);
  // Root coordinates do not depend on which GdkWindow the event was sent to.
  const Point position = WindowEventPosition(window, event->x_root, event->y_root);
  ShowCursor(window, CursorToShow(window, position));
  // While a pane has the mouse down, the window gets no MouseMove; the cursor above still follows
  // the pointer.
  if (!RuntimeGetMouseDownPane()) window->MouseMove(position.h, position.v);
  return FALSE;
}

gboolean WindowDeleteCallback(GtkWidget*, GdkEvent*, gpointer data) {
  Window* window = AsWindow(data);
  WindowHold hold(window);
  // The result goes to GTK: TRUE stops it from destroying the GtkWindow, FALSE lets it go ahead.
  return window->CloseRequest();
}

// GTK would destroy the GtkWindow under the pane.
gboolean WindowDestroyedCallback(GtkWidget*, GdkEvent*, gpointer data) {
  Window* window = AsWindow(data);
  WindowHold hold(window);
  return window->DestroyedFromOutside();
}

gboolean WindowEnterCallback(GtkWidget*, GdkEventCrossing* event, gpointer data) {
  return CrossWindowEdge(event, AsWindow(data), &Window::MouseEnter);
}

gboolean WindowLeaveCallback(GtkWidget*, GdkEventCrossing* event, gpointer data) {
  return CrossWindowEdge(event, AsWindow(data), &Window::MouseExit);
}

gboolean WindowFocusInCallback(GtkWidget*, GdkEventFocus*, gpointer data) {
  Window* window = AsWindow(data);
  WindowHold hold(window);
  // The list is brought up to date first, so that code run by Activate already finds this window
  // in front.
  WindowListUpdate(window, kWindowListToFront);
  window->Activate();
  return FALSE;
}

gboolean WindowFocusOutCallback(GtkWidget*, GdkEventFocus*, gpointer data) {
  Window* window = AsWindow(data);
  WindowHold hold(window);
  window->Deactivate();
  // Keys let go after the focus has left are reported elsewhere, so without this they would still
  // count as held down.
  KeyStateClear();
  return FALSE;
}

gboolean WindowScrollCallback(GtkWidget*, GdkEventScroll* event, gpointer data) {
  if (event->type != GDK_SCROLL) return FALSE;
  // One event scrolls along one axis and the other stays 0: scrolling down gives dx 0 and dy 3,
  // scrolling left gives dx -3 and dy 0.
  int32_t dx = 0;
  int32_t dy = 0;
  switch (event->direction) {
    case GDK_SCROLL_UP: dy = -kWheelStep; break;
    case GDK_SCROLL_DOWN: dy = kWheelStep; break;
    case GDK_SCROLL_LEFT: dx = -kWheelStep; break;
    case GDK_SCROLL_RIGHT: dx = kWheelStep; break;
  }
  Window* window = AsWindow(data);
  WindowHold hold(window);
  const Point position = WindowEventPosition(window, event->x_root, event->y_root);
  window->MouseWheel(position.h, position.v, dx, dy);
  return FALSE;
}

gboolean WindowStateCallback(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  Window* window = AsWindow(data);
  WindowHold hold(window);
  const GdkWindowState now = event->new_window_state;
  // changed_mask tells which state flipped and new_window_state which way it went. Without the
  // test of the mask, an event about some other state would call Restore on a window that was
  // never minimized. When a maximized window goes back to normal, the mask has the maximized bit
  // and the new state lacks it, so Restore runs. If both states flip in one event, both blocks
  // run, this one first.
  if (event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) {
    if (now & GDK_WINDOW_STATE_ICONIFIED) {
      window->Minimize();
    } else {
      window->Restore();
    }
  }
  if (event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) {
    if (now & GDK_WINDOW_STATE_MAXIMIZED) {
      window->Maximize();
    } else {
      window->Restore();
    }
  }
  return FALSE;
}

}  // namespace kq
