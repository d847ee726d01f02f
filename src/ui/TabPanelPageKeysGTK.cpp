// The run-time's controls on a tab panel's page are widgets of the window,
// not of the notebook, so GTK never offers the notebook their page keys: the
// nearest tab panel above the focus pane gets them through its own key
// bindings, which turn the page (round the ends, as GTK's settings say). A
// focus left on a page that went out of sight moves, as in a GTK notebook,
// to the first control of the page now shown, else to the panel itself.
#include "ui/TabPanelPageKeysGTK.h"

#include <gdk/gdkkeysyms.h>

#include "ui/PaneChainHold.h"
#include "ui/PaneSlots.h"
#include "ui/Window.h"

namespace kq {

namespace {

bool IsPageKey(uint32_t keysym) {
  return keysym == GDK_Page_Up || keysym == GDK_Page_Down || keysym == GDK_KP_Page_Up || keysym == GDK_KP_Page_Down;
}

SubPane* TabPanelAbove(Pane* pane) {
  for (SubPane* parent = pane->GetParent(); parent; parent = parent->GetParent()) {
    if (parent->IsTabPanel()) return parent;
  }
  return nullptr;
}

void FocusShownPage(SubPane* panel) {
  Pane* focus = GetFocusPane();
  if (focus && focus->IsVisible()) return;
  PaneTakeFocus(InnermostFocusable(panel, false));
}

}  // namespace

bool RouteTabPanelPageKey(GdkEventKey* event, uint16_t modifiers) {
  // Read again: the window's KeyDown handler before may have moved or closed it.
  Pane* focus = GetFocusPane();
  if (!focus || modifiers != kModifierControl || !IsPageKey(event->keyval)) return false;
  SubPane* panel = TabPanelAbove(focus);
  GtkWidget* notebook = panel ? panel->GetWidget() : nullptr;
  if (!notebook) return false;
  // The panel's Change handler runs inside and may close the window.
  PaneChainHold hold(panel);
  if (hold.Closing()) return false;
  if (!gtk_bindings_activate_event(GTK_OBJECT(notebook), event)) return false;
  if (!hold.ClosedMeanwhile()) FocusShownPage(panel);
  return true;
}

}  // namespace kq
