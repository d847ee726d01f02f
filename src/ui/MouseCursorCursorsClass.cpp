/*
 * Describes the "_Cursors" class to the runtime with a table of properties, whose getters return
 * the shared stock cursors, and a table of two methods. The first call of CursorsClassDefinition
 * builds the definition, and later calls return the same one. Building it also asks for the
 * MouseCursor definition, because each property needs it as its type.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "ui/MouseCursor.h"
#include "ui/MouseCursorStock.h"

namespace kq {
namespace {

using CursorGetter = RuntimeObjectHeader* (*)(RuntimeObjectHeader*, int32_t);

// The type word is the MouseCursor definition, filled in by the builder.
ClassPropertyEntry CursorProperty(const char* name, CursorGetter getter, const char* getterName) {
  // Taking the getter as a CursorGetter makes the compiler check its signature before it goes
  // through CodeAddress.
  return {0, name, nullptr, CodeAddress(getter), getterName, nullptr, nullptr, 0, 0};
}

// Not const, since the type word of each entry is written when the class is built. The property
// name and the getter name may differ: "IBeam" is served by GetTheIBeamCursor.
ClassPropertyEntry gCursorsProperties[] = {
    CursorProperty("HandOpen", &GetHandOpenCursor, "GetHandOpenCursor"),
    CursorProperty("HandClosed", &GetHandClosedCursor, "GetHandClosedCursor"),
    CursorProperty("FingerPointer", &GetFingerPointerCursor, "GetFingerPointerCursor"),
    CursorProperty("ArrowEastWest", &GetEastWestCursor, "GetEastWestCursor"),
    CursorProperty("ArrowNorthSouth", &GetNorthSouthCursor, "GetNorthSouthCursor"),
    CursorProperty("ArrowNortheastSouthwest", &GetNorthEastSouthWestCursor, "GetNorthEastSouthWestCursor"),
    CursorProperty("ArrowNorthwestSoutheast", &GetNorthWestSouthEastCursor, "GetNorthWestSouthEastCursor"),
    CursorProperty("ArrowAllDirections", &GetAllDirectionsCursor, "GetAllDirectionsCursor"),
    CursorProperty("SplitterEastWest", &GetSplitterEastWestCursor, "GetSplitterEastWestCursor"),
    CursorProperty("SplitterNorthSouth", &GetSplitterNorthSouthCursor, "GetSplitterNorthSouthCursor"),
    CursorProperty("StandardPointer", &GetStandardPointerCursor, "GetStandardPointerCursor"),
    CursorProperty("IBeam", &GetTheIBeamCursor, "GetTheIBeamCursor"),
    CursorProperty("Wait", &GetWaitCursor, "GetWaitCursor"),
    CursorProperty("MagnifyLarger", &GetMagLargeCursor, "GetMagLargeCursor"),
    CursorProperty("MagnifySmaller", &GetMagSmallCursor, "GetMagSmallCursor"),
    CursorProperty("InvisibleCursor", &GetInvisibleCursor, "GetInvisibleCursor"),
};

// Both methods have empty bodies, so calling them from a program changes nothing.
const ClassMethodEntry kCursorsMethods[] = {
    {"Show", nullptr, nullptr, 0, {CodeAddress(&ShowMouseCursor), "ShowMouseCursor", {}}, {}, 0, 0, 0},
    {"Hide", nullptr, nullptr, 0, {CodeAddress(&HideMouseCursor), "HideMouseCursor", {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildCursorsClass() {
  // An instance is a bare header without fields of its own; the cursors are kept in a static table
  // beside the getters.
  ObjectDefinition* definition = NewBuiltDefinition("_Cursors", nullptr, sizeof(RuntimeObjectHeader));
  // This has to come before the table is turned into properties, or they would be made with a type
  // of zero.
  for (ClassPropertyEntry& property : gCursorsProperties) property.type = MouseCursorClassDefinition();
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gCursorsProperties, CountOf(gCursorsProperties)));
  ClassDefMethodsFromTable(definition, kCursorsMethods, CountOf(kCursorsMethods));
  return definition;
}

}  // namespace

ObjectDefinition* CursorsClassDefinition() {
  // Built once, by the first caller. BuildCursorsClass must not call back into this function while
  // the static is being set.
  static ObjectDefinition* const definition = BuildCursorsClass();
  return definition;
}

}  // namespace kq
