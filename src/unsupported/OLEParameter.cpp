/*
 * Defines the OLEParameter class and the accessors that store its values. The property table ties
 * each property either to a generic accessor with a field offset or to a function below, and the
 * builder completes its Variant types before turning it into a definition. Value and ValueArray
 * live in separate fields, each with its own reference, and isArray records which was set last.
 */
#include "unsupported/OLEParameter.h"

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "lang/Variant.h"

namespace kq {
namespace {

#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// Variant and array-of-Variant types are filled when the definition is built.
ArrayTypeRecord gVariantArrayType{kTypeArray, nullptr, 1};
ArrayTypeRecord gVariantMatrixType{kTypeArray, nullptr, 2};

// Value and ValueArray have offset 0 because their own functions find the field. ValueArray is
// listed once for each array type, with the same setter and no getter.
ClassPropertyEntry gOLEParameterProperties[] = {
    {0, "PassByref", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(boolSetter),
     offsetof(OLEParameterRecord, passByref), 0},
    {0, "Position", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(intSetter),
     offsetof(OLEParameterRecord, position), 0},
    {0, "Type", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(intSetter), offsetof(OLEParameterRecord, type), 0},
    {0, "Value", nullptr, KQ_ACCESSOR(OLEParameterValueGetter), KQ_ACCESSOR(OLEParameterValueSetter), 0, 0},
    {0, "ValueArray", &gVariantArrayType, nullptr, nullptr, KQ_ACCESSOR(OLEParameterValueArraySetter), 0, 0},
    {0, "ValueArray", &gVariantMatrixType, nullptr, nullptr, KQ_ACCESSOR(OLEParameterValueArraySetter), 0, 0},
};

#undef KQ_ACCESSOR

ObjectDefinition* BuildOLEParameterClass() {
  ObjectDefinition* variant = VariantClassDefinition();
  // Both array records are referenced by address from the property table, so filling them here
  // completes the ValueArray entries too. This has to come before the table is converted.
  gVariantArrayType.elementType = variant;
  gVariantMatrixType.elementType = variant;
  SetPropertyType(gOLEParameterProperties, "Value", variant);
  ObjectDefinition* definition = NewBuiltDefinition("OLEParameter", nullptr, sizeof(OLEParameterRecord));
  definition->finalizer = FunctionRecordOf(CodeAddress(&OLEParameterDestructor), "OLEParameterDestructor");
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gOLEParameterProperties, CountOf(gOLEParameterProperties)));
  return definition;
}

OLEParameterRecord* AsOLEParameter(RuntimeObjectHeader* parameter) {
  return reinterpret_cast<OLEParameterRecord*>(parameter);
}

}  // namespace

// The function-local static builds the definition on the first call and returns the same pointer
// afterwards.
ObjectDefinition* OLEParameterClassDefinition() {
  static ObjectDefinition* const definition = BuildOLEParameterClass();
  return definition;
}

void OLEParameterDestructor(RuntimeObjectHeader* parameter) {
  if (!parameter) return;
  OLEParameterRecord* self = AsOLEParameter(parameter);
  RuntimeUnlockObject(self->value);
  RuntimeUnlockArray(self->valueArray);
  self->value = nullptr;
  self->valueArray = nullptr;
}

// Returns the stored Variant with a reference for the caller. It does not look at isArray, so a
// Value set before a ValueArray can still be read.
RuntimeObjectHeader* OLEParameterValueGetter(RuntimeObjectHeader* parameter, int32_t) {
  if (!parameter) return nullptr;
  RuntimeObjectHeader* value = AsOLEParameter(parameter)->value;
  RuntimeLockObject(value);
  return value;
}

void OLEParameterValueSetter(RuntimeObjectHeader* parameter, int32_t, RuntimeObjectHeader* value) {
  if (!parameter) return;
  OLEParameterRecord* self = AsOLEParameter(parameter);
  self->isArray = 0;
  // The old value is passed while the field still points to it; assigning first would lose the
  // pointer whose reference must be dropped.
  RuntimeLockUnlockObjects(value, self->value);
  self->value = value;
}

// Replaces only the array. A Value set earlier stays held until it is replaced or the parameter is
// destroyed.
void OLEParameterValueArraySetter(RuntimeObjectHeader* parameter, int32_t, Array* values) {
  if (!parameter) return;
  OLEParameterRecord* self = AsOLEParameter(parameter);
  self->isArray = 1;
  RuntimeLockUnlockArrays(values, self->valueArray);
  self->valueArray = values;
}

}  // namespace kq
