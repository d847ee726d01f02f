#include "plugins/PluginTypes.h"

#include <map>

#include "kernel/ClassDefBuilder.h"
#include "kernel/Utility.h"
#include "plugins/DeclLexer.h"
#include "plugins/PluginClassRegistry.h"

namespace kq {
namespace {

const IntrinsicTypeRecord kColorType{kTypeIntrinsic, "Color"};
const IntrinsicTypeRecord kSingleType{kTypeIntrinsic, "Single"};
const IntrinsicTypeRecord kDoubleType{kTypeIntrinsic, "Double"};

const IntrinsicTypeRecord kNamedTypes[] = {
    {kTypeIntrinsic, "UInt64"},  {kTypeIntrinsic, "Int64"},   {kTypeIntrinsic, "UInt32"},
    {kTypeIntrinsic, "Int32"},   {kTypeIntrinsic, "UInt16"},  {kTypeIntrinsic, "Int16"},
    {kTypeIntrinsic, "UInt8"},   {kTypeIntrinsic, "Int8"},    {kTypeIntrinsic, "Ptr"},
    {kTypeIntrinsic, "WindowPtr"}, {kTypeIntrinsic, "CString"}, {kTypeIntrinsic, "PString"},
    {kTypeIntrinsic, "OSType"},  {kTypeIntrinsic, "Currency"},
};

const IntrinsicTypeRecord* const kPropertyTypes[] = {&kColorType,  &kIntegerType, &kBooleanType,
                                                     &kSingleType, &kDoubleType,  &kStringType};

const IntrinsicTypeRecord* Record(const IntrinsicTypeRecord& type) { return &type; }
const IntrinsicTypeRecord* Record(const IntrinsicTypeRecord* type) { return type; }

template <typename Types>
const IntrinsicTypeRecord* FindNamed(const Types& types, const char* name) {
  for (const auto& entry : types) {
    if (CStringCompareNoCase(Record(entry)->name, name) == 0) return Record(entry);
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
    case kTokenIdentifier:
      if (const IntrinsicTypeRecord* type = FindNamed(kNamedTypes, text)) return type;
      return PluginClassAliasLookup(text);
    default:
      return nullptr;
  }
}

const ArrayTypeRecord* PluginArrayType(const void* elementType) {
  static auto* arrays = new std::map<const void*, ArrayTypeRecord>;
  auto found = arrays->find(elementType);
  if (found == arrays->end()) found = arrays->emplace(elementType, ArrayTypeRecord{kTypeArray, elementType, 1}).first;
  return &found->second;
}

}  // namespace kq
