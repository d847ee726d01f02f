#include "plugins/PluginPropertyInfo.h"

#include <cstring>
#include <string>

#include "kernel/containers/IntMap.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/strings/StringMap.h"
#include "plugins/PluginMethodRendering.h"
#include "plugins/PluginPropertyTypeGroups.h"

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
    auto* info = new PropertyInfo{TypeNameOf(property), property.getter, property.setter, property.parameter, 0,
                                  false, NumberKind::kInt32};
    info->typeGroups = TypeGroupsOf(info->typeName);
    info->isNumber = NumberKindOfType(info->typeName, &info->numberKind);
    return info;
  }
  return nullptr;
}

PropertyInfo* CachedLookup(const RuntimeClass* c, const char* name) {
  NameMap& names = NamesOf(c);
  TULOstring key = StringFromBytes(name, static_cast<uint32_t>(std::strlen(name)), kEncodingUTF8);
  PropertyInfo* info = nullptr;
  if (!names.Lookup(key, &info)) {
    info = SearchClass(c, key);
    names.Insert(key, info);
  }
  StringRelease(key);
  return info;
}

// Plug-ins read the same few properties in loops, by names they keep in one
// place: the last answers are found by class and the name's address, without
// making a key string. The text is still compared, as the buffer at that
// address may hold another name by now.
struct RecentLookup {
  const RuntimeClass* c;
  char name[32];  // only names that fit are kept
  PropertyInfo* info;
};
constexpr uint32_t kRecentCount = 64;

// Stops at the name's end: the caller's text is never read past it.
bool SameName(const char (&kept)[sizeof(RecentLookup::name)], const char* name) {
  for (size_t i = 0; i < sizeof(kept); ++i) {
    if (kept[i] != name[i]) return false;
    if (name[i] == 0) return true;
  }
  return false;
}

PropertyInfo* RecentLookupOf(const RuntimeClass* c, const char* name) {
  static RecentLookup recent[kRecentCount] = {};
  const uint32_t hash = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c)) * 2654435761u ^
                        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name)) * 40503u;
  RecentLookup& slot = recent[(hash >> 16) % kRecentCount];
  if (slot.c == c && SameName(slot.name, name)) return slot.info;
  const size_t length = std::strlen(name);
  if (length >= sizeof(RecentLookup::name)) return CachedLookup(c, name);
  PropertyInfo* info = CachedLookup(c, name);
  slot.c = c;
  std::memcpy(slot.name, name, length + 1);
  slot.info = info;
  return info;
}

}  // namespace

const PropertyInfo* PluginPropertyInfoLookup(RuntimeObjectHeader* object, const char* name, PropertyUse use) {
  if (!object || !name || !object->classPtr) return nullptr;
  const PropertyInfo* info = RecentLookupOf(object->classPtr, name);
  if (!info || !(use == PropertyUse::kRead ? info->getter : info->setter)) return nullptr;
  return info;
}

}  // namespace kq
