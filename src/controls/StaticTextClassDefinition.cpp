/*
 * Describes the StaticText class to the runtime through tables of events, properties, hooks and
 * methods, and builds it once on first use. Property entries pair exported accessors with field
 * offsets, so reads and writes go straight to the control's instance, and the setters pass changes
 * on to the pane. The pane finds its event handlers through StaticTextEventHook, which builds the
 * class before it reads a token from the shared event table.
 */
#include <cstddef>

#include "controls/StaticText.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "ui/ControlClass.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

// Gives both the address and the name of a function, so it fills two neighbouring members of an
// entry.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// The offset reaches the accessors as their second argument. Bold, Italic and Underline share one
// setter and differ only in this value, while Text and Caption name the same field and are two
// names for one string.
#define KQ_FIELD(name, type, getter, setter, field) \
  { 0, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), offsetof(StaticTextObject, field), 0 }

// Callers of StaticTextEventHook use the row number, so the order is fixed: AcceleratorKey is 0
// and MouseDown is 1, one higher than in the shape classes. The table is not const, unlike the
// others here.
ClassEventEntry gStaticTextEvents[] = {
    {0, "AcceleratorKey", nullptr, nullptr, nullptr, 0},
    {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "MouseDrag", "X As Integer, Y As Integer", nullptr, nullptr, 0},
    {0, "MouseUp", "X As Integer, Y As Integer", nullptr, nullptr, 0},
};

// TextSize keeps the style's 32-bit float; its getter gives it back as the
// Integer the property is declared as.
const ClassPropertyEntry kStaticTextProperties[] = {
    KQ_FIELD("Text", &kStringType, stringGetter, staticCaptionSetter, text),
    KQ_FIELD("Caption", &kStringType, stringGetter, staticCaptionSetter, text),
    KQ_FIELD("TextAlign", &kIntegerType, shortGetter, staticTextAlignSetter, textAlign),
    KQ_FIELD("TextColor", &kColorType, intGetter, staticTextColorSetter, textColor),
    KQ_FIELD("TextFont", &kStringType, stringGetter, staticTextFontSetter, style.fontName),
    KQ_FIELD("TextSize", &kIntegerType, StaticTextSizeGetter, staticTextSizeSetter, style.size),
    KQ_FIELD("Bold", &kBooleanType, boolGetter, staticAttributeSetter, style.bold),
    KQ_FIELD("Italic", &kBooleanType, boolGetter, staticAttributeSetter, style.italic),
    KQ_FIELD("Underline", &kBooleanType, boolGetter, staticAttributeSetter, style.underline),
    KQ_FIELD("MultiLine", &kBooleanType, boolGetter, StaticTextMultilineSetter, multiLine),
    KQ_FIELD("DataSource", &kStringType, StaticTextDataSourceGetter, StaticTextDataSourceSetter, dataSource),
    KQ_FIELD("DataField", &kStringType, stringGetter, StaticTextDataFieldSetter, dataField),
};

const ClassHookEntry kStaticTextHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(StaticTextCreatePane), {}}},
};

const ClassParameterEntry kSetStringParameters[] = {{"Str", &kStringType, 0, 0, 0, 0, {}}};

// The 1 is the number of rows in kSetStringParameters and must change along with that table.
const ClassMethodEntry kStaticTextMethods[] = {
    {"setString", nullptr, kSetStringParameters, 1, {KQ_ACCESSOR(StaticTextSetString), {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildStaticTextClass() {
  ObjectDefinition* definition =
      NewBuiltDefinition("StaticText", RectControlClassDefinition(), sizeof(StaticTextObject));
  // Runs StaticTextDestructor when an instance is finalized; without it the control's four string
  // references would never be given back.
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(StaticTextDestructor));
  // The counts are taken from the arrays, so a new row is registered without any change here.
  ClassDefEventsFromTable(definition, gStaticTextEvents, CountOf(gStaticTextEvents));
  ClassDefHooksFromTable(definition, kStaticTextHooks, CountOf(kStaticTextHooks));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kStaticTextProperties, CountOf(kStaticTextProperties)));
  ClassDefMethodsFromTable(definition, kStaticTextMethods, CountOf(kStaticTextMethods));
  ObjectDefinitionAddInterface(definition, StringInterfaceInterface());
  return definition;
}

#undef KQ_FIELD
#undef KQ_ACCESSOR

}  // namespace

ObjectDefinition* StaticTextClassDefinition() {
  // Built on the first call and kept for the life of the program, so each caller gets the same
  // definition.
  static ObjectDefinition* const definition = BuildStaticTextClass();
  return definition;
}

const ObjectHook* StaticTextEventHook(int32_t index) {
  // The result is dropped; the call only ensures that the table has been registered before the
  // token is read. The index must be from 0 to 3.
  StaticTextClassDefinition();
  return gStaticTextEvents[index].token;
}

}  // namespace kq
