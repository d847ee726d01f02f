/*
 * Gives the print dialogs a way from a window object to the GTK window they open over.
 */
#include "ui/DialogParentInstall.h"

#include "graphics/DialogParentPoint.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

GtkWindow* ToplevelOf(RuntimeObjectHeader* window) {
  Pane* pane = window ? static_cast<Pane*>(AsWindowObject(window)->pane) : nullptr;
  GtkWidget* widget = pane ? pane->GetWidget() : nullptr;
  GtkWidget* toplevel = widget ? gtk_widget_get_toplevel(widget) : nullptr;
  // gtk_widget_get_toplevel answers the topmost ancestor even when that is not a window, hence the
  // type test.
  return toplevel && GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
}

const DialogParentOperations kWindowParents = {&ToplevelOf, &WindowClassDefinition};

}  // namespace

void InstallWindowsIntoPrintDialogs() { gDialogParent.Install(&kWindowParents); }

}  // namespace kq
