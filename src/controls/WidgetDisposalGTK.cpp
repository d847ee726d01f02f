#include "controls/WidgetDisposal.h"

namespace kq {
namespace {

gboolean DestroyWhenIdle(gpointer widget) {
  gtk_widget_destroy(GTK_WIDGET(widget));
  g_object_unref(widget);
  return FALSE;
}

}  // namespace

void PaneDisposeWidgetWhenIdle(SubPane* pane) {
  GtkWidget* widget = pane->mWidget;
  if (!widget) return;
  pane->mWidget = nullptr;
  g_object_ref(widget);
  g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, static_cast<Pane*>(pane));
  if (GtkWidget* parent = gtk_widget_get_parent(widget)) gtk_container_remove(GTK_CONTAINER(parent), widget);
  g_idle_add(&DestroyWhenIdle, widget);
}

}  // namespace kq
