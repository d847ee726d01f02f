/*
 * Describes the EndOfLine class to the object system: three string properties and four operators,
 * each tied to its function by address and export name. The types used have fixed addresses, so
 * the tables can be constants and nothing needs filling in before the build. EndOfLineDefinition
 * builds the definition on first request and returns the same one afterwards.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "lang/EndOfLine.h"

namespace kq {
namespace {

// An EndOfLine object has no fields beyond those every object has.
constexpr uint32_t kEndOfLineObjectSize = 28;

// The setter address and name are null in all three rows.
const ClassPropertyEntry kEndOfLineProperties[] = {
    {0, "Macintosh", &kStringType, CodeAddress(&getMacEndOfLine), "getMacEndOfLine", nullptr, nullptr, 0, 0},
    {0, "Windows", &kStringType, CodeAddress(&getWin32EndOfLine), "getWin32EndOfLine", nullptr, nullptr, 0, 0},
    {0, "UNIX", &kStringType, CodeAddress(&getUNIXEndOfLine), "getUNIXEndOfLine", nullptr, nullptr, 0, 0},
};

// Shared by the add, add-right and compare operators, which each take one string.
const ClassParameterEntry kTextParameter[] = {
    {"s", &kStringType, 0, 0, 0, 0, {}},
};

// Add puts the line feed before the text and AddRight puts it after, so the two rows must not be
// swapped.
const ClassMethodEntry kEndOfLineMethods[] = {
    {"Operator_Convert", &kStringType, nullptr, 0, {CodeAddress(&RuntimeEndOfLine), "RuntimeEndOfLine", {}}, {}, 0,
     0, 0},
    {"Operator_Add", &kStringType, kTextParameter, 1,
     {CodeAddress(&RuntimeEndOfLineAdd), "RuntimeEndOfLineAdd", {}}, {}, 0, 0, 0},
    {"Operator_AddRight", &kStringType, kTextParameter, 1,
     {CodeAddress(&RuntimeEndOfLineAddRight), "RuntimeEndOfLineAddRight", {}}, {}, 0, 0, 0},
    {"Operator_Compare", &kIntegerType, kTextParameter, 1,
     {CodeAddress(&RuntimeEndOfLineCompare), "RuntimeEndOfLineCompare", {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildEndOfLineDefinition() {
  ObjectDefinition* definition = NewBuiltDefinition("EndOfLine", nullptr, kEndOfLineObjectSize);
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kEndOfLineProperties, CountOf(kEndOfLineProperties)));
  ClassDefMethodsFromTable(definition, kEndOfLineMethods, CountOf(kEndOfLineMethods));
  return definition;
}

}  // namespace

ObjectDefinition* EndOfLineDefinition() {
  // Later calls skip the build, so objects made through RuntimeGetEndOfLineObject share one
  // definition.
  static ObjectDefinition* const definition = BuildEndOfLineDefinition();
  return definition;
}

}  // namespace kq
