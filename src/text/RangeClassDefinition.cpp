/*
 * Builds the run-time class definitions of Range and Paragraph from static property tables, each
 * on its first request, and returns the same pointer from then on. Building Paragraph asks for
 * Range's definition, so Range is complete first whichever is requested.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "text/Range.h"

namespace kq {
namespace {

constexpr uint32_t kEntryFlags = 0x4;

#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// EndPos has no setter and no field offset, because its getter computes the value from the start
// and the length.
const ClassPropertyEntry kRangeProperties[] = {
    {kEntryFlags, "StartPos", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(intSetter),
     offsetof(RangeObject, startPos), 0},
    {kEntryFlags, "EndPos", &kIntegerType, KQ_ACCESSOR(RangeEndPosGetter), nullptr, nullptr, 0, 0},
    {kEntryFlags, "Length", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(intSetter),
     offsetof(RangeObject, length), 0},
};

// The offset counts from the start of the whole object, so Alignment is at 36, just after the 36
// bytes of the embedded range.
const ClassPropertyEntry kParagraphProperties[] = {
    {0, "Alignment", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(intSetter),
     offsetof(ParagraphObject, alignment), 0},
};

#undef KQ_ACCESSOR

ObjectDefinition* BuildRangeClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Range", nullptr, sizeof(RangeObject));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kRangeProperties, CountOf(kRangeProperties)));
  return definition;
}

ObjectDefinition* BuildParagraphClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Paragraph", RangeClassDefinition(), sizeof(ParagraphObject));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kParagraphProperties, CountOf(kParagraphProperties)));
  return definition;
}

}  // namespace

ObjectDefinition* RangeClassDefinition() {
  static ObjectDefinition* const definition = BuildRangeClass();
  return definition;
}

ObjectDefinition* ParagraphClassDefinition() {
  static ObjectDefinition* const definition = BuildParagraphClass();
  return definition;
}

}  // namespace kq
