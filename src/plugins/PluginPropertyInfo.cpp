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

IntMap<NameMap*>& Classes() {
  static auto* classes = new IntMap<NameMap*>;
  return *classes;
}

uint32_t ClassKey(const RuntimeClass* c) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c)); }

NameMap& NamesOf(const RuntimeClass* c) {
  NameMap* names = nullptr;
  if (!Classes().Lookup(ClassKey(c), &names)) {
    names = new NameMap(256);
    Classes().Set(ClassKey(c), names);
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

RecentLookup (&RecentLookups())[kRecentCount] {
  static RecentLookup recent[kRecentCount] = {};
  return recent;
}

// Stops at the name's end: the caller's text is never read past it.
bool SameName(const char (&kept)[sizeof(RecentLookup::name)], const char* name) {
  for (size_t i = 0; i < sizeof(kept); ++i) {
    if (kept[i] != name[i]) return false;
    if (name[i] == 0) return true;
  }
  return false;
}

PropertyInfo* RecentLookupOf(const RuntimeClass* c, const char* name) {
  RecentLookup (&recent)[kRecentCount] = RecentLookups();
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

void PluginPropertyInfoForget(const RuntimeClass* c) {
  for (RecentLookup& slot : RecentLookups()) {
    if (slot.c == c) slot = RecentLookup{};
  }
  NameMap* names = nullptr;
  if (!Classes().Lookup(ClassKey(c), &names)) return;
  Classes().Remove(ClassKey(c));
  {
    StringMapIterator<PropertyInfo*> walk(names);  // gone before the map is
    PropertyInfo* info = nullptr;
    while (walk.Next(&info)) {
      if (!info) continue;
      StringRelease(info->typeName);
      delete info;
    }
  }
  delete names;
}

const PropertyInfo* PluginPropertyInfoLookup(RuntimeObjectHeader* object, const char* name, PropertyUse use) {
  if (!object || !name || !object->classPtr) return nullptr;
  const PropertyInfo* info = RecentLookupOf(object->classPtr, name);
  if (!info || !(use == PropertyUse::kRead ? info->getter : info->setter)) return nullptr;
  return info;
}

}  // namespace kq
