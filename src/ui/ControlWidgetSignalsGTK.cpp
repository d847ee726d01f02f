#include "ui/ControlWidgetSignalsGTK.h"

#include "ui/GTKHelpers.h"
#include "ui/Pane.h"
#include "ui/PaneMouse.h"
#include "ui/PaneSlots.h"
#include "ui/SignalConnectGTK.h"

namespace kq {
namespace {

// Unlike the window's, this answers FALSE: the widget finishes its own
// release, so that a button it pressed comes back up.
gboolean ControlReleaseCallback(GtkWidget*, GdkEventButton*, gpointer) {
  if (Pane* pane = RuntimeGetMouseDownPane()) {
    RuntimeClearMouseDownPane();
    const Point position = PaneGetMouseLocation(pane);
    pane->MouseUp(position.h, position.v);
  }
  SetDragInProgress(false);
  return FALSE;
}

// Ahead of the widget's own press and release handlers, which may keep them.
gboolean ControlEventCallback(GtkWidget* widget, GdkEvent* event, gpointer data) {
  if (event->type == GDK_BUTTON_PRESS) return PaneButtonPressCallback(widget, &event->button, data);
  if (event->type == GDK_BUTTON_RELEASE) return ControlReleaseCallback(widget, &event->button, data);
  return FALSE;
}

void ControlGrabFocusCallback(GtkWidget* widget, gpointer data) {
  if (GTK_WIDGET_CAN_FOCUS(widget)) PaneTakeFocus(static_cast<Pane*>(data));
}

}  // namespace

void ConnectControlMouseSignals(GtkWidget* widget, SubPane* pane) {
  Pane* data = pane;
  SignalConnectBridged<&PaneButtonPressCallback>(widget, "button-press-event", data);
  SignalConnectBridged<&ControlReleaseCallback>(widget, "button-release-event", data);
}

void ConnectControlMouseEvents(GtkWidget* widget, SubPane* pane) {
  SignalConnectBridged<&ControlEventCallback>(widget, "event", static_cast<Pane*>(pane));
}

void ConnectControlFocusSignal(GtkWidget* widget, SubPane* pane) {
  SignalConnectBridged<&ControlGrabFocusCallback>(widget, "grab-focus", static_cast<Pane*>(pane));
}

void ConnectControlWidgetSignals(GtkWidget* widget, SubPane* pane) {
  ConnectControlMouseSignals(widget, pane);
  ConnectControlFocusSignal(widget, pane);
}

}  // namespace kq
