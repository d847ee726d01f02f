/*
 * Builds class definitions and function records from code. Each one goes through its constructor
 * or initializer first, and the assignments must come after that so they are not overwritten.
 */
#include "kernel/ClassDefBuilder.h"

namespace kq {

const IntrinsicTypeRecord kIntegerType{kTypeIntrinsic, "Integer"};
const IntrinsicTypeRecord kBooleanType{kTypeIntrinsic, "Boolean"};
const IntrinsicTypeRecord kStringType{kTypeIntrinsic, "String"};

ObjectDefinition* NewBuiltDefinition(const char* name, ObjectDefinition* super, uint32_t objectSize) {
  auto* definition = new ObjectDefinition;
  ObjectDefinitionConstructor(definition);
  definition->super = super;
  definition->className = StringFromLiteral(name);
  definition->objectSize = objectSize;
  definition->builtFlag = 1;
  definition->classFlag = 1;
  definition->staticTables = 1;
  return definition;
}

// Only the pointer to exportName is stored, so the text must live as long as any copy of the
// record.
ClassDefFunctionRecord FunctionRecordOf(void* function, const char* exportName) {
  ClassDefFunctionRecord record;
  ClassDefRecordInit(&record);
  record.toc = function;
  record.exportName = exportName;
  return record;
}

}  // namespace kq
