/*
 * Writes a run-time object's property found by name. Numbers go through SetNumber, which looks the
 * property up, tests its type groups, converts the value to the property's number kind and calls
 * the setter; when the lookup finds no property, a method with a matching declaration is called
 * instead. Strings, pointers and objects are handed over unconverted, so their type must fit, and
 * no method is tried for them. Each exported function first passes its own return address to
 * PluginCallIsOwn and answers false, with the object untouched, when that call does.
 */
#include "plugins/PluginPropertySetters.h"

#include <string>

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/RuntimeClass.h"
#include "plugins/PluginMethodLookup.h"
#include "plugins/PluginPropertyInfo.h"
#include "plugins/PluginPropertyNumbers.h"
#include "plugins/PluginPropertyTypeGroups.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";

// The first method "name" + declaration that the object has, called with the value.
template <typename T>
bool CallSetterMethod(RuntimeObjectHeader* object, const char* name, T value, TypeNames declarations) {
  // A std::string cannot be built from a null name, so this test has to come before the loop.
  if (!object || !name) return false;
  for (const char* declaration : declarations) {
    // The key is the name joined to the declaration: "Width" and "(assigns foo as Integer)" look
    // up "Width(assigns foo as Integer)". The order of the declarations decides which method wins
    // when the object has several.
    void* method = TULOLoadObjectMethod(object, (std::string(name) + declaration).c_str());
    if (!method) continue;
    // The cast checks nothing and the value is not converted, so each declaration must name a type
    // that is passed exactly as T is. Unlike a property's setter, the method takes no parameter
    // word.
    reinterpret_cast<void (*)(RuntimeObjectHeader*, T)>(method)(object, value);
    return true;
  }
  return false;
}

// The declarations matter only when the lookup finds no property. A property that exists but has
// an unaccepted type answers false, and no method is tried for it.
template <typename T>
bool SetNumber(RuntimeObjectHeader* object, const char* name, T value, TypeGroup accepted, TypeNames declarations) {
  const PropertyInfo* info = PluginPropertyInfoLookup(object, name, PropertyUse::kWrite);
  if (!info) return CallSetterMethod(object, name, value, declarations);
  if (!(info->typeGroups & accepted) || !info->isNumber) return false;
  // The setter is called in the property's own type, so the conversion must come first. An int8_t
  // of -1 is extended to 64 one-bits and cut to 65535 for a UInt16 property.
  CallNumberSetter(info->setter, object, info->parameter, ConvertNumber(NumberOf(value), info->numberKind));
  return true;
}

// For values that have no conversion: the property's type name must equal typeName, apart from
// case, because the setter is called through a cast that takes T as it stands.
template <typename T>
bool SetAsIs(RuntimeObjectHeader* object, const char* name, T value, const char* typeName) {
  const PropertyInfo* info = PluginPropertyInfoLookup(object, name, PropertyUse::kWrite);
  if (!info || !TypeNameIn(info->typeName, {typeName})) return false;
  reinterpret_cast<void (*)(RuntimeObjectHeader*, uint32_t, T)>(info->setter)(object, info->parameter, value);
  return true;
}

bool NameIs(TULOstring name, TULOstring typeName) { return StringCompareNoCase(name, typeName) == 0; }

bool ImplementsInterfaceNamed(RuntimeClass* c, TULOstring typeName) {
  RuntimeInterfaceEntry* interfaces = RuntimeClassInterfaces(c);
  for (uint32_t i = 0; i < c->interfaceCount; ++i) {
    // An entry without its class is reported and passed over, so the entries after it can still
    // match.
    if (!interfaces[i].interfaceClass) {
      ReportFailure(kSourcePath, 0, "iface.super");
      continue;
    }
    if (NameIs(interfaces[i].interfaceClass->name, typeName)) return true;
  }
  return false;
}

// Tries the object's class and its superclasses by name, then the interfaces of its class, and
// last the name "Object", which takes any object that has a class. Nil fits every type name, so
// the caller must rule out types that are not objects.
bool ValueFitsType(RuntimeObjectHeader* value, TULOstring typeName) {
  if (!value) return true;
  if (!value->classPtr) {
    ReportFailure(kSourcePath, 0, "cls");
    return false;
  }
  for (RuntimeClass* c = value->classPtr; c; c = c->super) {
    if (NameIs(c->name, typeName)) return true;
  }
  return ImplementsInterfaceNamed(value->classPtr, typeName) || TypeNameIn(typeName, {"Object"});
}

}  // namespace

bool TULOSetPropValueInt(RuntimeObjectHeader* object, const char* name, int32_t value) {
  // The return address must be taken here, in the exported function itself: inside a shared helper
  // it would point back into this file instead of at the plug-in's call.
  if (!PluginCallIsOwn("TULOSetPropValueInt", __builtin_return_address(0))) return false;
  return SetNumber(object, name, value, kGroupNumeric, {"(assigns foo as Integer)"});
}

bool TULOSetPropValueInt8(RuntimeObjectHeader* object, const char* name, int8_t value) {
  if (!PluginCallIsOwn("TULOSetPropValueInt8", __builtin_return_address(0))) return false;
  return SetNumber(object, name, value, kGroupNumeric, {"(assigns foo as Int8)"});
}

bool TULOSetPropValueUInt8(RuntimeObjectHeader* object, const char* name, uint8_t value) {
  if (!PluginCallIsOwn("TULOSetPropValueUInt8", __builtin_return_address(0))) return false;
  // The byte group adds Boolean to the numeric types and leaves out OSType. The three declarations
  // all take one unsigned byte, so the same call serves each of them.
  return SetNumber(object, name, value, kGroupByteSetter,
                   {"(assigns foo as UInt8)", "(assigns foo as Byte)", "(assigns foo as Boolean)"});
}

bool TULOSetPropValueInt16(RuntimeObjectHeader* object, const char* name, int16_t value) {
  if (!PluginCallIsOwn("TULOSetPropValueInt16", __builtin_return_address(0))) return false;
  return SetNumber(object, name, value, kGroupNumeric, {"(assigns foo as Int16)"});
}

bool TULOSetPropValueUInt16(RuntimeObjectHeader* object, const char* name, uint16_t value) {
  if (!PluginCallIsOwn("TULOSetPropValueUInt16", __builtin_return_address(0))) return false;
  return SetNumber(object, name, value, kGroupNumeric, {"(assigns foo as UInt16)"});
}

bool TULOSetPropValueUInt32(RuntimeObjectHeader* object, const char* name, uint32_t value) {
  if (!PluginCallIsOwn("TULOSetPropValueUInt32", __builtin_return_address(0))) return false;
  // The value is zero-extended: 4294967295 reaches an Int64 property as 4294967295, where an
  // int32_t of -1 would arrive as -1.
  return SetNumber(object, name, value, kGroupNumeric, {"(assigns foo as UInt32)"});
}

bool TULOSetPropValueInt64(RuntimeObjectHeader* object, const char* name, int64_t value) {
  if (!PluginCallIsOwn("TULOSetPropValueInt64", __builtin_return_address(0))) return false;
  // A narrower property keeps just the low bits: 4294967301 is 2^32 + 5 and reaches an Int32
  // property as 5, still with the answer true.
  return SetNumber(object, name, value, kGroupNumeric, {"(assigns foo as Int64)"});
}

bool TULOSetPropValueUInt64(RuntimeObjectHeader* object, const char* name, uint64_t value) {
  if (!PluginCallIsOwn("TULOSetPropValueUInt64", __builtin_return_address(0))) return false;
  return SetNumber(object, name, value, kGroupNumeric, {"(assigns foo as UInt64)"});
}

bool TULOSetPropValueSingle(RuntimeObjectHeader* object, const char* name, float value) {
  if (!PluginCallIsOwn("TULOSetPropValueSingle", __builtin_return_address(0))) return false;
  return SetNumber(object, name, value, kGroupNumeric, {"(assigns foo as Single)"});
}

bool TULOSetPropValueDouble(RuntimeObjectHeader* object, const char* name, double value) {
  if (!PluginCallIsOwn("TULOSetPropValueDouble", __builtin_return_address(0))) return false;
  // An integer property gets the value cut toward zero, 2.9 as 2 and -2.9 as -2. A Currency
  // property takes the result as its raw count, so 25000.0 is written as 2.5.
  return SetNumber(object, name, value, kGroupNumeric, {"(assigns foo as Double)"});
}

bool TULOSetPropValueString(RuntimeObjectHeader* object, const char* name, TULOstring value) {
  if (!PluginCallIsOwn("TULOSetPropValueString", __builtin_return_address(0))) return false;
  return SetAsIs(object, name, value, "String");
}

bool TULOSetPropValueCString(RuntimeObjectHeader* object, const char* name, void* value) {
  if (!PluginCallIsOwn("TULOSetPropValueCString", __builtin_return_address(0))) return false;
  return SetAsIs(object, name, value, "CString");
}

bool TULOSetPropValueWString(RuntimeObjectHeader* object, const char* name, void* value) {
  if (!PluginCallIsOwn("TULOSetPropValueWString", __builtin_return_address(0))) return false;
  return SetAsIs(object, name, value, "WString");
}

bool TULOSetPropValuePtr(RuntimeObjectHeader* object, const char* name, void* value) {
  if (!PluginCallIsOwn("TULOSetPropValuePtr", __builtin_return_address(0))) return false;
  return SetAsIs(object, name, value, "Ptr");
}

bool TULOSetPropValueCFStringRef(RuntimeObjectHeader* object, const char* name, void* value) {
  if (!PluginCallIsOwn("TULOSetPropValueCFStringRef", __builtin_return_address(0))) return false;
  return SetAsIs(object, name, value, "CFStringRef");
}

bool TULOSetPropValueObject(RuntimeObjectHeader* object, const char* name, RuntimeObjectHeader* value) {
  if (!PluginCallIsOwn("TULOSetPropValueObject", __builtin_return_address(0))) return false;
  const PropertyInfo* info = PluginPropertyInfoLookup(object, name, PropertyUse::kWrite);
  // The group test is needed beside ValueFitsType: nil fits any name, and without the test it
  // would be passed as a pointer to the setter of an Integer or String property.
  if (!info || (info->typeGroups & kGroupNotObjectSetter) || !ValueFitsType(value, info->typeName)) {
    return false;
  }
  reinterpret_cast<void (*)(RuntimeObjectHeader*, uint32_t, RuntimeObjectHeader*)>(info->setter)(
      object, info->parameter, value);
  return true;
}

}  // namespace kq
