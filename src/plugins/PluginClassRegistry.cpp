/*
 * Keeps the classes and interfaces that plug-ins register, and finds them by name. A registration
 * passes the checks in RegisterLoadedClass and is then entered in both a list, newest first, and a
 * map by class name; its members are not added here. Lookups by C string first replace an old
 * class name, then ask the built-in classes, the plug-in classes and the plug-in controls, in that
 * order.
 */
#include "plugins/PluginClassRegistry.h"

#include "kernel/objects/IntrinsicClassRegistry.h"
#include "kernel/strings/StringMap.h"
#include "kernel/application/Utility.h"
#include "plugins/PluginControlRegistry.h"
#include "plugins/PluginTableBoundsPosix.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

constexpr uint32_t kClassesNeedVersion = 3;
constexpr uint32_t kInterfacesNeedVersion = 4;

LoadedClass* gClassList = nullptr;

// Holds the same classes as gClassList; registering and withdrawing must change both.
StringMap<LoadedClass*>& ClassMap() {
  static auto* map = new StringMap<LoadedClass*>(256);
  return *map;
}

struct NameAlias {
  const char* name;
  const char* meaning;
};

// Class names of older class libraries that name today's classes.
const NameAlias kDatabaseAliases[] = {{"DatabaseCursor", "RecordSet"}, {"DatabaseCursorField", "DatabaseField"}};
// Used for finding a class, not for deciding whether a name is taken: a plug-in can still register
// its own "ExcelApplication", though PluginClassAliasLookup turns that name into
// "OldExcelApplication".
const NameAlias kClassAliases[] = {{"DatabaseCursor", "RecordSet"},
                                   {"DatabaseCursorField", "DatabaseField"},
                                   {"ExcelApplication", "OldExcelApplication"},
                                   {"PowerPointApplication", "OldPowerPointApplication"},
                                   {"WordApplication", "OldWordApplication"}};

template <size_t N>
const char* Unalias(const NameAlias (&aliases)[N], const char* name) {
  for (const NameAlias& alias : aliases) {
    if (CStringCompareNoCase(alias.name, name) == 0) return alias.meaning;
  }
  return name;
}

// A built-in class wins over a plug-in class of the same name.
ObjectDefinition* DefinitionNamed(const char* name) {
  TULOstring key = StringFromLiteral(name);
  ObjectDefinition* definition = IntrinsicClassLookup(key);
  if (!definition) definition = PluginClassOrControlLookup(key);
  StringRelease(key);
  return definition;
}

// Nil when the registration is refused.
LoadedClass* RegisterLoadedClass(PluginClassDefinition* record, uint32_t neededVersion) {
  if (!record || !record->name || !PluginCurrentHasVersion(neededVersion)) return nullptr;
  if (!PluginVersionIsKnown(record->version) || PluginNameIsTaken(record->name)) return nullptr;
  // For a record of an earlier version the shared tables are checked with a count of 0, whatever
  // those fields hold.
  const bool hasShared = record->version >= kSharedMembersVersion;
  if (!PluginTablesLieInLibrary(PluginCurrent(), record->name,
                                {{record->properties, record->propertyCount, sizeof(PluginPropertyDefinition)},
                                 {record->methods, record->methodCount, PluginMethodEntrySize(record->version)},
                                 {record->events, record->eventCount, sizeof(PluginEventDefinition)},
                                 {record->eventInstances, record->eventInstanceCount,
                                  sizeof(PluginEventInstanceDefinition)},
                                 {record->sharedProperties, hasShared ? record->sharedPropertyCount : 0,
                                  sizeof(PluginPropertyDefinition)},
                                 {record->sharedMethods, hasShared ? record->sharedMethodCount : 0,
                                  sizeof(PluginMethodDefinition)}})) {
    return nullptr;
  }
  // Nothing is linked until every check has passed, so a refusal leaves the list and the map as
  // they were.
  LoadedClass* loaded = NewPluginLoadedDefinition(gClassList, record);
  loaded->definition.initializer.toc = record->constructor;
  loaded->definition.finalizer.toc = record->destructor;
  gClassList = loaded;
  ClassMap().Insert(loaded->definition.className, loaded);
  return loaded;
}

}  // namespace

void PluginRegisterClass(PluginClassDefinition* record) {
  if (PluginCallIsOwn("PluginRegisterClass", __builtin_return_address(0))) RegisterLoadedClass(record, kClassesNeedVersion);
}

// An interface is registered as a class that has only methods: the fields not copied stay zero, so
// it has no data, properties, events or super class.
void PluginRegisterInterface(PluginInterfaceDefinition* record) {
  if (!PluginCallIsOwn("PluginRegisterInterface", __builtin_return_address(0))) return;
  if (!record) return;
  auto* copy = new PluginClassDefinition{};
  copy->version = record->version;
  copy->name = record->name;
  copy->methods = record->methods;
  copy->methodCount = record->methodCount;
  if (LoadedClass* loaded = RegisterLoadedClass(copy, kInterfacesNeedVersion)) {
    loaded->definition.isInterface = 1;
  } else {
    // The copy was made for this registration alone; after a refusal nothing refers to it.
    delete copy;
  }
}

LoadedClass* PluginClassListHead() { return gClassList; }

// The name alone is not enough, as a definition from elsewhere may share it: only the very
// definition inside the LoadedClass counts.
LoadedClass* LoadedClassOf(const ObjectDefinition* definition) {
  LoadedClass* loaded = nullptr;
  if (!definition || !ClassMap().Lookup(definition->className, &loaded)) return nullptr;
  return &loaded->definition == definition ? loaded : nullptr;
}

ObjectDefinition* PluginClassLookup(TULOstring name) {
  LoadedClass* loaded = nullptr;
  return ClassMap().Lookup(name, &loaded) ? &loaded->definition : nullptr;
}

ObjectDefinition* PluginClassOrControlLookup(TULOstring name) {
  ObjectDefinition* definition = PluginClassLookup(name);
  return definition ? definition : PluginControlLookup(name);
}

ObjectDefinition* PluginTakenNameLookup(const char* name) {
  return name ? DefinitionNamed(Unalias(kDatabaseAliases, name)) : nullptr;
}

// A taken name always turns the registration down. The whole library is refused only when another
// plug-in owns the name; a built-in class has no owner here, and a plug-in that repeats its own
// name just gets true.
bool PluginNameIsTaken(const char* name) {
  const ObjectDefinition* taken = PluginTakenNameLookup(name);
  if (!taken) return false;
  const LoadedClass* loadedClass = LoadedClassOf(taken);
  const PluginRecord* owner = loadedClass ? loadedClass->plugin : PluginControlOwner(taken);
  if (owner && owner != PluginCurrent()) {
    PluginRefuseCurrent(PluginLibraryName(PluginCurrent()) + " registers the class " + name + ", which " +
                        PluginLibraryName(owner) + " has");
  }
  return true;
}

// Takes classes off the head until one of another plug-in comes, so it relies on the withdrawn
// library having registered last. The map entry goes first, while the head still gives its name.
void PluginClassesWithdraw(const PluginRecord* plugin) {
  while (gClassList && gClassList->plugin == plugin) {
    ClassMap().Remove(gClassList->definition.className);
    gClassList = gClassList->next;
  }
}

// Uses the longer alias table, so a super class or extension target written as "WordApplication"
// is looked up as "OldWordApplication".
ObjectDefinition* PluginClassAliasLookup(const char* name) {
  return name ? DefinitionNamed(Unalias(kClassAliases, name)) : nullptr;
}

}  // namespace kq
