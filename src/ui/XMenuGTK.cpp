/*
 * Backs each menu item with a master model and a copy for each place it is shown, all with GTK
 * widgets of their own. Property changes start at the master, whichever model was called, and then
 * reach its copies. Adding or removing a child is repeated on the copies as well, so the child
 * list and mChildCopies match index by index. A model owns its child copies, while mCopies just
 * links a master to copies owned elsewhere.
 */
#include "ui/XMenuGTK.h"

#include "kernel/exceptions/ExceptionRaise.h"
#include "ui/DisplayRequired.h"
#include "ui/MenuItemObject.h"
#include "ui/Window.h"
#include "ui/XMenuGTKShortcuts.h"
#include "ui/XMenuGTKWidgets.h"

namespace kq {

// Made on the first call and kept for the life of the process.
GtkAccelGroup* MenuAccelGroup() {
  static GtkAccelGroup* const group = gtk_accel_group_new();
  return group;
}

// The display is checked before any widget is made. The submenu widget is made for every model,
// but hangs on the item widget only once a first child arrives.
XMenuGTK::XMenuGTK(bool isMenuBar) : mMaster(this), mIsMenuBar(isMenuBar) {
  RequireDisplay();
  MenuAccelGroup();
  if (isMenuBar) mMenuBarWidget = XMenuOwnWidget(gtk_menu_bar_new());
  mSubmenuWidget = XMenuOwnWidget(gtk_menu_new());
  mItemWidget = XMenuOwnWidget(XMenuNewLabelledItem(this));
  gtk_menu_set_accel_group(GTK_MENU(mSubmenuWidget), MenuAccelGroup());
}

XMenuGTK::~XMenuGTK() {
  // Unlinked first, so that the master is not left with a pointer to a deleted copy.
  DetachFromMaster();
  // Copies of a master that goes first stand on their own.
  for (uint32_t i = 0; i < mCopies.Count(); ++i) mCopies[i]->mMaster = mCopies[i];
  while (mChildCopies.Count()) {
    XMenuGTK* kid = mChildCopies.Last();
    // Taken off the list before the delete, so the list never holds a dead pointer.
    mChildCopies.RemoveLast();
    delete kid;
  }
  XMenuDestroyWidget(mItemWidget);
  XMenuDestroyWidget(mSubmenuWidget);
  if (mMenuBarWidget) XMenuDestroyWidget(mMenuBarWidget);
}

// Works from a copy as well as from the master. A model that is its own master and has no copies
// changes itself alone, which Clone relies on.
template <typename Step>
void XMenuGTK::ForMasterAndCopies(Step step) {
  XMenuGTK* master = GetMaster();
  step(master);
  for (uint32_t i = 0; i < master->mCopies.Count(); ++i) step(master->mCopies[i]);
}

void XMenuGTK::Enable() {
  ForMasterAndCopies([](XMenuGTK* menu) { menu->ApplyEnabled(true); });
}

void XMenuGTK::Disable() {
  ForMasterAndCopies([](XMenuGTK* menu) { menu->ApplyEnabled(false); });
}

// Enabling an item enables the menus above it; a disabled title of a menu bar
// stays sensitive so that its menu still opens.
void XMenuGTK::ApplyEnabled(bool enabled) {
  if (enabled) {
    Menu::Enable();
  } else {
    Menu::Disable();
  }
  if (mSeparator) return;
  // This goes through the parent's own Enable, so the parent's master and copies follow, and the
  // walk climbs on to the top menu.
  if (enabled && mParent) mParent->Enable();
  // The model is marked disabled by now; only the widget is left as it was.
  if (!enabled && IsMenuBarTitle()) return;
  const bool wasSensitive = gtk_widget_get_sensitive(mItemWidget);
  gtk_widget_set_sensitive(mItemWidget, enabled);
  if (wasSensitive != enabled) gtk_widget_queue_draw(mItemWidget);
}

void XMenuGTK::SetText(TULOstring text) {
  ForMasterAndCopies([text](XMenuGTK* menu) {
    // The base version has to be named here. A plain SetText call would come back to this override
    // and never end.
    menu->Menu::SetText(text);
    menu->Relabel();
  });
}

void XMenuGTK::SetName(TULOstring name) {
  ForMasterAndCopies([name](XMenuGTK* menu) { menu->Menu::SetName(name); });
}

void XMenuGTK::SetIndex(int32_t index) {
  ForMasterAndCopies([index](XMenuGTK* menu) { menu->Menu::SetIndex(index); });
}

void XMenuGTK::SetTag(RuntimeObjectHeader* tag) {
  ForMasterAndCopies([tag](XMenuGTK* menu) { menu->Menu::SetTag(tag); });
}

void XMenuGTK::SetChecked(bool checked) {
  ForMasterAndCopies([checked](XMenuGTK* menu) {
    menu->Menu::SetChecked(checked);
    menu->ApplyChecked();
  });
}

void XMenuGTK::SetVisible(bool visible) {
  ForMasterAndCopies([visible](XMenuGTK* menu) {
    menu->Menu::SetVisible(visible);
    gtk_widget_set_visible(menu->mItemWidget, visible);
  });
}

void XMenuGTK::SetCommandKey(TULOstring key) {
  ForMasterAndCopies([key](XMenuGTK* menu) {
    menu->Menu::SetCommandKey(key);
    menu->Relabel();
  });
}

// A pointer to the flag's member lets bold, italic and underline share one path.
void XMenuGTK::SetFaceFlag(uint8_t Menu::*flag, bool value) {
  ForMasterAndCopies([flag, value](XMenuGTK* menu) {
    menu->*flag = value;
    menu->Restyle();
  });
}

void XMenuGTK::SetBold(bool bold) { SetFaceFlag(&Menu::mBold, bold); }
void XMenuGTK::SetItalic(bool italic) { SetFaceFlag(&Menu::mItalic, italic); }
void XMenuGTK::SetUnderline(bool underline) { SetFaceFlag(&Menu::mUnderline, underline); }

void XMenuGTK::SetEnabledIcon(RuntimeObjectHeader* picture) {
  // Made once for all the models. Our reference is dropped after the last of them has been given
  // the icon.
  GdkPixbuf* icon = XMenuIconOfPicture(picture);
  ForMasterAndCopies([picture, icon](XMenuGTK* menu) {
    menu->Menu::SetEnabledIcon(picture);
    if (menu->mSeparator) return;
    XMenuSetImage(menu->mItemWidget, icon);
    if (!picture) menu->ApplyChecked();
  });
  if (icon) g_object_unref(icon);
}

// Each copy clones the item for itself: a menu with two copies ends up with three new models of
// the item, one in each. A copy has no copies of its own, so the calls stop there.
void XMenuGTK::Append(RuntimeObjectHeader* item) {
  if (!CheckKid(item, __LINE__)) return;
  AddChildCopy(item, Count());
  for (uint32_t i = 0; i < mCopies.Count(); ++i) mCopies[i]->Append(item);
}

void XMenuGTK::Insert(RuntimeObjectHeader* item, int32_t index) {
  if (!CheckKid(item, __LINE__)) return;
  AddChildCopy(item, index);
  for (uint32_t i = 0; i < mCopies.Count(); ++i) mCopies[i]->Insert(item, index);
}

// Every entry of the item goes, each with its copy and widget.
void XMenuGTK::Remove(RuntimeObjectHeader* item) {
  RuntimeLockObject(item);
  // Walks from the end, so a removal shifts only entries already looked at. In A, B, A the A at
  // index 2 goes first and then the one at 0.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    if (i < Count() && ChildObjectAt(i) == item) RemoveAt(i);
  }
  RuntimeUnlockObject(item);
}

// Starts at the master even when called on a copy, so the entry leaves all the menus that show it.
void XMenuGTK::RemoveAt(int32_t index) { GetMaster()->RemoveChildAt(index); }

// The clone and the item go in at the same index, which keeps the two lists parallel.
void XMenuGTK::AddChildCopy(RuntimeObjectHeader* item, int32_t index) {
  XMenuGTK* kid = XMenuOf(MenuOf(item))->Clone();
  Menu::Insert(item, index);
  mChildCopies.InsertAt(static_cast<uint32_t>(index), kid);
  AttachChildCopy(kid, index);
}

// An item with a submenu has no shortcut of its own. A hidden item joins
// hidden, wherever it goes in.
void XMenuGTK::AttachChildCopy(XMenuGTK* kid, int32_t index) {
  if (!mIsMenuBar) {
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(mItemWidget), mSubmenuWidget);
    // Clears the key on the master and all its copies, not on this model alone.
    if (StringLength(mCommandKey)) SetCommandKey(nullptr);
  }
  mHasSubmenu = 1;
  kid->mParent = this;
  GtkWidget* shell = mIsMenuBar ? mMenuBarWidget : mSubmenuWidget;
  gtk_menu_shell_insert(GTK_MENU_SHELL(shell), kid->mItemWidget, index);
  if (mIsMenuBar || kid->mVisible) gtk_widget_show(kid->mItemWidget);
}

// While the setters run, the copy is still its own master, so the values reach it alone. Were
// mMaster set first, each setter would write to the real master and every other copy.
XMenuGTK* XMenuGTK::Clone() {
  auto* copy = new XMenuGTK(mIsMenuBar != 0);
  copy->SetIndex(mIndex);
  copy->SetName(mName);
  copy->SetText(mText);
  copy->SetBold(mBold);
  copy->SetItalic(mItalic);
  copy->SetUnderline(mUnderline);
  copy->SetAutoEnable(mAutoEnable);
  copy->SetCommandKey(mCommandKey);
  copy->SetVisible(mVisible);
  copy->SetEnabledIcon(mEnabledIcon);
  copy->SetChecked(mChecked);
  copy->SetTag(mTag);
  if (mEnabled) {
    copy->Enable();
  } else {
    copy->Disable();
  }
  XMenuGTK* master = GetMaster();
  copy->mMaster = master;
  // Appending clones each child in turn, so the whole tree below is copied. A bar with three
  // titles of five items each takes 1 + 3 + 15 = 19 new models.
  AppendChildrenOf(copy);
  master->mCopies.Append(copy);
  return copy;
}

void XMenuGTK::AppendChildrenOf(XMenuGTK* target) {
  XMenuGTK* master = GetMaster();
  for (int32_t i = 0; i < master->Count(); ++i) target->Append(master->ChildObjectAt(i));
}

// Follows the links until a model names itself, which is how the constructor marks a master.
XMenuGTK* XMenuGTK::GetMaster() { return mMaster == this ? this : mMaster->GetMaster(); }
Window* XMenuGTK::GetWindow() { return mWindow; }
XMenuGTK* XMenuGTK::GetParent() { return mParent; }
bool XMenuGTK::IsSeparator() { return mSeparator != 0; }
bool XMenuGTK::HasSubmenu() { return mHasSubmenu != 0; }
bool XMenuGTK::IsMenuBarTitle() { return mParent && mParent->mIsMenuBar; }

XMenuGTK* XMenuGTK::Root() {
  XMenuGTK* root = this;
  while (root->GetParent()) root = root->GetParent();
  return root;
}

RuntimeObjectHeader* XMenuGTK::FindItemOf(Menu* item) {
  // Masters are compared because the item passed in may be one of the copies. The search goes
  // depth first and looks below a child before it moves on to the next.
  XMenuGTK* wanted = XMenuOf(item)->GetMaster();
  for (int32_t i = 0; i < Count(); ++i) {
    RuntimeObjectHeader* child = ChildObjectAt(i);
    XMenuGTK* childMaster = XMenuOf(MenuOf(child))->GetMaster();
    if (childMaster == wanted) return Retained(child);
    if (RuntimeObjectHeader* found = childMaster->FindItemOf(item)) return found;
  }
  return nullptr;
}

void XMenuGTK::RemoveChildAt(int32_t index) {
  if (index < 0 || index >= Count()) {
    RaiseOutOfBoundsException();
    return;
  }
  XMenuGTK* kid = mChildCopies[static_cast<uint32_t>(index)];
  if (GtkWidget* shell = gtk_widget_get_parent(kid->mItemWidget)) {
    // The shell gives up its reference here, but ours keeps the widget alive until the kid's
    // destructor.
    gtk_container_remove(GTK_CONTAINER(shell), kid->mItemWidget);
  }
  // The same index is valid in every copy because their children are kept parallel to these.
  for (uint32_t i = 0; i < mCopies.Count(); ++i) mCopies[i]->RemoveChildAt(index);
  mChildCopies.RemoveAt(static_cast<uint32_t>(index));
  // The kid's destructor unlinks it from the item's own model, so it runs while the item is still
  // in the child list.
  delete kid;
  // One entry only: the copies stay parallel to the children.
  Menu::RemoveAt(index);
}

void XMenuGTK::DetachFromMaster() {
  XMenuGTK* master = GetMaster();
  // A master skips this loop, as it is not in its own list.
  for (uint32_t i = 0; master != this && i < master->mCopies.Count(); ++i) {
    if (master->mCopies[i] != this) continue;
    master->mCopies.RemoveAt(i);
    break;
  }
  // From here on, property changes made through this model touch neither the old master nor its
  // other copies.
  mMaster = this;
  ShortcutTableRemove(this);
}

void XMenuGTK::SetActivateCallback(ActivateCallback callback) { mActivateCallback = callback; }
XMenuGTK::ActivateCallback XMenuGTK::GetActivateCallback() { return mActivateCallback; }

// A window takes the shared group once, however many menu bars it is given.
void XMenuGTK::AttachToWindow(Window* window) {
  // Recorded before the search, since the function returns early when the window already has the
  // group.
  mWindow = window;
  GtkWindow* gtkWindow = window->GetGtkWindow();
  for (GSList* group = gtk_accel_groups_from_object(G_OBJECT(gtkWindow)); group; group = group->next) {
    if (group->data == MenuAccelGroup()) return;
  }
  gtk_window_add_accel_group(gtkWindow, MenuAccelGroup());
}

}  // namespace kq
