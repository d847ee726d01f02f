// Controls by name: each window object keeps its controls (and embedded
// windows) in a table keyed by name, or name + "$" + index for a member of a
// control array.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The object of that name in the window's table, or nil; no reference added.
RuntimeObjectHeader* ControlTableLookup(RuntimeObjectHeader* window, TULOstring name);

using ControlTableCallback = bool (*)(TULOstring name, RuntimeObjectHeader* control, void* argument);
// Calls the callback for each entry until it returns false; false then.
bool ControlTableForEach(RuntimeObjectHeader* window, ControlTableCallback callback, void* argument);

// Exported. Fetch adds no reference; the others add one.
RuntimeObjectHeader* RuntimeControlFetch(RuntimeObjectHeader* window, TULOstring name);
RuntimeObjectHeader* RuntimeControlReference(RuntimeObjectHeader* window, TULOstring name);
RuntimeObjectHeader* RuntimeControlArrayItemReference(RuntimeObjectHeader* window, TULOstring name, int32_t index);

}  // namespace kq
