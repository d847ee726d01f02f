/*
 * Describes the Runtime module as constant tables that pair each property and method name with the
 * address of the function that answers it. BuildRuntimeModule turns the tables into one
 * ObjectDefinition, and RegisterRuntimeModule hands that same definition to the registry of
 * intrinsic modules.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "kernel/objects/RuntimeModule.h"

namespace kq {
namespace {

const ClassPropertyEntry kRuntimeProperties[] = {
    {0, "ObjectCount", &kIntegerType, CodeAddress(&RuntimeDebugObjectCount), "RuntimeDebugObjectCount", nullptr,
     nullptr, 0, 0},
    {0, "MemoryUsed", &kIntegerType, CodeAddress(&RuntimeDebugMemoryUsed), "RuntimeDebugMemoryUsed", nullptr,
     nullptr, 0, 0},
};

const ClassParameterEntry kIndexParameter[] = {
    {"index", &kIntegerType, 0, 0, 0, 0, {}},
};

// The three methods share kIndexParameter, and the 1 after it is that table's length. A method
// that takes other parameters needs a table of its own.
const ClassMethodEntry kRuntimeMethods[] = {
    {"ObjectID", &kIntegerType, kIndexParameter, 1,
     {CodeAddress(&RuntimeDebugObjectID), "RuntimeDebugObjectID", {}}, {}, 0, 0, 0},
    {"ObjectRefs", &kIntegerType, kIndexParameter, 1,
     {CodeAddress(&RuntimeDebugObjectRefs), "RuntimeDebugObjectRefs", {}}, {}, 0, 0, 0},
    {"ObjectClass", &kStringType, kIndexParameter, 1,
     {CodeAddress(&RuntimeDebugObjectClass), "RuntimeDebugObjectClass", {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildRuntimeModule() {
  ObjectDefinition* definition = NewBuiltDefinition("Runtime", nullptr, 0);
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kRuntimeProperties, CountOf(kRuntimeProperties)));
  ClassDefMethodsFromTable(definition, kRuntimeMethods, CountOf(kRuntimeMethods));
  return definition;
}

}  // namespace

ObjectDefinition* RuntimeModuleDefinition() {
  // Built on the first call only. Later calls return the same pointer, so a change made through it
  // is seen by every caller.
  static ObjectDefinition* const definition = BuildRuntimeModule();
  return definition;
}

void RegisterRuntimeModule() { RegisterIntrinsicModule(RuntimeModuleDefinition()); }

}  // namespace kq
