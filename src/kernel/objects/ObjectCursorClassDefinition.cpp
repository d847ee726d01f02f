/*
 * Builds the definition of ObjectCursor, once, from tables of its events, properties and methods
 * that point at the cursor's functions. The event table is read again later for the NextObject
 * hook, so the class has to be built first.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/ObjectCursor.h"
#include "kernel/objects/ObjectClassDefinition.h"

namespace kq {
namespace {

// Only NextObject is fired by the run-time; subclasses implement the others
// for their own callers.
ClassEventEntry gObjectCursorEvents[] = {
    {0, "NextObject", "", "Object", nullptr, 0},
    {0, "Remove", "", "Boolean", nullptr, 0},
    {0, "PropertyCount", "", "Integer", nullptr, 0},
    {0, "PropertyName", "", "String", nullptr, 0},
    {0, "GetPropertyValue", "", "String", nullptr, 0},
};

const ClassPropertyEntry kObjectCursorProperties[] = {
    {0, "Count", &kIntegerType, CodeAddress(&objectCursorCountGetter), "objectCursorCountGetter", nullptr, nullptr, 0,
     0},
};

const ClassParameterEntry kGetItemParameters[] = {
    {"index", &kIntegerType, 0, 0, 0, 0, {}},
};

ObjectDefinition* BuildObjectCursorClass() {
  // Local because its rows call ObjectClassDefinition; at namespace scope that would run during
  // static initialisation, in no fixed order among files.
  const ClassMethodEntry methods[] = {
      {"NextObject", ObjectClassDefinition(), nullptr, 0,
       {CodeAddress(&objectCursorNextObject), "objectCursorNextObject", {}}, {}, 0, 0, 0},
      {"GetItem", ObjectClassDefinition(), kGetItemParameters, CountOf(kGetItemParameters),
       {CodeAddress(&objectCursorGetItem), "objectCursorGetItem", {}}, {}, 0, 0, 0},
  };
  // Instances take 32 bytes: the 24 of the header and the cursor's own 8, which the constructor
  // writes to.
  ObjectDefinition* definition = NewBuiltDefinition("ObjectCursor", nullptr, sizeof(ObjectCursorObject));
  // ObjectDefinitionConvert copies both functions into the class record it builds.
  definition->initializer = FunctionRecordOf(CodeAddress(&objectCursorConstructor), "objectCursorConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&objectCursorDestructor), "objectCursorDestructor");
  ClassDefEventsFromTable(definition, gObjectCursorEvents, CountOf(gObjectCursorEvents));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kObjectCursorProperties, CountOf(kObjectCursorProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

}  // namespace

ObjectDefinition* ObjectCursorClassDefinition() {
  static ObjectDefinition* const definition = BuildObjectCursorClass();
  return definition;
}

const ObjectHook* ObjectCursorNextObjectHook() {
  // Building the class puts the token into the table. The hook is read by position, so NextObject
  // has to stay the first row.
  ObjectCursorClassDefinition();
  return gObjectCursorEvents[0].token;
}

}  // namespace kq
