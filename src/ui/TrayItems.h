// The tray items the application has installed, each held with one reference.
// Showing an item's icon belongs to the TrayItem class, which the run-time
// does not have yet; the list is what Application and its quit rely on.
#pragma once

#include "kernel/RuntimeObject.h"

namespace kq {

// Exported: the AddTrayItem and RemoveTrayItem methods of Application. A nil
// item is ignored; an item added twice is held twice.
void AddTrayItem(RuntimeObjectHeader* application, RuntimeObjectHeader* item);
// Removes the latest installation of the item.
void RemoveTrayItem(RuntimeObjectHeader* application, RuntimeObjectHeader* item);

// Last installed first.
void RemoveAllTrayItems();

}  // namespace kq
