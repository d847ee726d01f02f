// The modules that plug-ins register: named groups of methods and properties.
#pragma once

#include "plugins/PluginDefinitions.h"
#include "plugins/PluginLoadedDefinition.h"

namespace kq {

using LoadedModule = PluginLoadedDefinition<PluginModuleDefinition>;
static_assert(offsetof(LoadedModule, definition) == 4, "the definition follows the list link");

// Exported. Needs API version 4; a module's properties are not part of its definition.
void PluginRegisterModule(PluginModuleDefinition* record);

// The newest registered module, or nil.
LoadedModule* PluginModuleListHead();
// Takes the refused library's modules off the list, which the entry-point table reads.
void PluginModulesWithdraw(const PluginRecord* plugin);
// Names compare without regard to case; nil when no module has it.
ObjectDefinition* PluginModuleLookup(TULOstring name);

}  // namespace kq
