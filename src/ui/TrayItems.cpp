#include "ui/TrayItems.h"

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/containers/SimpleVector.h"

namespace kq {
namespace {

SimpleVector<RuntimeObjectHeader*>& InstalledTrayItems() {
  // Never destroyed: items may be removed by destructors that run at exit.
  static SimpleVector<RuntimeObjectHeader*>* items = new SimpleVector<RuntimeObjectHeader*>;
  return *items;
}

// Nil for objects of other classes, which are only held: their fields are not ours.
TrayItemObject* TrayItemOf(RuntimeObjectHeader* item) {
  return RuntimeObjectIsa(item, ObjectDefinitionConvert(TrayItemClassDefinition()))
             ? reinterpret_cast<TrayItemObject*>(item)
             : nullptr;
}

void DropStatusIconOf(RuntimeObjectHeader* item) {
  if (TrayItemObject* trayItem = TrayItemOf(item)) TrayItemDropStatusIcon(trayItem);
}

void ReleaseTrayItemAt(uint32_t index) {
  SimpleVector<RuntimeObjectHeader*>& items = InstalledTrayItems();
  RuntimeObjectHeader* item = items[index];
  items.RemoveAt(index);
  DropStatusIconOf(item);
  RuntimeUnlockObject(item);
}

}  // namespace

bool AddTrayItem(RuntimeObjectHeader*, RuntimeObjectHeader* item) {
  if (!item) return false;
  TrayItemObject* trayItem = TrayItemOf(item);
  if (trayItem && TrayItemAvailable()) {
    if (trayItem->mStatusIcon) {
      ReportFailure("../Common/TrayItem", 0, "item->mStatusIcon == 0",
                    "You are trying to add the same TrayItem, which will wreak havoc with the system!  Make a new "
                    "TrayItem please.");
      // The old icon would otherwise stay on the desktop with nothing to remove it.
      TrayItemDropStatusIcon(trayItem);
    }
    if (!TrayItemInstallStatusIcon(trayItem)) return false;
  }
  if (!InstalledTrayItems().Append(item)) return false;
  RuntimeLockObject(item);
  return true;
}

void RemoveTrayItem(RuntimeObjectHeader*, RuntimeObjectHeader* item) {
  if (!item) return;
  SimpleVector<RuntimeObjectHeader*>& items = InstalledTrayItems();
  for (uint32_t i = items.Count(); i > 0; --i) {
    if (items[i - 1] == item) {
      ReleaseTrayItemAt(i - 1);
      return;
    }
  }
  DropStatusIconOf(item);
}

void RemoveAllTrayItems() {
  // A released item's destructor may remove other items.
  while (InstalledTrayItems().Count() > 0) ReleaseTrayItemAt(InstalledTrayItems().Count() - 1);
}

}  // namespace kq
