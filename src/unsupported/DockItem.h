// The application's dock item: Linux has no dock.
#pragma once

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported: the DockItem property of Application; always nil.
RuntimeObjectHeader* AppDockItemGetter(RuntimeObjectHeader* application, int32_t param);

}  // namespace kq
