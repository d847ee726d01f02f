/*
 * Resolves the type names and tokens of plug-in declarations to type records. Intrinsic names are
 * searched in one of two fixed tables without regard to case, and a name not found there goes on
 * to the class alias lookup. Array types are made on first request and kept in a map, so asking
 * again for the same element type gives the same record.
 */
#include "plugins/PluginTypes.h"

#include <map>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/application/Utility.h"
#include "plugins/DeclLexer.h"
#include "plugins/PluginClassRegistry.h"

namespace kq {
namespace {

const IntrinsicTypeRecord* const kNamedTypes[] = {
    &kUInt64Type, &kInt64Type, &kUInt32Type,    &kInt32Type,   &kUInt16Type,  &kInt16Type,  &kUInt8Type,
    &kInt8Type,   &kPtrType,   &kWindowPtrType, &kCStringType, &kPStringType, &kOSTypeType, &kCurrencyType,
};

const IntrinsicTypeRecord* const kPropertyTypes[] = {&kColorType,  &kIntegerType, &kBooleanType,
                                                     &kSingleType, &kDoubleType,  &kStringType};

template <typename Types>
const IntrinsicTypeRecord* FindNamed(const Types& types, const char* name) {
  for (const auto& entry : types) {
    if (CStringCompareNoCase(entry->name, name) == 0) return entry;
  }
  return nullptr;
}

}  // namespace

const void* PluginPropertyType(const char* typeName) {
  if (!typeName) return nullptr;
  if (const IntrinsicTypeRecord* type = FindNamed(kPropertyTypes, typeName)) return type;
  return PluginClassAliasLookup(typeName);
}

const void* PluginDeclaredType(int32_t token, const char* text) {
  switch (token) {
    case kTokenInteger:
      return &kIntegerType;
    case kTokenBoolean:
      return &kBooleanType;
    case kTokenColor:
      return &kColorType;
    case kTokenString:
      return &kStringType;
    case kTokenDouble:
      return &kDoubleType;
    case kTokenSingle:
      return &kSingleType;
    case kTokenObject:
      return PluginClassAliasLookup("Object");
    // Only this case reads the text, so it may be null with the keyword tokens.
    case kTokenIdentifier:
      if (const IntrinsicTypeRecord* type = FindNamed(kNamedTypes, text)) return type;
      return PluginClassAliasLookup(text);
    default:
      return nullptr;
  }
}

const ArrayTypeRecord* PluginArrayType(const void* elementType) {
  // The pointers handed out stay good as the map grows: std::map does not move its entries, and
  // nothing here erases one.
  static auto* arrays = new std::map<const void*, ArrayTypeRecord>;
  auto found = arrays->find(elementType);
  if (found == arrays->end()) found = arrays->emplace(elementType, ArrayTypeRecord{kTypeArray, elementType, 1}).first;
  return &found->second;
}

}  // namespace kq
