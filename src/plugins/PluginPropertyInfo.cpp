#include "plugins/PluginPropertyInfo.h"

#include <string>

#include "kernel/containers/IntMap.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/strings/StringMap.h"
#include "plugins/PluginMethodRendering.h"

namespace kq {
namespace {

using NameMap = StringMap<PropertyInfo*>;

NameMap& NamesOf(const RuntimeClass* c) {
  static auto* classes = new IntMap<NameMap*>;
  NameMap* names = nullptr;
  if (!classes->Lookup(reinterpret_cast<uintptr_t>(c), &names)) {
    names = new NameMap(256);
    classes->Set(reinterpret_cast<uintptr_t>(c), names);
  }
  return *names;
}

// The type is the third blank-separated field of "Name As Type".
TULOstring TypeNameOf(const RuntimePropertyEntry& property) {
  std::string declaration;
  if (!PluginRenderProperty(property, &declaration)) return nullptr;
  const std::string type = declaration.substr(declaration.rfind(' ') + 1);
  return StringFromBytes(type.data(), static_cast<uint32_t>(type.size()), kEncodingUTF8);
}

PropertyInfo* SearchClass(const RuntimeClass* c, TULOstring name) {
  for (uint32_t i = 0; i < c->properties.count; ++i) {
    const RuntimePropertyEntry& property = c->properties.items[i];
    if (StringCompareNoCase(property.name, name) != 0) continue;
    return new PropertyInfo{TypeNameOf(property), property.getter, property.setter, property.parameter};
  }
  return nullptr;
}

}  // namespace

const PropertyInfo* PluginPropertyInfoLookup(RuntimeObjectHeader* object, const char* name, PropertyUse use) {
  if (!object || !name || !object->classPtr) return nullptr;
  NameMap& names = NamesOf(object->classPtr);
  TULOstring key = StringFromBytes(name, static_cast<uint32_t>(std::char_traits<char>::length(name)), kEncodingUTF8);
  PropertyInfo* info = nullptr;
  if (!names.Lookup(key, &info)) {
    info = SearchClass(object->classPtr, key);
    names.Insert(key, info);
  }
  StringRelease(key);
  if (!info || !(use == PropertyUse::kRead ? info->getter : info->setter)) return nullptr;
  return info;
}

}  // namespace kq
