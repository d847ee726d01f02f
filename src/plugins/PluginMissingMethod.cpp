#include "kernel/loader/LoaderUnresolved.h"
#include "plugins/PluginDefinitions.h"
#include "plugins/PluginMissingMethod.h"

namespace kq {
namespace {

// The plug-in's library by its file name: the loader may know it only by the
// descriptor it was opened through.
std::string LibraryName(const PluginRecord* plugin) {
  if (!plugin || StringLength(plugin->libraryName) == 0) return "plug-in";
  return StringCStringConst(&plugin->libraryName);
}

}  // namespace

void* PluginImplementationOrStub(void* function, const std::string& key, const PluginRecord* plugin) {
  if (reinterpret_cast<uintptr_t>(function) != kPluginNone) return function;
  return UnresolvedImportEntry(key, LibraryName(plugin));
}

}  // namespace kq
