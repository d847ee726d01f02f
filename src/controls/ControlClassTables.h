// The tables a control class is built from, added to its definition in one
// step: events, hooks, properties and methods. An empty table adds nothing.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/ClassDefinition.h"

namespace kq {

struct ControlClassTables {
  ClassEventEntry* events = nullptr;
  int32_t eventCount = 0;
  const ClassHookEntry* hooks = nullptr;
  int32_t hookCount = 0;
  const ClassPropertyEntry* properties = nullptr;
  int32_t propertyCount = 0;
  const ClassMethodEntry* methods = nullptr;
  int32_t methodCount = 0;
};

inline void AddControlClassTables(ObjectDefinition* definition, const ControlClassTables& tables) {
  if (tables.eventCount) ClassDefEventsFromTable(definition, tables.events, tables.eventCount);
  if (tables.hookCount) ClassDefHooksFromTable(definition, tables.hooks, tables.hookCount);
  if (tables.propertyCount) {
    ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(tables.properties, tables.propertyCount));
  }
  if (tables.methodCount) ClassDefMethodsFromTable(definition, tables.methods, tables.methodCount);
}

}  // namespace kq
