// What a GTK menu item does when it is chosen or drawn.
#include "ui/MenuDispatch.h"
#include "ui/SignalConnectGTK.h"
#include "ui/WindowList.h"
#include "ui/XMenuGTK.h"
#include "ui/XMenuGTKWidgets.h"

namespace kq {
namespace {

// A pop-up on the way up takes the item; otherwise the command goes to the
// front window's receivers.
void OnActivate(GtkMenuItem*, gpointer data) {
  auto* item = static_cast<XMenuGTK*>(data);
  if (item->HasSubmenu() || !item->mEnabled) return;
  for (XMenuGTK* menu = item; menu; menu = menu->GetParent()) {
    if (XMenuGTK::ActivateCallback callback = menu->GetActivateCallback()) {
      callback(item);
      return;
    }
  }
  RuntimeObjectHeader* object = item->Root()->FindItemOf(item);
  if (!object) return;
  MenuItemDispatchToWindow(object, 0, FrontWindow());
  RuntimeUnlockObject(object);
}

// Draws the check mark of a checked item in the room its blank image leaves.
gboolean OnExpose(GtkWidget* widget, GdkEventExpose* event, gpointer data) {
  auto* item = static_cast<XMenuGTK*>(data);
  if (!item->mChecked || item->IsSeparator() || item->HasSubmenu()) return FALSE;
  GTK_WIDGET_GET_CLASS(widget)->expose_event(widget, event);
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  GtkStyle* style = gtk_widget_get_style(widget);
  const gint side = allocation.height / 2;
  gtk_paint_check(style, gtk_widget_get_window(widget), gtk_widget_get_state(widget), GTK_SHADOW_IN, &event->area,
                  widget, "check", allocation.x + style->xthickness + 2,
                  allocation.y + (allocation.height - side) / 2, side, side);
  return TRUE;
}

}  // namespace

GtkWidget* XMenuNewLabelledItem(XMenuGTK* menu) {
  GtkWidget* item = gtk_image_menu_item_new_with_label("");
  SignalConnectBridged<&OnActivate>(item, "activate", menu);
  g_signal_connect(item, "expose-event", G_CALLBACK(OnExpose), menu);
  return item;
}

}  // namespace kq
