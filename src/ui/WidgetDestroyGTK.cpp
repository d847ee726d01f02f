#include "ui/WidgetDestroyGTK.h"

namespace kq {
namespace {

gboolean DestroyOnNextPass(gpointer widget) {
  gtk_widget_destroy(GTK_WIDGET(widget));
  g_object_unref(widget);
  return FALSE;
}

bool DeliveringEvent() {
  GdkEvent* event = gtk_get_current_event();
  if (!event) return false;
  gdk_event_free(event);
  return true;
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
