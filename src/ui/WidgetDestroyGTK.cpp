#include "ui/WidgetDestroyGTK.h"

namespace kq {
namespace {

bool DeliveringEvent() {
  GdkEvent* event = gtk_get_current_event();
  if (!event) return false;
  gdk_event_free(event);
  return true;
}

// A pass can come while the event is still being delivered: a loop that the
// closing handler runs before it returns (a modal dialog's). The widget then
// leaves the screen at once and is looked at again a little later, by a
// time-out that leaves that loop's other work its turn, until GTK is done.
gboolean DestroyOnNextPass(gpointer widget) {
  if (DeliveringEvent()) {
    gtk_widget_hide(GTK_WIDGET(widget));
    g_timeout_add_full(G_PRIORITY_HIGH, 20, &DestroyOnNextPass, widget, nullptr);
    return FALSE;
  }
  gtk_widget_destroy(GTK_WIDGET(widget));
  g_object_unref(widget);
  return FALSE;
}

}  // namespace

void WidgetDestroyOnNextPass(GtkWidget* widget) {
  g_object_ref(widget);
  g_idle_add_full(G_PRIORITY_HIGH, &DestroyOnNextPass, widget, nullptr);
}

void WidgetDestroyOutsideEvent(GtkWidget* widget) {
  if (DeliveringEvent()) {
    WidgetDestroyOnNextPass(widget);
  } else {
    gtk_widget_destroy(widget);
  }
}

}  // namespace kq
