/*
 * Builds the definition of an interface from static method and parameter tables, and finds an
 * object's implementation of one of its methods by name. The lookup passes the same definition
 * each time, as the key that identifies the interface.
 */
#include "ui/PaneChildInterface.h"

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/MemberLookup.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Not const, because the type comes from a call at run time: BuildPaneChildInterface fills it in
// before it hands over the method table that points here.
ClassParameterEntry gSetWindowParameters[] = {
    {"owner", nullptr, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kSetIndexParameters[] = {
    {"index", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassMethodEntry kPaneChildMethods[] = {
    {"_SetWindow", nullptr, gSetWindowParameters, 1, {}, {}, 0, 0, 0},
    {"Window", nullptr, nullptr, 0, {}, {}, 0, 0, 0},
    {"_Index", &kIntegerType, nullptr, 0, {}, {}, 0, 0, 0},
    {"_SetIndex", nullptr, kSetIndexParameters, 1, {}, {}, 0, 0, 0},
};

ObjectDefinition* BuildPaneChildInterface() {
  gSetWindowParameters[0].type = WindowClassDefinition();
  ObjectDefinition* definition = NewBuiltDefinition("_PaneChild", nullptr, kObjectHeaderSize);
  definition->isInterface = 1;
  ClassDefMethodsFromTable(definition, kPaneChildMethods, CountOf(kPaneChildMethods));
  return definition;
}

}  // namespace

ObjectDefinition* PaneChildClassDefinition() {
  static ObjectDefinition* definition = BuildPaneChildInterface();
  return definition;
}

void* PaneChildMethod(RuntimeObjectHeader* object, const char* name) {
  TULOstring methodName = StringFromLiteral(name);
  void* method = ObjectFindInterfaceMethod(object, PaneChildClassDefinition(), methodName);
  // The name serves only the lookup, so it is released whether or not a method was found.
  StringRelease(methodName);
  return method;
}

}  // namespace kq
