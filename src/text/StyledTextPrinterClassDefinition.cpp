/*
 * Builds the runtime's description of the printer class from constant tables, once, when the
 * definition is first asked for. The tables tie the names that programs use to the functions
 * declared in the printer header.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "text/StyledTextPrinter.h"

namespace kq {
namespace {

// Fills two neighbouring table fields, the function's address and its name as text, so the two
// cannot drift apart.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// EOF has a null setter pair. Width is read by the general integer getter, which finds the field
// through the offset in this entry.
const ClassPropertyEntry kPrinterProperties[] = {
    {0, "EOF", &kBooleanType, KQ_ACCESSOR(styledPrinterEOF), nullptr, nullptr, 0, 0},
    {0, "Width", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(styledPrinterWidthSetter),
     offsetof(StyledTextPrinterObject, width), 0},
};

const ClassParameterEntry kBlockParameters[] = {
    {"x", &kIntegerType, 0, 0, 0, 0, {}},
    {"y", &kIntegerType, 0, 0, 0, 0, {}},
    {"height", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassMethodEntry kPrinterMethods[] = {
    {"DrawBlock", nullptr, kBlockParameters, 3, {KQ_ACCESSOR(styledPrinterDrawBlock), {}}, {}, 0, 0x4, 0},
};

#undef KQ_ACCESSOR

ObjectDefinition* BuildStyledTextPrinterClass() {
  ObjectDefinition* definition = NewBuiltDefinition("StyledTextPrinter", nullptr, sizeof(StyledTextPrinterObject));
  definition->finalizer = FunctionRecordOf(CodeAddress(&StyledTextDestructor), "StyledTextDestructor");
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kPrinterProperties, CountOf(kPrinterProperties)));
  ClassDefMethodsFromTable(definition, kPrinterMethods, CountOf(kPrinterMethods));
  return definition;
}

}  // namespace

ObjectDefinition* StyledTextPrinterClassDefinition() {
  static ObjectDefinition* const definition = BuildStyledTextPrinterClass();
  return definition;
}

}  // namespace kq
