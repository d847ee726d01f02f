// Tray items on GtkStatusIcon, whose functions are looked up by name.
#include "graphics/PicturePixbufGTK.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/strings/TextEncoding.h"
#include "ui/GTKHelpers.h"
#include "ui/SignalConnectGTK.h"
#include "ui/TrayItems.h"

namespace kq {
namespace {

constexpr int32_t kCauseClick = 100;
constexpr int32_t kCauseMenu = 101;

TrayItemObject* AsTrayItem(RuntimeObjectHeader* item) { return reinterpret_cast<TrayItemObject*>(item); }

StatusIconFunctions LookUpStatusIconFunctions() {
  // Starts with all pointers null, so an entry that the lookup does not set tests as absent.
  StatusIconFunctions functions{};
  GtkFunctionLookup(&functions.isEmbedded, "gtk_status_icon_is_embedded");
  GtkFunctionLookup(&functions.create, "gtk_status_icon_new");
  GtkFunctionLookup(&functions.createFromPixbuf, "gtk_status_icon_new_from_pixbuf");
  GtkFunctionLookup(&functions.setFromPixbuf, "gtk_status_icon_set_from_pixbuf");
  GtkFunctionLookup(&functions.setTooltip, "gtk_status_icon_set_tooltip");
  return functions;
}

// Does nothing before the item is installed, so the Icon setter may run at any time;
// TrayItemInstallStatusIcon calls this again once there is a status icon. When no pixbuf can be
// made, the picture shown before stays.
void ShowPicture(TrayItemObject* item) {
  if (!item->mStatusIcon || !TrayStatusIconFunctions().setFromPixbuf) return;
  GdkPixbuf* icon = PictureToPixbuf(item->icon, true);
  if (!icon) return;
  TrayStatusIconFunctions().setFromPixbuf(item->mStatusIcon, icon);
  // GTK took its own reference to the pixbuf, so ours is given back.
  g_object_unref(icon);
}

void ShowHelpTag(TrayItemObject* item) {
  if (!item->mStatusIcon || !TrayStatusIconFunctions().setTooltip) return;
  TULOstring text = ConvertStringToSystemEncoding(item->helpTag);
  TrayStatusIconFunctions().setTooltip(item->mStatusIcon, StringCStringConst(&text));
  // GTK has copied the tooltip text by now, so the converted string can go.
  StringRelease(text);
}

// Looks the handler up at each event and does nothing when the item has none. The cause tells the
// handler which signal came: 100 for activate, 101 for popup-menu.
void FireAction(RuntimeObjectHeader* item, int32_t cause) {
  auto action = reinterpret_cast<void (*)(RuntimeObjectHeader*, int32_t)>(ObjectEventHandler(item, TrayItemActionHook()));
  if (action) action(item, cause);
}

void Clicked(GtkStatusIcon*, gpointer item) { FireAction(static_cast<RuntimeObjectHeader*>(item), kCauseClick); }

void MenuRequested(GtkStatusIcon*, guint, guint, gpointer item) {
  FireAction(static_cast<RuntimeObjectHeader*>(item), kCauseMenu);
}

}  // namespace

StatusIconFunctions& TrayStatusIconFunctions() {
  static StatusIconFunctions functions = LookUpStatusIconFunctions();
  return functions;
}

bool TrayItemAvailable() {
  const StatusIconFunctions& functions = TrayStatusIconFunctions();
  return functions.create && functions.createFromPixbuf && functions.setFromPixbuf && functions.setTooltip;
}

// Calls create without testing it, so TrayItemAvailable must have answered true first, as
// AddTrayItem sees to. The signals are connected only after the embedding test, so a refused icon
// never fires Action.
bool TrayItemInstallStatusIcon(TrayItemObject* item) {
  const StatusIconFunctions& functions = TrayStatusIconFunctions();
  item->mStatusIcon = functions.create();
  // A GTK without the embedding query counts as having embedded the icon.
  if (!item->mStatusIcon || (functions.isEmbedded && !functions.isEmbedded(item->mStatusIcon))) {
    TrayItemDropStatusIcon(item);
    return false;
  }
  ShowPicture(item);
  SignalConnectBridged<&Clicked>(item->mStatusIcon, "activate", item);
  SignalConnectBridged<&MenuRequested>(item->mStatusIcon, "popup-menu", item);
  ShowHelpTag(item);
  return true;
}

void TrayItemDropStatusIcon(TrayItemObject* item) {
  if (item->mStatusIcon) g_object_unref(item->mStatusIcon);
  // A null handle marks the item as not installed: the setters then only store their values, and a
  // second drop does nothing.
  item->mStatusIcon = nullptr;
}

void TrayItemInitializer(RuntimeObjectHeader* item) {
  if (!item) return;
  AsTrayItem(item)->icon = nullptr;
  AsTrayItem(item)->helpTag = nullptr;
  AsTrayItem(item)->identity = 0;
}

void TrayItemFinalizer(RuntimeObjectHeader* item) {
  if (!item) return;
  StringRelease(AsTrayItem(item)->helpTag);
  AsTrayItem(item)->helpTag = nullptr;
  RuntimeUnlockObject(AsTrayItem(item)->icon);
  AsTrayItem(item)->icon = nullptr;
  // The status icon has its own pixbuf reference and copy of the text, so it does not matter that
  // the item's were released first.
  TrayItemDropStatusIcon(AsTrayItem(item));
}

GtkStatusIcon* TrayItemHandle(RuntimeObjectHeader* item) { return item ? AsTrayItem(item)->mStatusIcon : nullptr; }

void TrayItemSetPicture(RuntimeObjectHeader* item, int32_t, RuntimeObjectHeader* picture) {
  if (!item) return;
  // The new picture is locked before the old one is unlocked: setting the same picture again, held
  // only by this item, takes its count from 1 to 2 and back, not to 0.
  RuntimeLockObject(picture);
  RuntimeUnlockObject(AsTrayItem(item)->icon);
  AsTrayItem(item)->icon = picture;
  ShowPicture(AsTrayItem(item));
}

void TrayItemSetHelpTag(RuntimeObjectHeader* item, int32_t, TULOstring text) {
  if (!item) return;
  StringAssign(&AsTrayItem(item)->helpTag, &text);
  ShowHelpTag(AsTrayItem(item));
}

}  // namespace kq
