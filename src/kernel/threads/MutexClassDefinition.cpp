/*
 * Describes the Mutex class to the run-time, with CriticalSection as its base. Enter, TryEnter and
 * Leave reuse the base's method names but lead to the Mutex functions, and a constructor taking a
 * name is added.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/threads/Mutex.h"

namespace kq {
namespace {

// The Constructor entry below states the length of this table as 1, so the two must change
// together.
const ClassParameterEntry kConstructorParameters[] = {
    {"name", &kStringType, 0, 0, 0, 0, {}},
};

const ClassMethodEntry kMutexMethods[] = {
    {"Enter", nullptr, nullptr, 0, {CodeAddress(&MutexLock), "MutexLock", {}}, {}, 0, 0, 0},
    {"TryEnter", &kBooleanType, nullptr, 0, {CodeAddress(&MutexTryLock), "MutexTryLock", {}}, {}, 0, 0, 0},
    {"Leave", nullptr, nullptr, 0, {CodeAddress(&MutexUnlock), "MutexUnlock", {}}, {}, 0, 0, 0},
    {"Constructor", nullptr, kConstructorParameters, 1, {CodeAddress(&MutexContructor), "MutexContructor", {}}, {},
     0, 0, 0},
};

ObjectDefinition* BuildMutexClass() {
  // MutexObject begins with a CriticalSectionObject, which keeps the base's fields at the same
  // offsets. Asking for the base here also builds its definition first if need be.
  ObjectDefinition* definition = NewBuiltDefinition("Mutex", CriticalSectionClassDefinition(), sizeof(MutexObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&MutexInitializer), "MutexInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&MutexFinalizer), "MutexFinalizer");
  ClassDefMethodsFromTable(definition, kMutexMethods, CountOf(kMutexMethods));
  return definition;
}

}  // namespace

ObjectDefinition* MutexClassDefinition() {
  static ObjectDefinition* definition = BuildMutexClass();
  return definition;
}

}  // namespace kq
