/*
 * Shows a pop-up menu and waits for the answer in one call. AddRow fills a root menu item; PopUp
 * shows its submenu and pumps the main loop until the widget is hidden; RecordChoice, set as the
 * root's activate callback, leaves the activated row in gChosen for PopUp to read.
 */
#include "ui/ContextualMenuGTK.h"

#include <gtk/gtk.h>

#include "kernel/application/MainLoopPump.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"
#include "ui/XMenuGTK.h"

namespace kq {
namespace {

// The row activated during the pop-up that runs; only one runs at a time.
Menu* gChosen = nullptr;

void RecordChoice(Menu* activated) { gChosen = activated; }

// The button of the press that opened the menu, 0 for a key or no event.
guint CurrentButton() {
  GdkEvent* event = gtk_get_current_event();
  if (!event) return 0;
  const guint button = event->type == GDK_BUTTON_PRESS ? event->button.button : 0;
  gdk_event_free(event);
  return button;
}

}  // namespace

ContextualMenuGTK::ContextualMenuGTK() : mRoot(ObjectDefinitionNewInstance(MenuItemClassDefinition())) {
  TULOstring text = StringFromLiteral("TopLevel");
  MenuOf(mRoot)->SetText(text);
  StringRelease(text);
  XMenuOf(MenuOf(mRoot))->SetActivateCallback(&RecordChoice);
}

ContextualMenuGTK::~ContextualMenuGTK() { RuntimeUnlockObject(mRoot); }

void ContextualMenuGTK::AddRow(TULOstring text) {
  RuntimeObjectHeader* row = ObjectDefinitionNewInstance(MenuItemClassDefinition());
  MenuOf(row)->SetText(text);
  MenuOf(mRoot)->Append(row);
  RuntimeUnlockObject(row);
}

bool ContextualMenuGTK::PopUp(TULOstring* chosenText) {
  const guint button = CurrentButton();
  const guint32 time = gtk_get_current_event_time();
  RuntimeObjectHeader* root = mRoot;
  // A handler run by the nested loop may delete this object: the local root and its reference keep
  // the rows, and no member is used after this.
  RuntimeLockObject(root);
  gChosen = nullptr;
  GtkWidget* menu = XMenuOf(MenuOf(root))->SubmenuWidget();
  gtk_menu_popup(GTK_MENU(menu), nullptr, nullptr, nullptr, nullptr, button, time);
  while (gtk_widget_get_visible(menu)) MainLoopPumpGTK(true);
  const bool chosen = gChosen != nullptr;
  // The text gets its own reference before the root goes; without a choice *chosenText stays
  // untouched.
  if (chosen) *chosenText = StringShare(gChosen->mText);
  gChosen = nullptr;
  RuntimeUnlockObject(root);
  return chosen;
}

}  // namespace kq
