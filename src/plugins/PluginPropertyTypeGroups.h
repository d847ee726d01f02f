// The property types that each typed property accessor takes, by type name.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "kernel/strings/StringRecord.h"

namespace kq {

using TypeNames = std::initializer_list<const char*>;

// Setters of numbers write these.
constexpr TypeNames kNumericTypes = {"Integer", "Color",  "Int32",  "Double", "Single", "UInt32", "OSType",
                                     "UInt64",  "Int64",  "UInt16", "Int16",  "UInt8",  "Int8",   "Currency"};
constexpr TypeNames kByteSetterTypes = {"Integer", "Color", "Int32", "Double", "Single", "UInt32",   "UInt64",
                                        "Int64",   "UInt16", "Int16", "UInt8", "Int8",   "Currency", "Boolean"};
// Getters of numbers read these.
constexpr TypeNames kNumericReadTypes = {"Integer", "Color", "Int32",  "Single", "Double", "Int64", "UInt32",  "UInt64",
                                         "Int16",   "Short", "UInt16", "UInt8",  "Byte",   "Int8",  "Currency"};
constexpr TypeNames kByteGetterTypes = {"Integer", "Color", "Int32",  "Single", "Double", "Int64", "UInt32",   "UInt64",
                                        "Int16",   "Short", "UInt16", "UInt8",  "Byte",   "Int8",  "Currency", "Boolean"};
// What is not an object: objects are read and written through the other types.
constexpr TypeNames kNotObjectSetterTypes = {"String", "Double", "Single",  "Integer", "Color",  "Ptr",
                                             "Currency", "UInt32", "Int32", "UInt16", "Int16",  "UInt8",
                                             "Int8",   "UInt64", "Int64",   "CString", "WString", "PString",
                                             "CFStringRef", "OSType", "WindowPtr", "Boolean"};
constexpr TypeNames kNotObjectGetterTypes = {"String", "Double", "Single",  "Integer", "Color",  "Int32",
                                             "UInt32", "Int64",  "UInt64",  "Int16",  "UInt16", "Int8",
                                             "UInt8",  "Short",  "Byte",    "Currency", "Boolean", "Ptr",
                                             "CString", "WString", "PString", "CFStringRef", "WindowPtr", "OSType"};

// The groups above as bits, so that a property's type is matched once.
enum TypeGroup : uint32_t {
  kGroupNumeric = 1,
  kGroupByteSetter = 2,
  kGroupNumericRead = 4,
  kGroupByteGetter = 8,
  kGroupNotObjectSetter = 16,
  kGroupNotObjectGetter = 32,
};
uint32_t TypeGroupsOf(TULOstring typeName);

// Compared without regard to case; nil is in no group.
bool NameIn(const char* name, TypeNames names);
inline bool TypeNameIn(TULOstring typeName, TypeNames names) {
  return typeName && NameIn(StringCStringConst(&typeName), names);
}

}  // namespace kq
