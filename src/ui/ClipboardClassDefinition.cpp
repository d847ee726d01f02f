/*
 * Describes the Clipboard class to the runtime: its properties, methods, and the functions run
 * when an object is made and destroyed. Tables hold the names and functions, and a builder turns
 * them into one definition that later calls share. The Picture property's type comes from another
 * class definition, so it is filled in during the build.
 */
#include "graphics/Picture.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "ui/Clipboard.h"

namespace kq {
namespace {

constexpr uint32_t kLegacyName = 0x8000;  // named after another platform's clipboard

// Gives the address and the spelled name of one function, in the order the table fields expect.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// Not const, unlike the other tables, because the builder writes the type of Picture into it.
ClassPropertyEntry gClipboardProperties[] = {
    {0, "Text", &kStringType, KQ_ACCESSOR(clipboardTextGetter), KQ_ACCESSOR(clipboardTextSetter), 0, 0},
    {0, "Picture", nullptr, KQ_ACCESSOR(clipboardPictureGetter), KQ_ACCESSOR(clipboardPictureSetter), 0, 0},
};

const ClassParameterEntry kTextParameter[] = {{"text", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kTypeParameter[] = {{"type", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kTypeDataParameters[] = {
    {"type", &kStringType, 0, 0, 0, 0, {}},
    {"data", &kStringType, 0, 0, 0, 0, {}},
};

// The Mac and Raw names share their functions, so data stored with AddMacData under a type can be
// read with RawData under the same type. Only the Mac entries carry the legacy flag. The number
// after each parameter table must equal its entry count.
const ClassMethodEntry kClipboardMethods[] = {
    {"SetText", nullptr, kTextParameter, 1, {KQ_ACCESSOR(clipboardSetText), {}}, {}, 0, 0, 0},
    {"Close", nullptr, nullptr, 0, {KQ_ACCESSOR(clipboardClose), {}}, {}, 0, 0, 0},
    {"TextAvailable", &kBooleanType, nullptr, 0, {KQ_ACCESSOR(clipboardTextAvailable), {}}, {}, 0, 0, 0},
    {"PictureAvailable", &kBooleanType, nullptr, 0, {KQ_ACCESSOR(clipboardPictureAvailable), {}}, {}, 0, 0, 0},
    {"MacDataAvailable", &kBooleanType, kTypeParameter, 1, {KQ_ACCESSOR(clipboardMacDataAvailable), {}}, {}, 0,
     kLegacyName, 0},
    {"RawDataAvailable", &kBooleanType, kTypeParameter, 1, {KQ_ACCESSOR(clipboardMacDataAvailable), {}}, {}, 0, 0,
     0},
    {"MacData", &kStringType, kTypeParameter, 1, {KQ_ACCESSOR(clipboardMacData), {}}, {}, 0, kLegacyName, 0},
    {"RawData", &kStringType, kTypeParameter, 1, {KQ_ACCESSOR(clipboardMacData), {}}, {}, 0, 0, 0},
    {"AddMacData", nullptr, kTypeDataParameters, 2, {KQ_ACCESSOR(clipboardAddMacData), {}}, {}, 0, kLegacyName, 0},
    {"AddRawData", nullptr, kTypeDataParameters, 2, {KQ_ACCESSOR(clipboardAddMacData), {}}, {}, 0, 0, 0},
};

#undef KQ_ACCESSOR

ObjectDefinition* BuildClipboardClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Clipboard", nullptr, sizeof(ClipboardObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&ClipboardInitializer), "ClipboardInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&ClipboardFinalizer), "ClipboardFinalizer");
  // Has to come before the properties are made from the table; until then the entry for Picture
  // has a null type.
  SetPropertyType(gClipboardProperties, "Picture", PictureClassDefinition());
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gClipboardProperties, CountOf(gClipboardProperties)));
  ClassDefMethodsFromTable(definition, kClipboardMethods, CountOf(kClipboardMethods));
  return definition;
}

}  // namespace

ObjectDefinition* ClipboardClassDefinition() {
  static ObjectDefinition* const definition = BuildClipboardClass();
  return definition;
}

}  // namespace kq
