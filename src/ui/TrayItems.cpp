#include "ui/TrayItems.h"

#include "kernel/SimpleVector.h"

namespace kq {
namespace {

SimpleVector<RuntimeObjectHeader*>& InstalledTrayItems() {
  // Never destroyed: items may be removed by destructors that run at exit.
  static SimpleVector<RuntimeObjectHeader*>* items = new SimpleVector<RuntimeObjectHeader*>;
  return *items;
}

void ReleaseTrayItemAt(uint32_t index) {
  SimpleVector<RuntimeObjectHeader*>& items = InstalledTrayItems();
  RuntimeObjectHeader* item = items[index];
  items.RemoveAt(index);
  RuntimeUnlockObject(item);
}

}  // namespace

void AddTrayItem(RuntimeObjectHeader*, RuntimeObjectHeader* item) {
  if (item && InstalledTrayItems().Append(item)) RuntimeLockObject(item);
}

void RemoveTrayItem(RuntimeObjectHeader*, RuntimeObjectHeader* item) {
  SimpleVector<RuntimeObjectHeader*>& items = InstalledTrayItems();
  for (uint32_t i = items.Count(); i > 0; --i) {
    if (items[i - 1] == item) {
      ReleaseTrayItemAt(i - 1);
      return;
    }
  }
}

void RemoveAllTrayItems() {
  // A released item's destructor may remove other items.
  while (InstalledTrayItems().Count() > 0) ReleaseTrayItemAt(InstalledTrayItems().Count() - 1);
}

}  // namespace kq
