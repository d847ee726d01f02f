#include "controls/WidgetDisposal.h"

#include "ui/WidgetDestroyGTK.h"

namespace kq {

void PaneDisposeWidgetOnNextPass(SubPane* pane) {
  GtkWidget* widget = pane->mWidget;
  if (!widget) return;
  pane->mWidget = nullptr;
  g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, static_cast<Pane*>(pane));
  // Held across the removal, which would otherwise drop the last reference.
  g_object_ref(widget);
  if (GtkWidget* parent = gtk_widget_get_parent(widget)) gtk_container_remove(GTK_CONTAINER(parent), widget);
  WidgetDestroyOnNextPass(widget);
  g_object_unref(widget);
}

}  // namespace kq
