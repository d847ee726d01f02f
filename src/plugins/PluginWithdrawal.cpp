/*
 * Takes a plug-in's registrations back by handing its record to each registry in turn: classes,
 * controls, modules, global methods and class extensions.
 */
#include "plugins/PluginWithdrawal.h"

#include "plugins/PluginClassExtensions.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginControlRegistry.h"
#include "plugins/PluginGlobalMethods.h"
#include "plugins/PluginModules.h"

namespace kq {

void PluginWithdraw(const PluginRecord* plugin) {
  PluginClassesWithdraw(plugin);
  PluginControlsWithdraw(plugin);
  PluginModulesWithdraw(plugin);
  PluginGlobalMethodsWithdraw(plugin);
  PluginClassExtensionsWithdraw(plugin);
}

}  // namespace kq
