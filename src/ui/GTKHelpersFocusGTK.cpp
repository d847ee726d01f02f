// The focus handler that control widgets share.
#include "ui/GTKHelpers.h"
#include "ui/Pane.h"

namespace kq {

void PaneGrabFocusCallback(GtkWidget* widget, gpointer pane) {
  if (GTK_WIDGET_CAN_FOCUS(widget)) PaneTakeFocus(static_cast<Pane*>(pane));
}

}  // namespace kq
