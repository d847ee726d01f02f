/*
 * Builds the value part of answers from addresses the front end supplies. Class names are reached
 * through guarded reads alone, so they can be tried on any address. A variant must first be found
 * in the live object list, because converting it or asking its element type runs code on the
 * object itself. On a false result the text may already hold its hexadecimal part, so callers must
 * test the result before sending.
 */
#include "debugger/DebuggerValueText.h"

#include "debugger/DebuggerMemoryGuardPosix.h"
#include "debugger/DebuggerWireFields.h"
#include "kernel/containers/Array.h"
#include "kernel/objects/RuntimeObject.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"

namespace kq {
namespace {

// Indexed by element type code, so the order is fixed. Code 12 has an empty name, which keeps Ptr
// at 13.
const char* const kElementTypeNames[] = {"Integer", "Single", "Double", "String", "Object", "UInt8",
                                         "Int8",    "UInt16", "Int16",  "UInt32", "UInt64", "Int64",
                                         "",        "Ptr",    "Color",  "Currency", "Boolean"};

// Values whose String conversion cannot fail.
bool ConvertsToString(int32_t varType) {
  switch (varType) {
    case kVarTypeInt32: case kVarTypeInt64: case kVarTypeSingle: case kVarTypeDouble: case kVarTypeCurrency:
    case kVarTypeDate: case kVarTypeString: case kVarTypeBoolean: case kVarTypeColor:
      return true;
    default:
      return false;
  }
}

std::string ElementTypeName(Array* array) {
  const auto elementType = reinterpret_cast<ArrayElementTypeFunction>(array->methodTable->elementType);
  // An array without an element type function gets -1 and so an empty name.
  const int32_t code = elementType ? elementType(array) : -1;
  // Tested before the range check, since a structure's name comes from the array and not from the
  // table.
  if (code == kArrayStructure) return DebuggerUTF8Text(reinterpret_cast<StructureArray*>(array)->structureName);
  if (code < 0 || code >= static_cast<int32_t>(sizeof kElementTypeNames / sizeof kElementTypeNames[0])) return "";
  return kElementTypeNames[code];
}

}  // namespace

std::string DebuggerUTF8Text(TULOstring s) {
  // Only the converted string is released here; s stays with the caller.
  TULOstring utf8 = StringToUTF8(s);
  std::string text(reinterpret_cast<const char*>(StringBytes(&utf8)), StringLength(utf8));
  StringRelease(utf8);
  return text;
}

// Follows object, class and name with one guarded read for each pointer, so a bad address at any
// step gives false instead of a fault.
bool DebuggerClassNameText(uintptr_t object, std::string* name) {
  RuntimeClass* c = nullptr;
  TULOstring className = nullptr;
  uintptr_t nameAddress = 0;
  if (!DebuggerReadValue(object + offsetof(RuntimeObjectHeader, classPtr), &c) || !c) return false;
  if (!DebuggerReadValue(reinterpret_cast<uintptr_t>(c) + offsetof(RuntimeClass, name), &nameAddress)) return false;
  if (!DebuggerReadStringRecord(nameAddress, &className)) return false;
  *name = DebuggerUTF8Text(className);
  StringRelease(className);
  return true;
}

// An object at 0x1A2B of class Foo gives "00001A2B Foo"; nil gives "00000000" alone and counts as
// success.
bool DebuggerObjectText(uintptr_t object, std::string* text) {
  *text = DebuggerHexField(object, 4);
  if (object == 0) return true;
  std::string name;
  if (!DebuggerClassNameText(object, &name)) return false;
  *text += ' ' + name;
  return true;
}

bool DebuggerVariantText(uintptr_t variant, std::string* text) {
  // Nil passes this test and is answered with its type alone.
  if (variant != 0 && !DebuggerIsLiveObject(variant)) return false;
  auto* v = reinterpret_cast<RuntimeObjectHeader*>(variant);
  const int32_t varType = VarType(v);
  *text = DebuggerHexField(static_cast<uint32_t>(varType), 4);
  if (!v) return true;
  // After the type comes an object's address and class, an array's address and element type, as in
  // "00001A2B Integer()", or a simple value as an encoded string. Other types send the type alone.
  if (varType == kVarTypeObject) {
    std::string object;
    if (!DebuggerObjectText(variant, &object)) return false;
    *text += ' ' + object;
  } else if (varType & kVarTypeArray) {
    *text += ' ' + DebuggerHexField(variant, 4) + ' ' + ElementTypeName(reinterpret_cast<Array*>(v)) + "()";
  } else if (ConvertsToString(varType)) {
    TULOstring converted = VariantToString(v);
    *text += ' ' + DebuggerEncodedString(converted);
    StringRelease(converted);
  }
  return true;
}

// Walks the whole list and reads only its members, never the address asked about.
bool DebuggerIsLiveObject(uintptr_t address) {
  for (RuntimeObjectHeader* o = RuntimeLiveObjectList(); o; o = o->next) {
    if (reinterpret_cast<uintptr_t>(o) == address) return true;
  }
  return false;
}

}  // namespace kq
