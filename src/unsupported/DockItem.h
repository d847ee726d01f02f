// The DockItem class and the application's dock item: Linux has no dock, so
// there is never a dock item nor an icon to draw on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct DockItemObject {
  RuntimeObjectHeader header;
  RuntimeObjectHeader* graphics;  // held; never made here
  uint32_t reserved[3];
};
static_assert(sizeof(DockItemObject) == 40 && offsetof(DockItemObject, graphics) == 24, "DockItem instance");

ObjectDefinition* DockItemClassDefinition();

// Exported.
void DockItemInitializer(RuntimeObjectHeader* item);
void DockItemFinalizer(RuntimeObjectHeader* item);
RuntimeObjectHeader* DockItemIconGraphicsGetter(RuntimeObjectHeader* item, int32_t param);
void DockItemResetIcon(RuntimeObjectHeader* item);
void DockItemIconUpdate(RuntimeObjectHeader* item);

// Exported: the DockItem property of Application; always nil.
RuntimeObjectHeader* AppDockItemGetter(RuntimeObjectHeader* application, int32_t param);

}  // namespace kq
