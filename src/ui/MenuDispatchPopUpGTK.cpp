// A MenuItem's menu popped up at a screen position: a nested main loop runs
// until the menu closes, and a chosen item is dispatched like a menu command.
#include <gtk/gtk.h>

#include "kernel/application/MainLoopPump.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/MenuDispatch.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"
#include "ui/MenuServices.h"
#include "ui/PaneSlots.h"
#include "ui/XMenuGTK.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/runtimemenu";

// Only one pop-up runs at a time.
RuntimeObjectHeader* gChoice = nullptr;

void RememberChoice(Menu* activated) {
  RuntimeUnlockObject(gChoice);
  XMenuGTK* parent = XMenuOf(activated)->GetParent();
  gChoice = parent ? parent->FindItemOf(activated) : nullptr;
}

struct ScreenPoint {
  gint x;
  gint y;
};

void PlaceAtPoint(GtkMenu*, gint* x, gint* y, gboolean*, gpointer data) {
  const auto* point = static_cast<ScreenPoint*>(data);
  *x = point->x;
  *y = point->y;
}

// The item chosen, with a reference, or nil.
RuntimeObjectHeader* RunPopUp(XMenuGTK* menu, ScreenPoint point) {
  gChoice = nullptr;
  Pane* focus = GetFocusPane();
  const XMenuGTK::ActivateCallback previous = menu->GetActivateCallback();
  menu->SetActivateCallback(&RememberChoice);
  GtkWidget* popUp = menu->SubmenuWidget();
  gtk_menu_popup(GTK_MENU(popUp), nullptr, nullptr, &PlaceAtPoint, &point, 0, gtk_get_current_event_time());
  while (gtk_widget_get_visible(popUp)) MainLoopPumpGTK(true);
  menu->SetActivateCallback(previous);
  SetFocusPane(focus);
  RuntimeObjectHeader* choice = gChoice;
  gChoice = nullptr;
  return choice;
}

}  // namespace

RuntimeObjectHeader* RuntimeMenuItemPopUp(RuntimeObjectHeader* item, int32_t globalX, int32_t globalY) {
  if (!item) {
    ReportFailure(kSourcePath, __LINE__, "mnuItem");
    return nullptr;
  }
  Menu* model = MenuOfReceiver(item, __LINE__, "self->mImp");
  if (!model) return nullptr;
  RuntimeLockObject(item);
  enableMenuItems(item);
  RuntimeObjectHeader* choice = RunPopUp(XMenuOf(model), {globalX, globalY});
  RuntimeUnlockObject(item);
  if (choice && MenuItemDispatchToWindow(choice, 0, nullptr)) {
    RuntimeUnlockObject(choice);
    return nullptr;
  }
  return choice;
}

RuntimeObjectHeader* RuntimeMenuItemPopUpByCursor(RuntimeObjectHeader* item) {
  gint x = 0;
  gint y = 0;
  gdk_window_get_pointer(gdk_get_default_root_window(), &x, &y, nullptr);
  return RuntimeMenuItemPopUp(item, x, y);
}

}  // namespace kq
