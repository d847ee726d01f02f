// Firing events into compiled code: the handler of one event of one object,
// found in the object's event table (its class's rows or a private copy) at
// the row numbered by the event's hook.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported. The compiled handler, or nil when the application does not handle
// the event; a non-nil handler is called with the object first.
void* ObjectEventHandler(RuntimeObjectHeader* object, const ObjectHook* token);

}  // namespace kq
