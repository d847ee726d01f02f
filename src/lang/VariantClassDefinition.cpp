/*
 * Builds the class definition of Variant from static tables that pair each property, conversion
 * and operator with the address of its function and that function's name. The method table starts
 * out incomplete, because the class types it refers to include the very class being built.
 * BuildVariantClass therefore creates the bare definition first, writes that pointer and the other
 * class types into the shared tables, and then turns the tables into properties and methods.
 * VariantClassDefinition is the way in and runs this build once, on its first call.
 */
#include <cstring>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "lang/Date.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "lang/VariantOperators.h"
#include "kernel/objects/IntrinsicTypeRecords.h"
#include "kernel/objects/ObjectClassDefinition.h"

namespace kq {
namespace {

// These result types are all built in and known from the start, so unlike the method tables this
// one can be const.
const ClassPropertyEntry kVariantProperties[] = {
    {0, "Type", &kIntegerType, CodeAddress(&VarType), "VarType", nullptr, nullptr, 0, 0},
    {0, "IsNumeric", &kBooleanType, CodeAddress(&RuntimeIsNumeric), "RuntimeIsNumeric", nullptr, nullptr, 0, 0},
    {0, "IsNull", &kBooleanType, CodeAddress(&IsNull), "IsNull", nullptr, nullptr, 0, 0},
    {0, "Hash", &kIntegerType, CodeAddress(&VariantHash), "VariantHash", nullptr, nullptr, 0, 0},
};

// The operand's type, the class itself, is known once the class is built.
ClassParameterEntry kOperand[] = {{"other", nullptr, 0, 0, 0, 0, {}}};

// An empty parameter list marks a conversion that reads just the variant itself. A null result is
// a placeholder that CompleteClassTypes fills in later.
ClassMethodEntry Value(const char* name, const void* result, void* function, const char* exportName) {
  return {name, result, nullptr, 0, {function, exportName, {}}, {}, 0, 0, 0};
}

// Without a result type here, the operator returns a variant.
ClassMethodEntry Operator(const char* name, void* function, const char* exportName, const void* result = nullptr) {
  // Every binary operator points to the same kOperand entry, so the one assignment to its type in
  // CompleteClassTypes completes the parameter of them all.
  return {name, result, kOperand, 1, {function, exportName, {}}, {}, 0, 0, 0};
}

ClassMethodEntry Unary(const char* name, void* function, const char* exportName) {
  // The null result is replaced by the Variant class in CompleteClassTypes, so a unary operator
  // returns a variant.
  return {name, nullptr, nullptr, 0, {function, exportName, {}}, {}, 0, 0, 0};
}

// The table is not const because result types are written into it while the class is built. Where
// operand order makes no difference, as for Multiply, And and Or, the Right form names the same
// function as the left form; the other Right forms have their own. IntegerValue likewise shares
// VariantToInt32 with Int32Value.
ClassMethodEntry kVariantMethods[] = {
    Operator("Equals", CodeAddress(&VariantEqual), "VariantEqual", &kBooleanType),
    Value("Int32Value", &kInt32Type, CodeAddress(&VariantToInt32), "VariantToInt32"),
    Value("UInt32Value", &kUInt32Type, CodeAddress(&VariantToUInt32), "VariantToUInt32"),
    Value("Int64Value", &kInt64Type, CodeAddress(&VariantToInt64), "VariantToInt64"),
    Value("UInt64Value", &kUInt64Type, CodeAddress(&VariantToUInt64), "VariantToUInt64"),
    Value("IntegerValue", &kIntegerType, CodeAddress(&VariantToInt32), "VariantToInt32"),
    Value("ColorValue", &kColorType, CodeAddress(&VariantToColor), "VariantToColor"),
    Value("SingleValue", &kSingleType, CodeAddress(&VariantToSingle), "VariantToSingle"),
    Value("DoubleValue", &kDoubleType, CodeAddress(&VariantToDouble), "VariantToDouble"),
    Value("ObjectValue", nullptr, CodeAddress(&VariantToObject), "VariantToObject"),
    Value("StringValue", &kStringType, CodeAddress(&VariantToString), "VariantToString"),
    Value("BooleanValue", &kBooleanType, CodeAddress(&VariantToBoolean), "VariantToBoolean"),
    Value("DateValue", nullptr, CodeAddress(&VariantToDate), "VariantToDate"),
    Value("CurrencyValue", &kCurrencyType, CodeAddress(&VariantToCurrency), "VariantToCurrency"),
    Value("PtrValue", &kPtrType, CodeAddress(&VariantToPtr), "VariantToPtr"),
    Value("CStringValue", &kCStringType, CodeAddress(&VariantToCString), "VariantToCString"),
    Value("WStringValue", &kWStringType, CodeAddress(&VariantToWString), "VariantToWString"),
    Value("PStringValue", &kPStringType, CodeAddress(&VariantToPString), "VariantToPString"),
    Value("CFStringRefValue", &kCFStringRefType, CodeAddress(&VariantToCFStringRef), "VariantToCFStringRef"),
    Value("WindowPtrValue", &kWindowPtrType, CodeAddress(&VariantToWindowPtr), "VariantToWindowPtr"),
    Value("OSTypeValue", &kOSTypeType, CodeAddress(&VariantToOSType), "VariantToOSType"),
    Operator("Operator_Compare", CodeAddress(&VariantCompare), "VariantCompare", &kIntegerType),
    Operator("Operator_Add", CodeAddress(&VariantAdd), "VariantAdd"),
    Operator("Operator_Subtract", CodeAddress(&VariantSubtract), "VariantSubtract"),
    Operator("Operator_Multiply", CodeAddress(&VariantMultiply), "VariantMultiply"),
    Operator("Operator_Divide", CodeAddress(&VariantDivide), "VariantDivide"),
    Operator("Operator_IntegerDivide", CodeAddress(&VariantIntegerDivide), "VariantIntegerDivide"),
    Operator("Operator_Modulo", CodeAddress(&VariantModulo), "VariantModulo"),
    Unary("Operator_Negate", CodeAddress(&VariantNegate), "VariantNegate"),
    Operator("Operator_Power", CodeAddress(&VariantPower), "VariantPower"),
    Operator("Operator_AddRight", CodeAddress(&VariantAddRight), "VariantAddRight"),
    Operator("Operator_SubtractRight", CodeAddress(&VariantSubtractRight), "VariantSubtractRight"),
    Operator("Operator_MultiplyRight", CodeAddress(&VariantMultiply), "VariantMultiply"),
    Operator("Operator_DivideRight", CodeAddress(&VariantDivideRight), "VariantDivideRight"),
    Operator("Operator_IntegerDivideRight", CodeAddress(&VariantIntegerDivideRight), "VariantIntegerDivideRight"),
    Operator("Operator_ModuloRight", CodeAddress(&VariantModuloRight), "VariantModuloRight"),
    Operator("Operator_PowerRight", CodeAddress(&VariantPowerRight), "VariantPowerRight"),
    Operator("Operator_And", CodeAddress(&VariantAnd), "VariantAnd"),
    Operator("Operator_AndRight", CodeAddress(&VariantAnd), "VariantAnd"),
    Operator("Operator_Or", CodeAddress(&VariantOr), "VariantOr"),
    Operator("Operator_OrRight", CodeAddress(&VariantOr), "VariantOr"),
    Unary("Operator_Not", CodeAddress(&VariantNot), "VariantNot"),
};

void SetReturnType(const char* name, const void* type) {
  for (ClassMethodEntry& method : kVariantMethods) {
    // Entries are matched by exact, case-sensitive name. A name that matches nothing is silently
    // ignored, and the entry it was meant for would then end up returning a variant, so a rename
    // in the table has to be repeated in CompleteClassTypes.
    if (std::strcmp(method.name, name) == 0) method.returnType = type;
  }
}

// The class-typed results and the operand; every result still unset is a variant.
void CompleteClassTypes(ObjectDefinition* variant) {
  kOperand[0].type = variant;
  SetReturnType("ObjectValue", ObjectClassDefinition());
  SetReturnType("DateValue", DateClassDefinition());
  for (ClassMethodEntry& method : kVariantMethods) {
    // Only null results are replaced, so Operator_Compare keeps its integer and DateValue its Date
    // class, while Operator_Add becomes a variant.
    if (!method.returnType) method.returnType = variant;
  }
}

ObjectDefinition* BuildVariantClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Variant", nullptr, kObjectHeaderSize);
  // The definition has to exist before this call, which stores its address, and the method table
  // is handed over only afterwards, when no result type is waiting to be set.
  CompleteClassTypes(definition);
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kVariantProperties, CountOf(kVariantProperties)));
  ClassDefMethodsFromTable(definition, kVariantMethods, CountOf(kVariantMethods));
  return definition;
}

}  // namespace

ObjectDefinition* VariantClassDefinition() {
  // The static's initializer runs once, even with several threads calling. Nothing reached from
  // BuildVariantClass, including the Object and Date definitions it asks for, may call back into
  // this function, since re-entering a static's initialization is undefined.
  static ObjectDefinition* definition = BuildVariantClass();
  return definition;
}

}  // namespace kq
