// Builders of a definition's item lists from the static tables of a class.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"

namespace kq {

// A new list of properties in table order; the caller stores it with ObjectDefinitionSetIvars.
InstanceVariable* ClassDefPropertiesFromTable(const ClassPropertyEntry* table, int32_t count);

// Replaces the definition's events; numbers them after the events of its super
// definitions and writes each hook into its entry's token word.
void ClassDefEventsFromTable(ObjectDefinition* definition, ClassEventEntry* table, int32_t count);

// Replaces the definition's methods, each with its return type and parameter
// list as text.
void ClassDefMethodsFromTable(ObjectDefinition* definition, const ClassMethodEntry* table, int32_t count);

// Puts one handler item per entry at the front of the definition's hook instances.
void ClassDefHooksFromTable(ObjectDefinition* definition, const ClassHookEntry* table, int32_t count);

}  // namespace kq
