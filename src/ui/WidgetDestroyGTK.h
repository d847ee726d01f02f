// Destroying widgets that GTK may still be working on. While GTK delivers an
// event, its own handlers go on using the widget after the run-time's
// handlers return (a GtkEntry finishes its key press after a handler that
// closed the entry's window): destroyed then, the widget is unrealized
// under them and GTK reports criticals on it.
#pragma once

#include <gtk/gtk.h>

namespace kq {

// Destroys the widget on the main loop's next pass, ahead of every other
// source, so that a loop kept busy (a fast Timer) still frees it.
void WidgetDestroyOnNextPass(GtkWidget* widget);

// Destroys the widget now, or on the next pass while GTK delivers an event.
void WidgetDestroyOutsideEvent(GtkWidget* widget);

}  // namespace kq
