// The intrinsic classes and modules of the class library, registered by name
// at start-up. Registering a definition also enters every function it names
// into the export table. Start-up files most classes by name and maker alone,
// as an application uses few of them and making them all was most of the
// start's own work; what compiled code links against by name is in the
// built-in export table whether a definition is made or not.
#pragma once

#include <cstddef>

#include "kernel/objects/ClassDefinition.h"

namespace kq {

void RegisterIntrinsicClass(ObjectDefinition* definition);

using IntrinsicDefinitionMaker = ObjectDefinition* (*)();

// Files the class under the name its maker gives it; the first lookup of the
// name makes the definition and registers its functions.
void RegisterIntrinsicClass(const char* name, IntrinsicDefinitionMaker make);

struct NamedDefinitionMaker {
  const char* name;
  IntrinsicDefinitionMaker make;
};

template <size_t N>
void RegisterIntrinsicClasses(const NamedDefinitionMaker (&classes)[N]) {
  for (const NamedDefinitionMaker& entry : classes) RegisterIntrinsicClass(entry.name, entry.make);
}

void RegisterIntrinsicModule(ObjectDefinition* definition);

// Nil before the first registration and for unknown names; makes a class
// filed by its maker.
ObjectDefinition* IntrinsicClassLookup(TULOstring name);

void IntrinsicClassMapShutdown();
void IntrinsicModuleMapShutdown();

}  // namespace kq
