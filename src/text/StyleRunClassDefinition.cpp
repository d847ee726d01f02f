/*
 * Builds the run-time class definition of StyleRun on the first request and returns the same
 * pointer afterwards. Properties and the constructor come from static tables; the initializer and
 * finalizer are set directly on the definition and tie each instance's private record to the life
 * of the object.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "text/StyleRun.h"

namespace kq {
namespace {

constexpr uint32_t kEntryFlags = 0x4;

#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// These entries cover only values stored in the object itself, which the shared accessors reach by
// offset. The font and text lie behind the record pointer and need the StyleRun functions.
const ClassPropertyEntry kStyleRunProperties[] = {
    {kEntryFlags, "Bold", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(boolSetter),
     offsetof(StyleRunObject, bold), 0},
    {kEntryFlags, "Italic", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(boolSetter),
     offsetof(StyleRunObject, italic), 0},
    {kEntryFlags, "Underline", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(boolSetter),
     offsetof(StyleRunObject, underline), 0},
    {kEntryFlags, "TextColor", &kColorType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(intSetter),
     offsetof(StyleRunObject, textColor), 0},
    {kEntryFlags, "Size", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(intSetter),
     offsetof(StyleRunObject, size), 0},
};

// One string, matching the text argument that StyleRunKQConstructor takes after self.
const ClassParameterEntry kTextParameter[] = {{"v", &kStringType, 0, 0, 0, 0, {}}};

const ClassMethodEntry kStyleRunMethods[] = {
    {"Constructor", nullptr, kTextParameter, 1, {KQ_ACCESSOR(StyleRunKQConstructor), {}}, {}, 0, kEntryFlags, 0},
};

#undef KQ_ACCESSOR

ObjectDefinition* BuildStyleRunClass() {
  ObjectDefinition* definition = NewBuiltDefinition("StyleRun", nullptr, sizeof(StyleRunObject));
  // The initializer supplies the record that the font and text setters write to; without a record
  // they drop the value.
  definition->initializer = FunctionRecordOf(CodeAddress(&StyleRunInitializer), "StyleRunInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&StyleRunKQDestructor), "StyleRunKQDestructor");
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kStyleRunProperties, CountOf(kStyleRunProperties)));
  ClassDefMethodsFromTable(definition, kStyleRunMethods, CountOf(kStyleRunMethods));
  return definition;
}

}  // namespace

ObjectDefinition* StyleRunClassDefinition() {
  static ObjectDefinition* const definition = BuildStyleRunClass();
  return definition;
}

}  // namespace kq
