/*
 * Describes Semaphore to the runtime's object system: the tables tie method names to the native
 * functions, and the builder adds the instance size, initializer and finalizer. The definition is
 * built on the first request and shared by later ones.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/threads/Semaphore.h"

namespace kq {
namespace {

const ClassParameterEntry kConstructorParameters[] = {
    {"initialCount", &kIntegerType, 0, 0, 0, 0, {}},
};

// A null second field marks a method that returns nothing; the 1 in Constructor's entry is the
// length of kConstructorParameters and must change with it.
const ClassMethodEntry kSemaphoreMethods[] = {
    {"Signal", nullptr, nullptr, 0, {CodeAddress(&Semaphore_Signal), "Semaphore_Signal", {}}, {}, 0, 0, 0},
    {"TrySignal", &kBooleanType, nullptr, 0, {CodeAddress(&Semaphore_TrySignal), "Semaphore_TrySignal", {}},
     {}, 0, 0, 0},
    {"Release", nullptr, nullptr, 0, {CodeAddress(&semaphore_release), "semaphore_release", {}}, {}, 0, 0, 0},
    {"Constructor", nullptr, kConstructorParameters, 1,
     {CodeAddress(&Semaphore_Constructor), "Semaphore_Constructor", {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildSemaphoreClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Semaphore", nullptr, sizeof(SemaphoreObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&SemaphoreInitializer), "SemaphoreInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&SemaphoreFinalizer), "SemaphoreFinalizer");
  ClassDefMethodsFromTable(definition, kSemaphoreMethods, CountOf(kSemaphoreMethods));
  return definition;
}

}  // namespace

ObjectDefinition* SemaphoreClassDefinition() {
  static ObjectDefinition* definition = BuildSemaphoreClass();
  return definition;
}

}  // namespace kq
