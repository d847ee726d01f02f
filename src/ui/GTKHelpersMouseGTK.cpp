// The mouse-button handlers that windows and control widgets share.
#include "lang/SystemModule.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersKeys.h"
#include "ui/KeyState.h"
#include "ui/PaneMouse.h"
#include "ui/PaneSlots.h"
#include "ui/WindowCallbacksGTK.h"

namespace kq {

namespace {

constexpr guint kContextualButton = 3;

// A press that GTK delivers to several widgets, and the double-click event
// that GDK adds after a second press, carry the time of a press already seen.
guint32 gLastPressTime = 0;
// Changed through SetDragInProgress, and cleared by every button release that reaches
// PaneButtonReleaseCallback.
bool gDragInProgress = false;

}  // namespace

// Turns root coordinates into a position in the window's content. Point takes the vertical value
// first: root x 150, y 90 with the origin at 100, 40 and a content top of 20 gives v 30, h 50.
// Before the GdkWindow exists the origin counts as 0, 0.
Point WindowEventPosition(Window* window, gdouble xRoot, gdouble yRoot) {
  gint originX = 0;
  gint originY = 0;
  GdkWindow* gdkWindow = GTK_WIDGET(window->GetGtkWindow())->window;
  if (gdkWindow) gdk_window_get_origin(gdkWindow, &originX, &originY);
  return Point{static_cast<int32_t>(yRoot) - originY - WindowContentTop(window),
               static_cast<int32_t>(xRoot) - originX};
}

void RecordPenPressure(GdkEvent* event) {
  gdouble pressure = 0;
  // An event without a pressure axis leaves the last recorded pressure as it was.
  if (gdk_event_get_axis(event, GDK_AXIS_PRESSURE, &pressure)) SystemRecordPenPressure(pressure);
}

bool DragInProgress() { return gDragInProgress; }

void SetDragInProgress(bool inProgress) { gDragInProgress = inProgress; }

gboolean PaneButtonPressCallback(GtkWidget*, GdkEventButton* event, gpointer data) {
  if (event->time == gLastPressTime) return FALSE;
  // Stored before the window checks, so a press dropped for a closing window is not examined again
  // by the next widget.
  gLastPressTime = event->time;
  RecordPenPressure(reinterpret_cast<GdkEvent*>(event));
  const uint16_t modifiers = ModifiersFromEventState(event->state);
  KeyStateSetModifiers(modifiers);
  Window* window = PaneGetWindow(static_cast<Pane*>(data));
  if (!window || window->mClosing) return FALSE;
  WindowHold hold(window);
  const Point position = WindowEventPosition(window, event->x_root, event->y_root);
  const bool handled = event->button == kContextualButton
                           ? window->ContextualClick(position.h, position.v, modifiers)
                           : window->MouseDown(position.h, position.v, modifiers);
  // TRUE would end GTK's delivery of the press. While mClickPane is set the event travels on, even
  // though it was handled.
  return handled && !window->mClickPane;
}

gboolean PaneButtonReleaseCallback(GtkWidget*, GdkEventButton*, gpointer) {
  if (Pane* pane = RuntimeGetMouseDownPane()) {
    // Cleared before MouseUp runs, so that a release arriving while the handler is busy finds no
    // pane and MouseUp is not called twice.
    RuntimeClearMouseDownPane();
    const Point position = PaneGetMouseLocation(pane);
    pane->MouseUp(position.h, position.v);
  }
  gDragInProgress = false;
  return TRUE;
}

}  // namespace kq
