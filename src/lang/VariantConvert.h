// Turning a variant into a value of a declared type. The object's class is
// asked first, through an Operator_Convert method returning the wanted type;
// Dates then fall back to their TotalSeconds. A failed conversion raises
// TypeMismatchException; nil converts to the type's empty value.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "lang/BoxedClasses.h"
#include "lang/Numeric.h"

namespace kq {

enum ConvertTarget : int32_t {
  kToInt32,
  kToUInt32,
  kToInt64,
  kToUInt64,
  kToSingle,
  kToDouble,
  kToBoolean,
  kToColor,
  kToString,
  kToCurrency,
  kToPtr,
  kToCString,
  kToWString,
  kToPString,
  kToCFStringRef,
  kToWindowPtr,
  kToOSType,
  kConvertTargetCount,
};

// The value type that a convert method of the target returns.
template <ConvertTarget T>
struct ConvertResult {
  using Type = uint32_t;
};
template <> struct ConvertResult<kToInt32> { using Type = int32_t; };
template <> struct ConvertResult<kToInt64> { using Type = int64_t; };
template <> struct ConvertResult<kToUInt64> { using Type = uint64_t; };
template <> struct ConvertResult<kToSingle> { using Type = float; };
template <> struct ConvertResult<kToDouble> { using Type = double; };
template <> struct ConvertResult<kToBoolean> { using Type = bool; };
template <> struct ConvertResult<kToString> { using Type = TULOstring; };
template <> struct ConvertResult<kToCurrency> { using Type = Currency; };

template <ConvertTarget T>
using ConvertValue = typename ConvertResult<T>::Type;

// Whether a method's name is "Operator_Convert", ignoring case.
bool IsOperatorConvertName(TULOstring name);
// The function of the class's first compiled method of that name whose
// signature text holds the type code, or nil.
void* CompiledOperator(const RuntimeClass* c, const char* name, const char* typeCode);
// The definition of a box class from its run-time class; nil for other classes.
ObjectDefinition* BoxDefinitionOf(RuntimeClass* c);

// The target whose result is the declared type, or kConvertTargetCount.
ConvertTarget ConvertTargetOfType(const void* type);

// Sets the functions of the definition's Operator_Convert methods.
void AttachBoxedConverters(ObjectDefinition* definition, BoxedKind kind);

// The convert method of the object's class for the target, or nil; the
// answer is remembered per class.
void* FindOperatorConvert(RuntimeObjectHeader* object, ConvertTarget target);

// Truncated toward zero; values from 2^63 up lose 2^63 first and get the top bit back.
uint64_t TruncateToUInt64(double value);

// The text of a Single or Double box's String conversion.
TULOstring FloatVariantText(double value);

// The conversion without an exception: false for nil and for an object that
// has no conversion to the target.
template <ConvertTarget T>
bool VariantConvertTo(RuntimeObjectHeader* v, ConvertValue<T>& value);

// Exported. The neutral value of a failed conversion follows a raised TypeMismatchException.
int32_t VariantToInt32(RuntimeObjectHeader* v);
uint32_t VariantToUInt32(RuntimeObjectHeader* v);
int64_t VariantToInt64(RuntimeObjectHeader* v);
uint64_t VariantToUInt64(RuntimeObjectHeader* v);
float VariantToSingle(RuntimeObjectHeader* v);
double VariantToDouble(RuntimeObjectHeader* v);
bool VariantToBoolean(RuntimeObjectHeader* v);
uint32_t VariantToColor(RuntimeObjectHeader* v);
TULOstring VariantToString(RuntimeObjectHeader* v);
Currency VariantToCurrency(RuntimeObjectHeader* v);
uint32_t VariantToPtr(RuntimeObjectHeader* v);
uint32_t VariantToCString(RuntimeObjectHeader* v);
uint32_t VariantToWString(RuntimeObjectHeader* v);
uint32_t VariantToPString(RuntimeObjectHeader* v);
uint32_t VariantToCFStringRef(RuntimeObjectHeader* v);
uint32_t VariantToWindowPtr(RuntimeObjectHeader* v);
uint32_t VariantToOSType(RuntimeObjectHeader* v);
RuntimeObjectHeader* VariantToObject(RuntimeObjectHeader* v);
// Nil raises NilObjectException.
RuntimeObjectHeader* VariantToDate(RuntimeObjectHeader* v);
// The conversion without an exception (the date is the caller's reference,
// nil for text that is no date); false for nil and types without one.
bool VariantConvertToDate(RuntimeObjectHeader* v, RuntimeObjectHeader** date);

// Exported. Each assignment check returns the variant with one more reference,
// or raises TypeMismatchException and returns nil.
RuntimeObjectHeader* VariantArrayAssignmentWithTypeCheck(int32_t elementCode, RuntimeObjectHeader* v);
RuntimeObjectHeader* VariantStructureArrayAssignmentWithTypeCheck(TULOstring structureName, RuntimeObjectHeader* v);
// Exported. Raises TypeMismatchException unless v is a structure of that name.
void VariantStructureTypeCheck(RuntimeObjectHeader* v, TULOstring structureName);

// Exported. Str of a variant is its String conversion; CStr writes Single,
// Double and Currency values with the locale's decimal point.
TULOstring StringStrVariant(RuntimeObjectHeader* v);
TULOstring runCStr(RuntimeObjectHeader* v);

}  // namespace kq
