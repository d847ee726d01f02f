/*
 * Makes class definitions for the run-time's own classes: BuildDefinitionOnce creates one on first
 * request and has a callback fill it, and later requests get the same object through the guard.
 */
#include "kernel/objects/ClassDefBuilder.h"

#include <cstring>

namespace kq {


ObjectDefinition* NewBuiltDefinition(const char* name, ObjectDefinition* super, uint32_t objectSize) {
  auto* definition = new ObjectDefinition;
  ObjectDefinitionConstructor(definition);
  definition->super = super;
  definition->className = StringFromLiteral(name);
  definition->objectSize = objectSize;
  definition->builtFlag = 1;
  definition->classFlag = 1;
  // Tells the destructor that the methods' parameter arrays belong to static tables and must not
  // be deleted.
  definition->staticTables = 1;
  return definition;
}

ClassDefFunctionRecord FunctionRecordOf(void* function, const char* exportName) {
  ClassDefFunctionRecord record;
  ClassDefRecordInit(&record);
  record.toc = function;
  record.exportName = exportName;
  return record;
}

// Compares names with case, and goes on after a match, so entries that share a name all get the
// type. A name with no match changes nothing.
void SetPropertyType(ClassPropertyEntry* table, int32_t count, const char* name, const void* type) {
  for (int32_t i = 0; i < count; ++i) {
    if (std::strcmp(table[i].name, name) == 0) table[i].type = type;
  }
}

ObjectDefinition* BuildDefinitionOnce(ObjectDefinition** guard, const char* name, ObjectDefinition* super,
                                      uint32_t objectSize, void (*fill)(ObjectDefinition*)) {
  if (!*guard) {
    *guard = NewBuiltDefinition(name, super, objectSize);
    fill(*guard);
  }
  return *guard;
}

}  // namespace kq
