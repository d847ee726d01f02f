/*
 * Keeps one map of classes and one of modules, both keyed by name, and enters the functions of
 * their definitions into the export table. A class arrives either as a finished definition, whose
 * functions are entered at once, or as a maker that IntrinsicClassLookup runs when the name is
 * first asked for. Modules always arrive finished and are checked for parts that only classes
 * have. The maps are made on the first registration and deleted by the shutdown functions. Nothing
 * here locks them.
 */
#include "kernel/objects/IntrinsicClassRegistry.h"

#include "kernel/loader/RelocEntry.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/StringMap.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/Object Model/intrinsicclasses";

// A class is filed with its maker; the definition is made, and its functions
// entered into the export table, when its name is first looked up.
struct ClassEntry {
  // Nil while the class is still waiting for its maker; once it is set, make is nil.
  ObjectDefinition* definition;
  IntrinsicDefinitionMaker make;
};

using ClassMap = StringMap<ClassEntry>;
using DefinitionMap = StringMap<ObjectDefinition*>;

// Nil before the first registration and again after shutdown, so lookups must test it.
ClassMap* gIntrinsicClassMap = nullptr;
DefinitionMap* gIntrinsicModuleMap = nullptr;

// Takes the pointer by reference so that the new map is stored in the global itself.
template <typename Map>
Map& MapMadeOnFirstUse(Map*& map) {
  if (!map) map = new Map(256);
  return *map;
}

// Unused records have no address or no name, and are skipped; callers can therefore pass both
// records of a method without testing them.
void RegisterFunction(const ClassDefFunctionRecord& record) {
  if (record.toc && record.exportName) RelocEntryRegister(record.exportName, record.toc);
}

void RegisterAccessor(void* function, const char* exportName) {
  if (function && exportName) RelocEntryRegister(exportName, function);
}

void RegisterDefinitionFunctions(const ObjectDefinition* definition) {
  for (const ObjectMethod* method = definition->methods; method; method = method->next) {
    RegisterFunction(method->entry.function);
    RegisterFunction(method->entry.secondFunction);
  }
  for (const InstanceVariable* item = definition->ivars; item; item = item->next) {
    RegisterAccessor(item->getter, item->getterName);
    RegisterAccessor(item->setter, item->setterName);
  }
  RegisterFunction(definition->initializer);
  RegisterFunction(definition->finalizer);
}

// Each failed expectation is reported on its own; registration goes on.
void CheckModuleShape(const ObjectDefinition* defn) {
  // A module has no instances, so size, super class, initializer, finalizer, events and interfaces
  // should all be empty.
  if (0 != defn->objectSize) ReportFailure(kSourcePath, 0, "0 == defn->objectSize");
  if (nullptr != defn->super) ReportFailure(kSourcePath, 0, "NULL == defn->super");
  if (nullptr != defn->initializer.toc) ReportFailure(kSourcePath, 0, "NULL == defn->initializer.toc");
  if (nullptr != defn->finalizer.toc) ReportFailure(kSourcePath, 0, "NULL == defn->finalizer.toc");
  if (nullptr != defn->hooks) ReportFailure(kSourcePath, 0, "NULL == defn->hooks");
  if (nullptr != defn->hookInstances) ReportFailure(kSourcePath, 0, "NULL == defn->hookInstances");
  if (nullptr != defn->menuHandlers) ReportFailure(kSourcePath, 0, "NULL == defn->menuHandlers");
  if (nullptr != defn->interfaces) ReportFailure(kSourcePath, 0, "NULL == defn->interfaces");
}

// Clearing the pointer makes later lookups return nil and lets a later registration start a new
// map.
template <typename Map>
void DeleteMap(Map*& map) {
  delete map;
  map = nullptr;
}

}  // namespace

void RegisterIntrinsicClass(ObjectDefinition* definition) {
  if (!definition) {
    ReportFailure(kSourcePath, 0, "defn");
    return;
  }
  // The nil maker marks the entry as finished, so a lookup returns the definition directly.
  // className must be set before this call, as it is the key.
  MapMadeOnFirstUse(gIntrinsicClassMap).Insert(definition->className, {definition, nullptr});
  RegisterDefinitionFunctions(definition);
}

void RegisterIntrinsicClass(const char* name, IntrinsicDefinitionMaker make) {
  if (!name || !make) {
    ReportFailure(kSourcePath, 0, "name && make");
    return;
  }
  // The map is keyed by string handles, so a temporary one is made from the literal and released
  // after the insertion.
  TULOstring key = StringFromLiteral(name);
  MapMadeOnFirstUse(gIntrinsicClassMap).Insert(key, {nullptr, make});
  StringRelease(key);
}

void RegisterIntrinsicModule(ObjectDefinition* definition) {
  if (!definition) {
    ReportFailure(kSourcePath, 0, "defn");
    return;
  }
  CheckModuleShape(definition);
  DefinitionMap& modules = MapMadeOnFirstUse(gIntrinsicModuleMap);
  // A duplicate name is reported, but the new definition is still inserted and its functions are
  // registered.
  if (modules.Contains(definition->className)) {
    ReportFailure(kSourcePath, 0, "not gIntrinsicModuleMap->HasEntry( defn->className )");
  }
  modules.Insert(definition->className, definition);
  RegisterDefinitionFunctions(definition);
}

ObjectDefinition* IntrinsicClassLookup(TULOstring name) {
  ClassEntry entry = {nullptr, nullptr};
  if (!gIntrinsicClassMap || !gIntrinsicClassMap->Lookup(name, &entry)) return nullptr;
  // Returns at once for a class already made, so the maker and the function registration below are
  // passed over on later lookups.
  if (entry.definition || !entry.make) return entry.definition;
  ObjectDefinition* definition = entry.make();
  // The names are compared without regard to case. On a mismatch the entry is left as it was, so
  // the next lookup runs the maker again.
  if (!definition || StringCompareNoCase(definition->className, name) != 0) {
    ReportFailure(kSourcePath, 0, "the maker makes the class of its name");
    return nullptr;
  }
  // entry is only a copy, so the finished definition has to be put back into the map; otherwise
  // each lookup would run the maker again.
  gIntrinsicClassMap->Insert(name, {definition, nullptr});
  RegisterDefinitionFunctions(definition);
  return definition;
}

void IntrinsicClassMapShutdown() { DeleteMap(gIntrinsicClassMap); }

void IntrinsicModuleMapShutdown() { DeleteMap(gIntrinsicModuleMap); }

}  // namespace kq
