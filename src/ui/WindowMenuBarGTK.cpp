// The MenuBar property of the application's windows.
#include "kernel/application/ApplicationState.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/MenuItemObject.h"
#include "ui/MenuServices.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/SignalConnectGTK.h"
#include "ui/WindowMenuBar.h"
#include "ui/WindowObject.h"
#include "ui/XMenuGTK.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/ClassLib/RuntimeWindow";

// The view's content keeps its size: the window grows or shrinks by the bar.
void KeepContentSize(Window* view) { view->Resize(view->mWidth, view->mHeight, false); }

void KeepContentSizeOnRealize(GtkWidget* bar, gpointer view) {
  // Disconnected first, so the resize happens once and not at each later realize.
  SignalDisconnectBridged<&KeepContentSizeOnRealize>(bar, view);
  KeepContentSize(static_cast<Window*>(view));
}

// Menus are brought up to date before one opens; GTK then opens it.
gboolean UpdateMenusOnPress(GtkWidget*, GdkEventButton*, gpointer view) {
  RuntimeUpdateMenus(false, static_cast<Window*>(view), nullptr);
  return FALSE;
}

// True when the view showed a menu bar.
bool TakeOutCopy(WindowObject* self) {
  XMenuGTK* copy = XMenuOf(self->menuBarCopy);
  if (!copy) return false;
  // Cleared before the widgets are touched, so that nothing reached from here finds a copy about
  // to be deleted.
  self->menuBarCopy = nullptr;
  GtkWidget* bar = copy->MenuBarWidget();
  // The bar leaves its box while the copy that provides it still exists.
  if (GtkWidget* box = gtk_widget_get_parent(bar)) gtk_container_remove(GTK_CONTAINER(box), bar);
  delete copy;
  return true;
}

void Install(WindowObject* self, RuntimeViewWindow* view, RuntimeObjectHeader* menuBar, bool hadMenuBar) {
  // Each window shows a clone, so one MenuBar can serve several windows at once.
  XMenuGTK* copy = XMenuOf(MenuOf(menuBar))->Clone();
  self->menuBarCopy = copy;
  copy->AttachToWindow(view);
  GtkWidget* bar = copy->MenuBarWidget();
  gtk_box_pack_start(GTK_BOX(view->GetTopVBox()), bar, FALSE, FALSE, 0);
  // Position 0 puts the bar above whatever the top box already holds, such as toolbars.
  gtk_box_reorder_child(GTK_BOX(view->GetTopVBox()), bar, 0);
  gtk_widget_show(bar);
  SignalConnectBridged<&UpdateMenusOnPress>(bar, "button-press-event", view);
  // Replacing one bar by another leaves the window's size alone, and a window not yet visible
  // needs no correction.
  if (hadMenuBar || !gtk_widget_get_visible(GTK_WIDGET(view->GetGtkWindow()))) return;
  // Once the bar has its GdkWindow the resize can go ahead: content 300 high under a bar of 25
  // asks GTK for 325. Otherwise it waits for the realize signal.
  if (gtk_widget_get_window(bar)) {
    KeepContentSize(view);
  } else {
    SignalConnectBridged<&KeepContentSizeOnRealize>(bar, "realize", view);
  }
}

}  // namespace

RuntimeObjectHeader* WindowMenuBarGetter(RuntimeObjectHeader* window) {
  if (!window) {
    ReportFailure(kSourcePath, __LINE__, "window");
    return nullptr;
  }
  return Retained(AsWindowObject(window)->menuBar);
}

void WindowMenuBarSetter(RuntimeObjectHeader* window, int32_t, RuntimeObjectHeader* menuBar) {
  if (!window) {
    ReportFailure(kSourcePath, __LINE__, "window");
    return;
  }
  if (!RuntimeApplicationObject()) {
    // Only reported: the assignment below still takes place.
    ReportFailure(kSourcePath, __LINE__, "gApplicationObject",
                  "You don't have an application object and we're expecting one");
  }
  WindowObject* self = AsWindowObject(window);
  // Must precede the assignment, while self->menuBar still names the old object.
  RuntimeLockUnlockObjects(menuBar, self->menuBar);
  self->menuBar = menuBar;
  RuntimeViewWindow* view = self->pane;
  // Without a view the property alone is stored.
  if (!view) return;
  // The old copy goes before a new one is installed, and its former presence decides whether the
  // size needs adjusting.
  const bool hadMenuBar = TakeOutCopy(self);
  if (menuBar && MenuOf(menuBar)) {
    Install(self, view, menuBar, hadMenuBar);
  } else if (hadMenuBar) {
    KeepContentSize(view);
  }
}

// Leaves the MenuBar property set and does not resize the window.
void WindowMenuBarRemove(RuntimeObjectHeader* window) { TakeOutCopy(AsWindowObject(window)); }

}  // namespace kq
