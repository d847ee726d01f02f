/*
 * Builds an interface definition whose single method entry carries no function pointers, and
 * caches it: the function-local static runs the builder on the first request, and every later
 * request gets the same pointer.
 */
#include "kernel/application/Application.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"

namespace kq {
namespace {

// An interface's methods have no functions: the implementing classes supply them.
const ClassMethodEntry kPollableMethods[] = {
    {"_Poll", nullptr, nullptr, 0, {}, {}, 0, 0, 0},
};

ObjectDefinition* BuildPollableInterface() {
  ObjectDefinition* definition = NewBuiltDefinition("_Pollable", nullptr, kObjectHeaderSize);
  definition->isInterface = 1;
  ClassDefMethodsFromTable(definition, kPollableMethods, CountOf(kPollableMethods));
  return definition;
}

}  // namespace

ObjectDefinition* PollableClassDefinition() {
  static ObjectDefinition* const definition = BuildPollableInterface();
  return definition;
}

}  // namespace kq
