/*
 * Describes the CriticalSection class to the run-time: its size, initializer, finalizer and method
 * table. The definition is built on the first request, and later requests return the same pointer,
 * which the Mutex class uses as its base.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/threads/CriticalSection.h"

namespace kq {
namespace {

// Each entry ties a method name to a function. TryEnter alone names a type, kBooleanType, matching
// the bool its function returns; the other two return nothing.
const ClassMethodEntry kCriticalSectionMethods[] = {
    {"Enter", nullptr, nullptr, 0, {CodeAddress(&criticalsection_enter), "criticalsection_enter", {}}, {}, 0, 0, 0},
    {"TryEnter", &kBooleanType, nullptr, 0,
     {CodeAddress(&CriticalSection_TryEnter), "CriticalSection_TryEnter", {}}, {}, 0, 0, 0},
    {"Leave", nullptr, nullptr, 0, {CodeAddress(&criticalsection_leave), "criticalsection_leave", {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildCriticalSectionClass() {
  ObjectDefinition* definition = NewBuiltDefinition("CriticalSection", nullptr, sizeof(CriticalSectionObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&CriticalSectionInitializer), "CriticalSectionInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&CriticalSectionFinalizer), "CriticalSectionFinalizer");
  ClassDefMethodsFromTable(definition, kCriticalSectionMethods, CountOf(kCriticalSectionMethods));
  return definition;
}

}  // namespace

ObjectDefinition* CriticalSectionClassDefinition() {
  static ObjectDefinition* definition = BuildCriticalSectionClass();
  return definition;
}

}  // namespace kq
