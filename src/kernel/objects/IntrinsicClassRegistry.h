// The intrinsic classes and modules of the class library, registered by name
// at start-up. Registering a definition also enters every function it names
// into the export table, so that compiled code can link against it.
#pragma once

#include "kernel/objects/ClassDefinition.h"

namespace kq {

void RegisterIntrinsicClass(ObjectDefinition* definition);
void RegisterIntrinsicModule(ObjectDefinition* definition);

// Nil before the first registration and for unknown names.
ObjectDefinition* IntrinsicClassLookup(TULOstring name);

void IntrinsicClassMapShutdown();
void IntrinsicModuleMapShutdown();

}  // namespace kq
