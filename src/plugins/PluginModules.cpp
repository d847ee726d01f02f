/*
 * Keeps the modules registered by plug-ins in two structures: a list headed by the newest one and
 * a map from class name to module. Registration adds to both and withdrawal removes from both, so
 * they have to be changed together.
 */
#include "plugins/PluginModules.h"

#include "kernel/strings/StringMap.h"
#include "plugins/PluginMembers.h"
#include "plugins/PluginTableBoundsPosix.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

constexpr uint32_t kModulesNeedVersion = 4;

LoadedModule* gModuleList = nullptr;

// Built on first use and never destroyed, so it does not depend on the order in which static
// objects are set up or torn down.
StringMap<LoadedModule*>& ModuleMap() {
  static auto* map = new StringMap<LoadedModule*>(256);
  return *map;
}

}  // namespace

void PluginRegisterModule(PluginModuleDefinition* record) {
  if (!PluginCallIsOwn("PluginRegisterModule", __builtin_return_address(0))) return;
  if (!record || !record->name || !PluginCurrentHasVersion(kModulesNeedVersion)) return;
  if (!PluginVersionIsKnown(record->version)) return;
  // The version is checked before this because the method entry size depends on it, and the tables
  // are checked before PluginAddMethods walks the entries.
  if (!PluginTablesLieInLibrary(PluginCurrent(), record->name,
                                {{record->methods, record->methodCount, PluginMethodEntrySize(record->version)},
                                 {record->properties, record->propertyCount, sizeof(PluginPropertyDefinition)}})) {
    return;
  }
  LoadedModule* loaded = NewPluginLoadedDefinition(gModuleList, record);
  loaded->definition.objectSize = 0;
  PluginAddMethods(&loaded->definition, record->methods, record->methodCount, record->version);
  // The module becomes the list head after its methods have been added.
  gModuleList = loaded;
  ModuleMap().Insert(loaded->definition.className, loaded);
}

LoadedModule* PluginModuleListHead() { return gModuleList; }

// Pops from the head and stops at the first module of another plug-in, so it relies on the
// withdrawn plug-in's modules being the newest. The records themselves are not freed.
void PluginModulesWithdraw(const PluginRecord* plugin) {
  while (gModuleList && gModuleList->plugin == plugin) {
    ModuleMap().Remove(gModuleList->definition.className);
    gModuleList = gModuleList->next;
  }
}

ObjectDefinition* PluginModuleLookup(TULOstring name) {
  LoadedModule* loaded = nullptr;
  return ModuleMap().Lookup(name, &loaded) ? &loaded->definition : nullptr;
}

}  // namespace kq
