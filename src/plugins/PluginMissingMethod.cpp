#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "kernel/loader/LoaderUnresolved.h"
#include "plugins/PluginDefinitions.h"
#include "plugins/PluginMissingMethod.h"

namespace kq {
namespace {

// The file name of the plug-in's library, as the dynamic loader knows it.
std::string LibraryName(const PluginRecord* plugin) {
  link_map* map = nullptr;
  if (!plugin || !plugin->library || dlinfo(plugin->library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) {
    return "plug-in";
  }
  const char* slash = std::strrchr(map->l_name, '/');
  return slash ? slash + 1 : map->l_name;
}

}  // namespace

void* PluginImplementationOrStub(void* function, const std::string& key, const PluginRecord* plugin) {
  if (reinterpret_cast<uintptr_t>(function) != kPluginNone) return function;
  return UnresolvedImportEntry(key, LibraryName(plugin));
}

}  // namespace kq
