// Members that plug-ins add to classes that exist already.
#pragma once

#include "plugins/PluginDefinitions.h"
#include "plugins/PluginRecord.h"

namespace kq {

struct PluginClassExtension {
  PluginClassExtension* next;  // the extension registered before this one
  PluginRecord* plugin;
  PluginClassExtensionDefinition* record;
};

// Exported. Needs API version 3; the extension is kept also when no class has
// its class name ("SystemClass" stands for "_SystemClass").
void PluginRegisterClassExtension(PluginClassExtensionDefinition* record);

// The newest registered extension, or nil.
PluginClassExtension* PluginClassExtensionListHead();
// Takes the refused library's class extensions off the list, which the entry-point table reads.
void PluginClassExtensionsWithdraw(const PluginRecord* plugin);

}  // namespace kq
