// The Runtime module: the application's view of the live objects and of the
// process's memory use.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Exported. Indexes count from the newest live object; an index with no
// object gives 0, or nil for the class name.
int32_t RuntimeDebugObjectCount();
int32_t RuntimeDebugMemoryUsed();
int32_t RuntimeDebugObjectID(int32_t index);
int32_t RuntimeDebugObjectRefs(int32_t index);
TULOstring RuntimeDebugObjectClass(int32_t index);

ObjectDefinition* RuntimeModuleDefinition();
void RegisterRuntimeModule();

}  // namespace kq
