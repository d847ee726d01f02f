// Captions, separators, check marks and shortcuts of GTK menu items.
#include "ui/XMenuGTK.h"
#include "ui/XMenuGTKShortcuts.h"
#include "ui/XMenuGTKWidgets.h"

namespace kq {
namespace {

bool IsSeparatorText(TULOstring text) {
  TULOstring dash = StringFromLiteral("-");
  const bool separator = StringCompareBinary(text, dash) == 0;
  StringRelease(dash);
  return separator;
}

}  // namespace

void XMenuGTK::Relabel() {
  if (IsSeparatorText(mText)) {
    BecomeSeparator();
    return;
  }
  if (mSeparator) BecomeLabelled();
  XMenuSetCaption(mItemWidget, mText);
  Restyle();
  ShortcutTableRemove(this);
  if (mAccelKeyval) {
    gtk_widget_remove_accelerator(mItemWidget, MenuAccelGroup(), mAccelKeyval,
                                  static_cast<GdkModifierType>(mAccelModifiers));
  }
  mAccelKeyval = ShortcutKeyval(mCommandKey);
  mAccelModifiers = ShortcutModifiers(mCommandKey);
  if (mAccelKeyval) {
    gtk_widget_add_accelerator(mItemWidget, "activate", MenuAccelGroup(), mAccelKeyval,
                               static_cast<GdkModifierType>(mAccelModifiers), GTK_ACCEL_VISIBLE);
  }
  ShortcutTableAdd(this, mCommandKey);
}

// A separator takes no shortcut: the keys of its former caption go with it.
void XMenuGTK::BecomeSeparator() {
  if (mSeparator) return;
  mSeparator = 1;
  ReplaceItemWidget(gtk_separator_menu_item_new());
  ShortcutTableRemove(this);
}

// The new item widget takes over the state the separator did not show.
void XMenuGTK::BecomeLabelled() {
  mSeparator = 0;
  ReplaceItemWidget(XMenuNewLabelledItem(this));
  if (mHasSubmenu && !mIsMenuBar) gtk_menu_item_set_submenu(GTK_MENU_ITEM(mItemWidget), mSubmenuWidget);
  gtk_widget_set_sensitive(mItemWidget, mEnabled || IsMenuBarTitle());
  ApplyChecked();
}

// The widget goes where the old one was, shown when it was; the submenu is
// taken off first, since destroying an item destroys its submenu.
void XMenuGTK::ReplaceItemWidget(GtkWidget* widget) {
  GtkWidget* old = mItemWidget;
  mItemWidget = XMenuOwnWidget(widget);
  mAccelKeyval = 0;
  if (gtk_menu_item_get_submenu(GTK_MENU_ITEM(old))) gtk_menu_item_set_submenu(GTK_MENU_ITEM(old), nullptr);
  if (GtkWidget* shell = gtk_widget_get_parent(old)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
    const gint position = g_list_index(children, old);
    g_list_free(children);
    gtk_menu_shell_insert(GTK_MENU_SHELL(shell), widget, position);
  }
  gtk_widget_set_visible(widget, gtk_widget_get_visible(old));
  XMenuDestroyWidget(old);
}

void XMenuGTK::Restyle() {
  if (!mSeparator) XMenuApplyTextStyle(mItemWidget, mBold, mItalic, mUnderline);
}

// A checked item shows a blank image, which leaves room for the check mark.
void XMenuGTK::ApplyChecked() {
  if (mSeparator || mEnabledIcon) return;
  XMenuSetImage(mItemWidget, mChecked ? XMenuBlankPixbuf() : nullptr);
}

}  // namespace kq
