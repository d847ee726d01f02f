// The application's icons in the desktop's notification area, and the list
// of installed items, each held with one reference.
#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct TrayItemObject {
  RuntimeObjectHeader header;
  RuntimeObjectHeader* icon;  // a Picture
  TULOstring helpTag;
  int32_t identity;
  GtkStatusIcon* mStatusIcon;  // nil while not installed
};
static_assert(sizeof(TrayItemObject) == 40, "TrayItem object");
static_assert(offsetof(TrayItemObject, icon) == 24 && offsetof(TrayItemObject, helpTag) == 28 &&
                  offsetof(TrayItemObject, identity) == 32 && offsetof(TrayItemObject, mStatusIcon) == 36,
              "TrayItem fields");

ObjectDefinition* TrayItemClassDefinition();
const ObjectHook* TrayItemActionHook();

// Exported: the AddTrayItem and RemoveTrayItem methods of Application. False
// for nil and when the desktop did not take the icon; an item added twice is
// held twice.
bool AddTrayItem(RuntimeObjectHeader* application, RuntimeObjectHeader* item);
// Removes the latest installation of the item.
void RemoveTrayItem(RuntimeObjectHeader* application, RuntimeObjectHeader* item);

// Last installed first.
void RemoveAllTrayItems();

// Exported.
void TrayItemInitializer(RuntimeObjectHeader* item);
void TrayItemFinalizer(RuntimeObjectHeader* item);
GtkStatusIcon* TrayItemHandle(RuntimeObjectHeader* item);
void TrayItemSetPicture(RuntimeObjectHeader* item, int32_t ignored, RuntimeObjectHeader* picture);
void TrayItemSetHelpTag(RuntimeObjectHeader* item, int32_t ignored, TULOstring text);

// The status-icon functions of GTK, looked up once; without the last four
// tray items are accepted but never shown.
struct StatusIconFunctions {
  gboolean (*isEmbedded)(GtkStatusIcon*);
  GtkStatusIcon* (*create)();
  GtkStatusIcon* (*createFromPixbuf)(GdkPixbuf*);
  void (*setFromPixbuf)(GtkStatusIcon*, GdkPixbuf*);
  void (*setTooltip)(GtkStatusIcon*, const gchar*);
};
StatusIconFunctions& TrayStatusIconFunctions();
bool TrayItemAvailable();

// Gives the item a status icon showing its Icon and HelpTag; false when GTK
// gives none or the desktop does not embed it.
bool TrayItemInstallStatusIcon(TrayItemObject* item);
void TrayItemDropStatusIcon(TrayItemObject* item);

}  // namespace kq
