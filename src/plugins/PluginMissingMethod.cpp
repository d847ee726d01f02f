/*
 * Passes a plug-in's function pointer through unchanged, unless it equals kPluginNone, which
 * selects the loader's unresolved-import entry for the key.
 */
#include "kernel/loader/LoaderUnresolved.h"
#include "plugins/PluginDefinitions.h"
#include "plugins/PluginMissingMethod.h"

namespace kq {

void* PluginImplementationOrStub(void* function, const std::string& key, const PluginRecord* plugin) {
  if (reinterpret_cast<uintptr_t>(function) != kPluginNone) return function;
  return UnresolvedImportEntry(key, PluginLibraryName(plugin));
}

}  // namespace kq
