/*
 * Describes the Screen class to the runtime as a table of integer properties and turns that table
 * into a class definition on first request. The display's position, size and depth go through the
 * exported screen getters, while the available area goes through the general intGetter, told apart
 * by field offset.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "ui/Screen.h"

namespace kq {
namespace {

ClassPropertyEntry ReadOnly(const char* name, int32_t (*getter)(RuntimeObjectHeader*, uint32_t),
                            const char* getterName, uint32_t offset) {
  // The offset stays 0 for the screen getters, which ignore their parameter; intGetter entries
  // carry the offsetof of their field, so a change to ScreenObject's layout reaches them by
  // itself.
  return {0, name, &kIntegerType, CodeAddress(getter), getterName, nullptr, nullptr, offset, 0};
}

const ClassPropertyEntry kScreenProperties[] = {
    ReadOnly("Left", &screenLeftGetter, "screenLeftGetter", 0),
    ReadOnly("Top", &screenTopGetter, "screenTopGetter", 0),
    ReadOnly("Width", &screenWidthGetter, "screenWidthGetter", 0),
    ReadOnly("Height", &screenHeightGetter, "screenHeightGetter", 0),
    ReadOnly("Depth", &screenDepthGetter, "screenDepthGetter", 0),
    ReadOnly("AvailableLeft", &intGetter, "intGetter", offsetof(ScreenObject, availableLeft)),
    ReadOnly("AvailableTop", &intGetter, "intGetter", offsetof(ScreenObject, availableTop)),
    ReadOnly("AvailableWidth", &intGetter, "intGetter", offsetof(ScreenObject, availableWidth)),
    ReadOnly("AvailableHeight", &intGetter, "intGetter", offsetof(ScreenObject, availableHeight)),
    {0, "__kqf_mImp", &kIntegerType, nullptr, nullptr, nullptr, nullptr, 0, 0},
};

ObjectDefinition* BuildScreenClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Screen", nullptr, sizeof(ScreenObject));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kScreenProperties, CountOf(kScreenProperties)));
  return definition;
}

}  // namespace

ObjectDefinition* ScreenClassDefinition() {
  // Built by the first call; later calls get the same pointer.
  static ObjectDefinition* const definition = BuildScreenClass();
  return definition;
}

}  // namespace kq
