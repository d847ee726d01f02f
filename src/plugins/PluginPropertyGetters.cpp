/*
 * Answers a plug-in's request for a named value in three steps: a property with a getter, then a
 * method of that name with a fitting declaration, then a pseudo-property converted from the object
 * as a Variant. The first step that finds the name decides the answer, so a property of an
 * unsuitable type ends the search with false. Numbers go through GetNumber, which converts between
 * numeric types; strings, pointers and OSType go through GetAsIs, which wants the exact type name.
 * TULOGetPropValueObject follows the same order with its own last step.
 */
#include "plugins/PluginPropertyGetters.h"

#include <string>

#include "kernel/application/Utility.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "plugins/PluginMethodLookup.h"
#include "plugins/PluginPropertyInfo.h"
#include "plugins/PluginPropertyNumbers.h"
#include "plugins/PluginPropertyTypeGroups.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

// A pseudo-property of a Variant and the conversion that answers it.
struct Pseudo {
  const char* name;
  ConvertTarget target;
};
using Pseudos = std::initializer_list<Pseudo>;
// Not a conversion: the Variant's VarType code.
constexpr ConvertTarget kVarTypeCode = kConvertTargetCount;

// The first method "name" + declaration that the object has, called for its result.
template <typename T>
bool CallGetterMethod(RuntimeObjectHeader* object, const char* name, TypeNames declarations, T* out) {
  // Declarations are tried in the order given, and out stays untouched when none of them is found.
  // The declared return type must match T, because the method is called through a pointer that
  // returns T.
  if (!object || !name) return false;
  for (const char* declaration : declarations) {
    // The name "Width" with the declaration "() as Integer" asks for "Width() as Integer".
    void* method = TULOLoadObjectMethod(object, (std::string(name) + declaration).c_str());
    if (!method) continue;
    *out = reinterpret_cast<T (*)(RuntimeObjectHeader*)>(method)(object);
    return true;
  }
  return false;
}

template <ConvertTarget Target>
bool ConvertedNumber(RuntimeObjectHeader* variant, Number* number) {
  ConvertValue<Target> value{};
  if (!VariantConvertTo<Target>(variant, value)) return false;
  *number = NumberOf(value);
  return true;
}

// Maps a target known at run time to the matching template instance, since VariantConvertTo takes
// its target as a template argument. A target added to a numeric export's pseudo-properties needs
// a case here, or the default answers false.
bool VariantNumber(RuntimeObjectHeader* variant, ConvertTarget target, Number* number) {
  switch (target) {
    case kVarTypeCode:
      *number = NumberOf(VarType(variant));
      return true;
    case kToInt32:
      return ConvertedNumber<kToInt32>(variant, number);
    case kToUInt32:
      return ConvertedNumber<kToUInt32>(variant, number);
    case kToColor:
      return ConvertedNumber<kToColor>(variant, number);
    case kToOSType:
      return ConvertedNumber<kToOSType>(variant, number);
    case kToInt64:
      return ConvertedNumber<kToInt64>(variant, number);
    case kToCurrency:
      return ConvertedNumber<kToCurrency>(variant, number);
    case kToUInt64:
      return ConvertedNumber<kToUInt64>(variant, number);
    case kToSingle:
      return ConvertedNumber<kToSingle>(variant, number);
    case kToDouble:
      return ConvertedNumber<kToDouble>(variant, number);
    case kToBoolean: {
      bool value = false;
      if (!VariantConvertTo<kToBoolean>(variant, value)) return false;
      *number = NumberOf(static_cast<uint8_t>(value));
      return true;
    }
    default:
      return false;
  }
}

const Pseudo* PseudoNamed(const char* name, Pseudos pseudos) {
  for (const Pseudo& pseudo : pseudos) {
    if (name && CStringCompareNoCase(pseudo.name, name) == 0) return &pseudo;
  }
  return nullptr;
}

template <typename T>
bool GetNumber(RuntimeObjectHeader* object, const char* name, T* out, TypeGroup accepted, TypeNames declarations,
               Pseudos pseudos) {
  if (!out) return false;
  // A property without a getter comes back as nil here, so the search goes on to methods and
  // pseudo-properties.
  if (const PropertyInfo* info = PluginPropertyInfoLookup(object, name, PropertyUse::kRead)) {
    // Refusing ends the search: a property Width of type String makes an Integer request false
    // even if a method "Width() as Integer" exists.
    if (!(info->typeGroups & accepted) || !info->isNumber) return false;
    *out = CallNumberGetterAs<T>(info->getter, object, info->parameter, info->numberKind);
    return true;
  }
  if (CallGetterMethod(object, name, declarations, out)) return true;
  const Pseudo* pseudo = PseudoNamed(name, pseudos);
  Number number{};
  // A nil object can get this far, because CallGetterMethod just reports nothing found for it, so
  // it is stopped here before the conversion.
  if (!object || !pseudo || !VariantNumber(object, pseudo->target, &number)) return false;
  *out = ValueOf<T>(number);
  return true;
}

// Strings and pointers pass as the getter, method or conversion gives them.
template <ConvertTarget Target, typename T>
bool GetAsIs(RuntimeObjectHeader* object, const char* name, T* out, const char* typeName, TypeNames declarations,
             TypeNames pseudoNames) {
  if (!out) return false;
  if (const PropertyInfo* info = PluginPropertyInfoLookup(object, name, PropertyUse::kRead)) {
    // The type has to match because the getter is called below as returning T, with no conversion
    // to make up for another type.
    if (!TypeNameIn(info->typeName, {typeName})) return false;
    *out = reinterpret_cast<T (*)(RuntimeObjectHeader*, uint32_t)>(info->getter)(object, info->parameter);
    return true;
  }
  if (CallGetterMethod(object, name, declarations, out)) return true;
  ConvertValue<Target> value{};
  if (!object || !NameIn(name, pseudoNames) || !VariantConvertTo<Target>(object, value)) return false;
  // A static_cast cannot make a pointer from an integer, so an integer conversion result goes
  // through uintptr_t when T is a pointer. With if constexpr the branch that would not compile for
  // this T is dropped.
  if constexpr (std::is_pointer_v<T> && !std::is_pointer_v<ConvertValue<Target>>) {
    *out = reinterpret_cast<T>(static_cast<uintptr_t>(value));
  } else {
    *out = static_cast<T>(value);
  }
  return true;
}

}  // namespace

// The conversion behind "Value" follows the export: kToInt32 here, kToSingle and kToDouble in the
// floating-point ones. "Type" gives the VarType code instead of a converted value.
bool TULOGetPropValueInt(RuntimeObjectHeader* object, const char* name, int32_t* out) {
  if (!PluginCallIsOwn("TULOGetPropValueInt", __builtin_return_address(0))) return false;
  return GetNumber(object, name, out, kGroupNumericRead, {"() as Integer", "() as Int32"},
                   {{"Value", kToInt32}, {"IntegerValue", kToInt32}, {"ColorValue", kToColor},
                    {"OSTypeValue", kToOSType}, {"Type", kVarTypeCode}});
}

// VariantNumber has no 8-bit integer case, so "Int8Value" is converted to a 32-bit integer first
// and GetNumber then takes it as int8_t. The 16-bit exports work the same way.
bool TULOGetPropValueInt8(RuntimeObjectHeader* object, const char* name, int8_t* out) {
  if (!PluginCallIsOwn("TULOGetPropValueInt8", __builtin_return_address(0))) return false;
  return GetNumber(object, name, out, kGroupNumericRead, {"() as Int8"}, {{"Int8Value", kToInt32}});
}

// Takes kGroupByteGetter where the other numeric exports take kGroupNumericRead. A method declared
// as Boolean is called as if it returned uint8_t, and "BooleanValue" arrives as one byte, 0 or 1.
bool TULOGetPropValueUInt8(RuntimeObjectHeader* object, const char* name, uint8_t* out) {
  if (!PluginCallIsOwn("TULOGetPropValueUInt8", __builtin_return_address(0))) return false;
  return GetNumber(object, name, out, kGroupByteGetter, {"() as UInt8", "() as Byte", "() as Boolean"},
                   {{"UInt8Value", kToUInt32}, {"BooleanValue", kToBoolean}});
}

bool TULOGetPropValueInt16(RuntimeObjectHeader* object, const char* name, int16_t* out) {
  if (!PluginCallIsOwn("TULOGetPropValueInt16", __builtin_return_address(0))) return false;
  return GetNumber(object, name, out, kGroupNumericRead, {"() as Int16", "() as Short"}, {{"Int16Value", kToInt32}});
}

bool TULOGetPropValueUInt16(RuntimeObjectHeader* object, const char* name, uint16_t* out) {
  if (!PluginCallIsOwn("TULOGetPropValueUInt16", __builtin_return_address(0))) return false;
  return GetNumber(object, name, out, kGroupNumericRead, {"() as UInt16"}, {{"UInt16Value", kToUInt32}});
}

bool TULOGetPropValueUInt32(RuntimeObjectHeader* object, const char* name, uint32_t* out) {
  if (!PluginCallIsOwn("TULOGetPropValueUInt32", __builtin_return_address(0))) return false;
  return GetNumber(object, name, out, kGroupNumericRead, {"() as UInt32"},
                   {{"UInt32Value", kToUInt32}, {"OSTypeValue", kToOSType}});
}

bool TULOGetPropValueInt64(RuntimeObjectHeader* object, const char* name, int64_t* out) {
  if (!PluginCallIsOwn("TULOGetPropValueInt64", __builtin_return_address(0))) return false;
  return GetNumber(object, name, out, kGroupNumericRead, {"() as Int64"},
                   {{"Int64Value", kToInt64}, {"CurrencyValue", kToCurrency}});
}

bool TULOGetPropValueUInt64(RuntimeObjectHeader* object, const char* name, uint64_t* out) {
  if (!PluginCallIsOwn("TULOGetPropValueUInt64", __builtin_return_address(0))) return false;
  return GetNumber(object, name, out, kGroupNumericRead, {"() as UInt64"},
                   {{"UInt64Value", kToUInt64}, {"CurrencyValue", kToCurrency}});
}

bool TULOGetPropValueSingle(RuntimeObjectHeader* object, const char* name, float* out) {
  if (!PluginCallIsOwn("TULOGetPropValueSingle", __builtin_return_address(0))) return false;
  return GetNumber(object, name, out, kGroupNumericRead, {"() as Single"},
                   {{"Value", kToSingle}, {"SingleValue", kToSingle}});
}

bool TULOGetPropValueDouble(RuntimeObjectHeader* object, const char* name, double* out) {
  if (!PluginCallIsOwn("TULOGetPropValueDouble", __builtin_return_address(0))) return false;
  return GetNumber(object, name, out, kGroupNumericRead, {"() as Double"},
                   {{"Value", kToDouble}, {"DoubleValue", kToDouble}});
}

bool TULOGetPropValueString(RuntimeObjectHeader* object, const char* name, TULOstring* out) {
  if (!PluginCallIsOwn("TULOGetPropValueString", __builtin_return_address(0))) return false;
  return GetAsIs<kToString>(object, name, out, "String", {"() as String"}, {"Value", "StringValue"});
}

bool TULOGetPropValueCString(RuntimeObjectHeader* object, const char* name, void** out) {
  if (!PluginCallIsOwn("TULOGetPropValueCString", __builtin_return_address(0))) return false;
  return GetAsIs<kToCString>(object, name, out, "CString", {"() as CString"}, {"Value", "CStringValue"});
}

bool TULOGetPropValueWString(RuntimeObjectHeader* object, const char* name, void** out) {
  if (!PluginCallIsOwn("TULOGetPropValueWString", __builtin_return_address(0))) return false;
  return GetAsIs<kToWString>(object, name, out, "WString", {"() as WString"}, {"Value", "WStringValue"});
}

bool TULOGetPropValuePString(RuntimeObjectHeader* object, const char* name, void** out) {
  if (!PluginCallIsOwn("TULOGetPropValuePString", __builtin_return_address(0))) return false;
  return GetAsIs<kToPString>(object, name, out, "PString", {"() as PString"}, {"Value", "PStringValue"});
}

// The conversion is the same kToPtr as in TULOGetPropValuePtr; the two differ in the property
// type, method declaration and pseudo-property names they accept.
bool TULOGetPropValueCFStringRef(RuntimeObjectHeader* object, const char* name, void** out) {
  if (!PluginCallIsOwn("TULOGetPropValueCFStringRef", __builtin_return_address(0))) return false;
  return GetAsIs<kToPtr>(object, name, out, "CFStringRef", {"() as CFStringRef"}, {"Value", "CFStringRefValue"});
}

bool TULOGetPropValuePtr(RuntimeObjectHeader* object, const char* name, void** out) {
  if (!PluginCallIsOwn("TULOGetPropValuePtr", __builtin_return_address(0))) return false;
  return GetAsIs<kToPtr>(object, name, out, "Ptr", {"() as Ptr"}, {"Value"});
}

// Uses GetAsIs, unlike the numeric exports, so an Integer property is refused here instead of
// being converted.
bool TULOGetPropValueOSType(RuntimeObjectHeader* object, const char* name, uint32_t* out) {
  if (!PluginCallIsOwn("TULOGetPropValueOSType", __builtin_return_address(0))) return false;
  return GetAsIs<kToOSType>(object, name, out, "OSType", {"() as OSType"}, {"Value", "OSTypeValue"});
}

bool TULOGetPropValueObject(RuntimeObjectHeader* object, const char* name, RuntimeObjectHeader** out) {
  if (!PluginCallIsOwn("TULOGetPropValueObject", __builtin_return_address(0))) return false;
  if (!out) return false;
  if (const PropertyInfo* info = PluginPropertyInfoLookup(object, name, PropertyUse::kRead)) {
    // The groups name what is refused, not what is accepted: a type without a
    // kGroupNotObjectGetter bit passes, so class names need no list.
    if ((info->typeGroups & kGroupNotObjectGetter)) return false;
    *out = reinterpret_cast<RuntimeObjectHeader* (*)(RuntimeObjectHeader*, uint32_t)>(info->getter)(
        object, info->parameter);
    return true;
  }
  if (CallGetterMethod(object, name, {"() as Object"}, out)) return true;
  if (!object) return false;
  // A conversion that succeeds but gives nil counts as a failure; out may then have been written
  // although the answer is false.
  if (NameIn(name, {"DateValue"})) return VariantConvertToDate(object, out) && *out;
  if (!NameIn(name, {"Value", "ObjectValue"})) return false;
  // The object itself is the answer, whatever its class, so the plug-in receives a further
  // reference that it has to release.
  RuntimeLockObject(object);
  *out = object;
  return true;
}

}  // namespace kq
