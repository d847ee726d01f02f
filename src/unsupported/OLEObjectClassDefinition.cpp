/*
 * Describes the OLEObject class to the object kernel: its constructors, calls, operators and one
 * event. Parameter lists are file-level arrays, and small helpers build the method rows that point
 * to them. The Variant definition is obtained only at run time, so it is fetched first and written
 * into the lists that need it, and only then are the rows handed to the table functions. The
 * finished definition is built once and shared.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "lang/Variant.h"
#include "unsupported/OLEObject.h"

namespace kq {
namespace {

// Yields two arguments, address and name, which is why the helpers below take function and
// exportName side by side.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// Variant and array-of-Variant types are filled when the definition is built.
ArrayTypeRecord gVariantArrayType{kTypeArray, nullptr, 1};

// Makes a plain parameter with its numeric fields at zero. A null type marks a parameter that
// TypeVariants completes later.
ClassParameterEntry Param(const char* name, const void* type) { return {name, type, 0, 0, 0, 0, {}}; }

// These lists may be filled by calls to Param at program start, so the class must not be requested
// from another file's static initializer.
ClassParameterEntry gProgramID[] = {Param("programID", &kStringType)};
ClassParameterEntry gNewInstance[] = {Param("programID", &kStringType), Param("newInstance", &kBooleanType)};
ClassParameterEntry gName[] = {Param("name", &kStringType)};
ClassParameterEntry gFunctionWithParameters[] = {Param("nameOfFunction", &kStringType),
                                                 Param("parameters", &gVariantArrayType)};
ClassParameterEntry gNameWithParameters[] = {Param("name", &kStringType), Param("parameters", &gVariantArrayType)};
ClassParameterEntry gNameByValue[] = {Param("name", &kStringType), Param("byvalue", &kBooleanType)};
// The second entry is written out in full because its sixth field is 1, which Param would leave at
// 0. Its type becomes Variant itself, not the array type that gLookupAssigns uses.
ClassParameterEntry gLookup[] = {Param("memberName", &kStringType), {"arguments", nullptr, 0, 0, 0, 1, {}}};
ClassParameterEntry gLookupAssigns[] = {Param("memberName", &kStringType), Param("arguments", &gVariantArrayType),
                                        Param("value", nullptr)};
ClassParameterEntry gOperand[] = {Param("variant", nullptr)};

// N is deduced from the array, so the recorded count cannot differ from the list: gName gives 1
// and gNewInstance gives 2. The function goes into the first function slot and the second stays
// empty.
template <int32_t N>
ClassMethodEntry Method(const char* name, const void* result, ClassParameterEntry (&parameters)[N], void* function,
                        const char* exportName, uint32_t kind = 0) {
  return {name, result, parameters, N, {function, exportName, {}}, {}, kind, 0, 0};
}

// Rows without parameters need their own helper, because C++ has no array of length zero for
// Method to bind to.
ClassMethodEntry Unary(const char* name, const void* result, void* function, const char* exportName) {
  return {name, result, nullptr, 0, {function, exportName, {}}, {}, 0, 0, 0};
}

// The reverse of Method: the first function slot stays empty and the function goes into the
// second. The type takes the place that Method gives to the result. The count is passed by hand
// and must equal the length of the list, as with the 2 for gNameByValue.
ClassMethodEntry Setter(const char* name, ClassParameterEntry* parameters, uint32_t count, const void* type,
                        void* function, const char* exportName) {
  return {name, type, parameters, count, {}, {function, exportName, {}}, 0, 0, 0};
}

// Fills the types by position: arguments is entry 1 of gLookup, value is entry 2 of gLookupAssigns
// and variant is entry 0 of gOperand. A parameter inserted before one of these shifts its index,
// which must then change here too. Setting elementType once serves every list and result that
// points to gVariantArrayType.
void TypeVariants(ObjectDefinition* variant) {
  gVariantArrayType.elementType = variant;
  gLookup[1].type = variant;
  gLookupAssigns[2].type = variant;
  gOperand[0].type = variant;
}

ObjectDefinition* BuildOLEObjectClass() {
  ObjectDefinition* variant = VariantClassDefinition();
  // Must come before the rows are registered: they reach the lists by pointer, and the kernel
  // would otherwise be given null types.
  TypeVariants(variant);
  ClassMethodEntry value = Method("Value", variant, gName, KQ_ACCESSOR(OLEObjectPropertyGetter));
  // Value with a name alone can be both read and written through one row, so the second slot that
  // Method left empty is filled here.
  value.secondFunction = {KQ_ACCESSOR(OLEObjectPropertySetter), {}};
  // Rows may share a name and differ in parameters or result, like the four Invoke rows: with and
  // without a result, each with and without parameters. Only the assigning Operator_Lookup row
  // passes a kind; the others keep 0.
  const ClassMethodEntry methods[] = {
      Method("Constructor", nullptr, gProgramID, KQ_ACCESSOR(OLEObjectProgramIDConstructor)),
      Method("Constructor", nullptr, gNewInstance, KQ_ACCESSOR(OLEObjectNewInstanceConstructor)),
      Method("Invoke", variant, gName, KQ_ACCESSOR(OLEObjectInvoke)),
      Method("Invoke", nullptr, gName, KQ_ACCESSOR(OLEObjectInvokeNoReturnValue)),
      Method("Invoke", variant, gFunctionWithParameters, KQ_ACCESSOR(OLEObjectInvokeWithParams)),
      Method("Invoke", nullptr, gFunctionWithParameters, KQ_ACCESSOR(OLEObjectInvokeWithParamsNoReturnValue)),
      value,
      Setter("Value", gNameByValue, 2, variant, KQ_ACCESSOR(OLEObjectPropertySetterWithValue)),
      Setter("Value", gNameWithParameters, 2, variant, KQ_ACCESSOR(OLEObjectPropertySetterWithParameters)),
      Method("ValueArray", &gVariantArrayType, gName, KQ_ACCESSOR(OLEObjectPropertyArrayGetter)),
      Method("ValueArray", &gVariantArrayType, gNameWithParameters,
             KQ_ACCESSOR(OLEObjectPropertyArrayWithParametersGetter)),
      Method("Operator_Lookup", nullptr, gLookup, KQ_ACCESSOR(OLEObjectNoReturnOperatorLookup)),
      Method("Operator_Lookup", variant, gLookup, KQ_ACCESSOR(OLEObjectOperatorLookup)),
      Method("Operator_Lookup", nullptr, gLookupAssigns, KQ_ACCESSOR(OLEObjectOperatorLookupSetterWithParameters),
             kMethodAssigns),
      Unary("Operator_Convert", variant, KQ_ACCESSOR(OLEObjectOperatorConvert)),
      Method("Operator_Compare", &kIntegerType, gOperand, KQ_ACCESSOR(OLEObjectOperatorCompare)),
      Method("Operator_Add", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorAdd)),
      Method("Operator_Subtract", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorSubtract)),
      Method("Operator_Multiply", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorMultiply)),
      Method("Operator_Divide", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorDivide)),
      Method("Operator_IntegerDivide", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorIntegerDivide)),
      Method("Operator_Modulo", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorModulo)),
      Method("Operator_AddRight", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorAddRight)),
      Method("Operator_SubtractRight", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorSubtractRight)),
      Method("Operator_MultiplyRight", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorMultiplyRight)),
      Method("Operator_DivideRight", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorDivideRight)),
      Method("Operator_IntegerDivideRight", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorIntegerDivideRight)),
      Method("Operator_ModuloRight", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorModuloRight)),
      Method("Operator_And", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorAnd)),
      Method("Operator_AndRight", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorAnd)),
      Method("Operator_Or", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorOr)),
      Method("Operator_OrRight", variant, gOperand, KQ_ACCESSOR(OLEObjectOperatorOr)),
      Unary("Operator_Negate", variant, KQ_ACCESSOR(OLEObjectOperatorNegate)),
      Unary("Operator_Not", variant, KQ_ACCESSOR(OLEObjectOperatorNot)),
      Unary("TypeName", &kStringType, KQ_ACCESSOR(OLEObjectTypeName)),
  };
  // This array and the method rows are local and gone when the function returns, while the
  // parameter lists that the rows point to last for the whole run.
  ClassEventEntry events[] = {
      {0, "EventTriggered", "eventName As String, parameters() As Variant", "Variant", nullptr, 0},
  };
  ObjectDefinition* definition = NewBuiltDefinition("OLEObject", nullptr, sizeof(OLEObjectRecord));
  definition->initializer = FunctionRecordOf(CodeAddress(&OLEObjectConstructor), "OLEObjectConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&OLEObjectDestructor), "OLEObjectDestructor");
  ClassDefEventsFromTable(definition, events, CountOf(events));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

#undef KQ_ACCESSOR

}  // namespace

ObjectDefinition* OLEObjectClassDefinition() {
  // The build must not lead back to this function, because entering it again while the static is
  // still being initialized is undefined in C++.
  static ObjectDefinition* const definition = BuildOLEObjectClass();
  return definition;
}

}  // namespace kq
