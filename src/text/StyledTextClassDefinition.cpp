/*
 * Describes StyledText to the class system: a table ties each property and method name to its
 * type, its parameters and the exported functions that carry it out. BuildStyledTextClass fills
 * the definition from that table, and StyledTextClassDefinition keeps the one result for all
 * callers. The definitions of StyleRun, Range and Paragraph are fetched by direct calls while the
 * table is built, so it does not depend on the order of registration.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "text/Range.h"
#include "text/StyleRun.h"
#include "text/StyledText.h"

namespace kq {
namespace {

constexpr uint32_t kEntryFlags = 0x4;

const ClassParameterEntry kRangeParameters[] = {
    {"Start", &kIntegerType, 0, 0, 0, 0, {}},
    {"Length", &kIntegerType, 0, 1, 1, 0, {}},
};
const ClassParameterEntry kIndexParameter[] = {{"Index", &kIntegerType, 0, 0, 0, 0, {}}};

// Makes a table entry with the flags and zero fields that all entries here share. An empty record
// as getter or setter means there is no such function.
ClassMethodEntry Pair(const char* name, const void* type, const ClassParameterEntry* parameters, uint32_t count,
                      ClassDefFunctionRecord getter, ClassDefFunctionRecord setter) {
  return {name, type, parameters, count, getter, setter, 0, kEntryFlags, 0};
}

// A macro because #function turns the function's name into text, so the record carries both the
// address and the name; renaming a function changes that text too.
#define KQ_FUNCTION(function) FunctionRecordOf(CodeAddress(&function), #function)
#define KQ_STYLE(name, type, getter, setter) \
  Pair(name, type, kRangeParameters, 2, KQ_FUNCTION(getter), KQ_FUNCTION(setter))

ObjectDefinition* BuildStyledTextClass() {
  ObjectDefinition* definition = NewBuiltDefinition("StyledText", nullptr, sizeof(StyledTextObject));
  // AppendStyleRun uses this table with a count of 1 and so takes only Run, which must therefore
  // stay first.
  static const ClassParameterEntry runParameters[] = {
      {"Run", StyleRunClassDefinition(), 0, 0, 0, 0, {}},
      {"Index", &kIntegerType, 0, 0, 0, 0, {}},
  };
  // The parameters listed must match those after self in the functions; a setter takes the new
  // value as one more at the end. ParagraphAlignment has only a setter, while the counts, runs and
  // ranges have only getters.
  static const ClassMethodEntry methods[] = {
      Pair("Text", &kStringType, nullptr, 0, KQ_FUNCTION(StyledTextGetter), KQ_FUNCTION(StyledTextSetter)),
      KQ_STYLE("Bold", &kBooleanType, StyledTextGetBold, StyledTextSetBold),
      KQ_STYLE("Italic", &kBooleanType, StyledTextGetItalic, StyledTextSetItalic),
      KQ_STYLE("Underline", &kBooleanType, StyledTextGetUnderline, StyledTextSetUnderline),
      KQ_STYLE("Font", &kStringType, StyledTextGetFont, StyledTextSetFont),
      KQ_STYLE("Size", &kIntegerType, StyledTextGetSize, StyledTextSetSize),
      KQ_STYLE("TextColor", &kColorType, StyledTextGetColor, StyledTextSetColor),
      Pair("StyleRunCount", &kIntegerType, nullptr, 0, KQ_FUNCTION(StyledTextRunCountGetter), {}),
      Pair("StyleRun", StyleRunClassDefinition(), kIndexParameter, 1, KQ_FUNCTION(StyledTextRunGetter), {}),
      Pair("StyleRunRange", RangeClassDefinition(), kIndexParameter, 1, KQ_FUNCTION(TextRangeGetter), {}),
      Pair("InsertStyleRun", nullptr, runParameters, 2, KQ_FUNCTION(InsertStyledTextRun), {}),
      Pair("AppendStyleRun", nullptr, runParameters, 1, KQ_FUNCTION(AppendStyledTextRun), {}),
      Pair("RemoveStyleRun", nullptr, kIndexParameter, 1, KQ_FUNCTION(RemoveStyledTextRun), {}),
      Pair("ParagraphCount", &kIntegerType, nullptr, 0, KQ_FUNCTION(StyledTextParagraphCountGetter), {}),
      Pair("Paragraph", ParagraphClassDefinition(), kIndexParameter, 1, KQ_FUNCTION(StyledTextParagraphGetter), {}),
      Pair("ParagraphAlignment", &kIntegerType, kIndexParameter, 1, {}, KQ_FUNCTION(StyledTextSetAlignment)),
  };
  definition->initializer = KQ_FUNCTION(StyledTextClassInitializer);
  definition->finalizer = KQ_FUNCTION(StyledTextClassFinalizer);
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

#undef KQ_STYLE
#undef KQ_FUNCTION

}  // namespace

ObjectDefinition* StyledTextClassDefinition() {
  // Built at the first call and kept, so every caller gets the same pointer.
  static ObjectDefinition* const definition = BuildStyledTextClass();
  return definition;
}

void StyledTextRegisterClasses() {
  RegisterIntrinsicClass("StyledText", &StyledTextClassDefinition);
  RegisterIntrinsicClass("StyleRun", &StyleRunClassDefinition);
  RegisterIntrinsicClass("Paragraph", &ParagraphClassDefinition);
  RegisterIntrinsicClass("Range", &RangeClassDefinition);
}

}  // namespace kq
