#include "controls/WidgetDisposal.h"

namespace kq {
namespace {

gboolean DestroyOnNextPass(gpointer widget) {
  gtk_widget_destroy(GTK_WIDGET(widget));
  g_object_unref(widget);
  return FALSE;
}

}  // namespace

void PaneDisposeWidgetOnNextPass(SubPane* pane) {
  GtkWidget* widget = pane->mWidget;
  if (!widget) return;
  pane->mWidget = nullptr;
  g_object_ref(widget);
  g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, static_cast<Pane*>(pane));
  if (GtkWidget* parent = gtk_widget_get_parent(widget)) gtk_container_remove(GTK_CONTAINER(parent), widget);
  // Above every other source, so that the widget goes on the next pass of the
  // loop however busy timers and events keep it.
  g_idle_add_full(G_PRIORITY_HIGH, &DestroyOnNextPass, widget, nullptr);
}

}  // namespace kq
