// The signals that every control widget shares with its window: presses go
// through the window's hit test, releases to the pane that holds the mouse,
// and the widget taking the keyboard focus makes its pane the focus pane.
#pragma once

#include <gtk/gtk.h>

namespace kq {

class SubPane;

// "button-press-event", "button-release-event" and "grab-focus", in that order.
void ConnectControlWidgetSignals(GtkWidget* widget, SubPane* pane);
void ConnectControlMouseSignals(GtkWidget* widget, SubPane* pane);
// The same two through the "event" signal, which comes before any handler
// the widget itself connected to them.
void ConnectControlMouseEvents(GtkWidget* widget, SubPane* pane);
void ConnectControlFocusSignal(GtkWidget* widget, SubPane* pane);

}  // namespace kq
