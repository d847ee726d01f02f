/*
 * Makes, finds and destroys the class records that objects point to. A new record is one zeroed
 * block that starts with copies of its super class's entries, goes to the head of the global list
 * and is then named and filled by its maker. A search by definition compares names along that
 * list, while a search by name needs an intrinsic or plug-in definition to start from. Both keep
 * their hits in caches, so RuntimeDestroyClass deals with the list and the caches before it frees
 * the block.
 */
#include "kernel/objects/RuntimeClass.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/containers/IntMap.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "kernel/registration/PluginClassPoint.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/StringMap.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/Object Model/runtimeclass";

RuntimeClass* gClassList = nullptr;

// The caches are made on first use and never deleted, so they work during static initialisation
// and still at exit, whatever the order of destructors.
IntMap<RuntimeClass*>& DefinitionCache() {
  static auto* cache = new IntMap<RuntimeClass*>;
  return *cache;
}

// The definition each cached class was found for, so that a destroyed class leaves the cache.
IntMap<uint32_t>& CachedDefinitionOfClass() {
  static auto* cache = new IntMap<uint32_t>;
  return *cache;
}

StringMap<RuntimeClass*>& NameCache() {
  static auto* cache = new StringMap<RuntimeClass*>(256);
  return *cache;
}

// Nothing is lost in the cast: the asserted record layouts make pointers 4 bytes wide.
uint32_t AddressKey(const void* address) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)); }

void CacheClassOfDefinition(const ObjectDefinition* definition, RuntimeClass* c) {
  DefinitionCache().Set(AddressKey(definition), c);
  CachedDefinitionOfClass().Set(AddressKey(c), AddressKey(definition));
}

// 0 when the counts would make a block beyond the address space.
size_t ClassBlockSize(uint64_t interfaces, uint64_t methods, uint64_t events, uint64_t properties,
                      uint64_t attributes) {
  // Summed in 64 bits, since 32-bit counts times entry sizes could wrap to a small block. For 1
  // interface, 2 methods, 3 events and 1 property: 76 + 12 + 56 + 60 + 40 = 244 bytes.
  uint64_t size = sizeof(RuntimeClass) + sizeof(RuntimeInterfaceEntry) * interfaces +
                  sizeof(RuntimeMethodEntry) * methods + sizeof(RuntimeEventEntry) * events +
                  sizeof(RuntimePropertyEntry) * properties + sizeof(RuntimeAttributeEntry) * attributes;
  return size > UINT32_MAX / 2 ? 0 : static_cast<size_t>(size);
}

// Points each array at its place after the previous one; an empty array stays nil.
template <typename Entry>
uint8_t* PlaceArray(RuntimeEntryArray<Entry>& array, uint32_t count, uint8_t* at) {
  array.count = count;
  array.items = count ? reinterpret_cast<Entry*>(at) : nullptr;
  return at + sizeof(Entry) * count;
}

void AddRef(TULOstring s) { StringAddRef(&s); }

// A count below the super class's is reported; only what fits is copied then.
uint32_t InheritedCount(uint32_t own, uint32_t inherited, const char* condition) {
  if (own < inherited) ReportFailure(kSourcePath, 0, condition);
  return std::min(own, inherited);
}

// Super rows keep their positions at the front of each array, so an event number or property index
// of the super class picks the matching row here too. Each copied string needs a reference of its
// own, because ReleaseEntryStrings gives one back per row. Attributes are not inherited.
void CopySuperEntries(RuntimeClass* out, RuntimeClass* base) {
  uint32_t n = InheritedCount(out->methods.count, base->methods.count,
                                                  "out->methods.count >= base->methods.count");
  std::copy(base->methods.items, base->methods.items + n, out->methods.items);
  for (uint32_t i = 0; i < n; ++i) {
    AddRef(out->methods.items[i].name);
    AddRef(out->methods.items[i].secondName);
  }
  n = InheritedCount(out->interfaceCount, base->interfaceCount,
                                            "out->interfaceCount >= base->interfaceCount");
  // Plain copies: these entries hold no strings, and their method tables stay shared with the
  // super class.
  std::copy(RuntimeClassInterfaces(base), RuntimeClassInterfaces(base) + n, RuntimeClassInterfaces(out));
  n = InheritedCount(out->events.count, base->events.count,
                                        "out->events.count >= base->events.count");
  std::copy(base->events.items, base->events.items + n, out->events.items);
  for (uint32_t i = 0; i < n; ++i) AddRef(out->events.items[i].name);
  n = InheritedCount(out->properties.count, base->properties.count,
                                           "out->properties.count >= base->properties.count");
  std::copy(base->properties.items, base->properties.items + n, out->properties.items);
  for (uint32_t i = 0; i < n; ++i) {
    AddRef(out->properties.items[i].name);
    AddRef(out->properties.items[i].signature);
  }
}

void ReleaseEntryStrings(RuntimeClass* c) {
  for (uint32_t i = 0; i < c->methods.count; ++i) {
    StringRelease(c->methods.items[i].name);
    StringRelease(c->methods.items[i].secondName);
  }
  for (uint32_t i = 0; i < c->events.count; ++i) StringRelease(c->events.items[i].name);
  for (uint32_t i = 0; i < c->properties.count; ++i) {
    StringRelease(c->properties.items[i].name);
    StringRelease(c->properties.items[i].signature);
  }
  for (uint32_t i = 0; i < c->attributes.count; ++i) {
    StringRelease(c->attributes.items[i].name);
    StringRelease(c->attributes.items[i].value);
  }
}

void UnlinkClass(RuntimeClass* c) {
  for (RuntimeClass** link = &gClassList; *link; link = &(*link)->next) {
    if (*link != c) continue;
    *link = c->next;
    return;
  }
}

// A destroyed class must not be found through a cache afterwards.
void ForgetCachedClass(RuntimeClass* c) {
  // The map is keyed by name, so the class is sought by value, and the walk goes on after a match
  // in case another name led to it.
  StringMapIterator<RuntimeClass*> walk(&NameCache());
  RuntimeClass* cached = nullptr;
  while (walk.Next(&cached)) {
    if (cached == c) walk.RemoveCurrent();
  }
  uint32_t definitionKey = 0;
  if (CachedDefinitionOfClass().Lookup(AddressKey(c), &definitionKey)) {
    DefinitionCache().Remove(definitionKey);
    CachedDefinitionOfClass().Remove(AddressKey(c));
  }
}

}  // namespace

RuntimeClass* RuntimeNewClass(RuntimeClass* super, uint32_t methodCount, uint32_t interfaceCount,
                              uint32_t eventCount, uint32_t tableSize, uint32_t propertyCount,
                              uint32_t attributeCount) {
  if (0 != tableSize) ReportFailure(kSourcePath, 0, "0 == sTableSize");
  size_t size = ClassBlockSize(interfaceCount, methodCount, eventCount, propertyCount, attributeCount);
  // A size of 0 takes the same path as a failed allocation. Zeroing matters: names, functions and
  // rows not filled yet read as nil.
  auto* out = size ? static_cast<RuntimeClass*>(std::calloc(1, size)) : nullptr;
  if (!out) {
    RaiseNilObjectException();
    return nullptr;
  }
  out->interfaceCount = interfaceCount;
  // Interfaces come right after the header, where RuntimeClassInterfaces looks for them. With 1
  // interface, 2 methods, 3 events and 1 property, methods start at byte 88, events at 144 and
  // properties at 204.
  uint8_t* at = reinterpret_cast<uint8_t*>(RuntimeClassInterfaces(out) + interfaceCount);
  at = PlaceArray(out->methods, methodCount, at);
  at = PlaceArray(out->events, eventCount, at);
  at = PlaceArray(out->properties, propertyCount, at);
  PlaceArray(out->attributes, attributeCount, at);
  if (super) CopySuperEntries(out, super);
  out->super = super;
  // Linked only once its arrays are in place; the name is still nil and is the caller's to set.
  out->next = gClassList;
  gClassList = out;
  return out;
}

void RuntimeDestroyClass(RuntimeClass* c) {
  if (!c) {
    ReportFailure(kSourcePath, 0, "theClass");
    return;
  }
  UnlinkClass(c);
  ForgetCachedClass(c);
  gPluginClasses->forget(c);
  ReleaseEntryStrings(c);
  // A block apart from the record, so it must come from the same allocator, as the tables of
  // RuntimeNewVtable do.
  std::free(c->methodTable);
  StringRelease(c->name);
  std::free(c);
}

void** RuntimeNewVtable(int32_t count) {
  // Nil without an exception, as for an interface that has no methods.
  if (count < 1) return nullptr;
  auto** table = static_cast<void**>(std::calloc(static_cast<size_t>(count), sizeof(void*)));
  if (!table) RaiseNilObjectException();
  return table;
}

RuntimeAttributeEntry* RuntimeAllocateAttributeTable(uint8_t* buffer, int32_t offset, int32_t count) {
  if (!buffer) {
    ReportFailure(kSourcePath, 0, "buffer");
    return nullptr;
  }
  auto* entries = count > 0 ? static_cast<RuntimeAttributeEntry*>(
                                  std::calloc(static_cast<size_t>(count), sizeof(RuntimeAttributeEntry)))
                            : nullptr;
  // Count and pointer form one RuntimeEntryArray. With a class record as buffer and offset 56 they
  // land at bytes 64 and 68, its attributes field.
  std::memcpy(buffer + offset + 8, &count, sizeof count);
  std::memcpy(buffer + offset + 12, &entries, sizeof entries);
  return entries;
}

RuntimeClass* RuntimeGetClassList() { return gClassList; }

RuntimeClass* ObjectDefinitionToRuntimeClass(const ObjectDefinition* definition) {
  if (!definition) {
    ReportFailure(kSourcePath, 0, "defn");
    return nullptr;
  }
  RuntimeClass* found = nullptr;
  if (DefinitionCache().Lookup(AddressKey(definition), &found)) return found;
  // The newest of several classes with the same name wins, and once cached it goes on answering
  // for this definition even if a newer one is made.
  for (found = gClassList; found; found = found->next) {
    if (StringCompareNoCase(found->name, definition->className) == 0) break;
  }
  if (found) CacheClassOfDefinition(definition, found);
  return found;
}

// A class on the list is found by name only through a definition. An intrinsic definition hides a
// plug-in's of the same name, even when it yields no class: the answer is then nil.
RuntimeClass* RuntimeLookupClass(TULOstring name) {
  RuntimeClass* found = nullptr;
  if (NameCache().Lookup(name, &found)) return found;
  if (ObjectDefinition* definition = IntrinsicClassLookup(name)) {
    found = ObjectDefinitionToRuntimeClass(definition);
    // The run-time's interfaces are its own to make, as it makes them for
    // the classes that implement them: compiled code names an interface it
    // implements, and has nothing of its own to put into the class.
    if (!found && definition->isInterface) found = ObjectDefinitionConvert(definition);
  } else if (ObjectDefinition* pluginDefinition = gPluginClasses->lookup(name)) {
    // Unless compiled code made it, a plug-in's class is built from its definition.
    found = ObjectDefinitionConvert(pluginDefinition);
  } else {
    return nullptr;
  }
  // A miss is not kept: compiled code may make the class later.
  if (found) NameCache().Insert(name, found);
  return found;
}

}  // namespace kq
