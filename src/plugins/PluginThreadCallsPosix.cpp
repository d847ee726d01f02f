#include "plugins/PluginThreadCalls.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

#include "kernel/threads/ForeignThreadCalls.h"
#include "plugins/PluginRecord.h"

namespace kq {
namespace {

// The plug-in whose library holds the address, by its own name; "" when it
// is none of theirs. Only reads what loading wrote once.
std::string PluginNameAt(const void* address) {
  Dl_info info;
  if (!address || dladdr(address, &info) == 0) return std::string();
  for (const PluginRecord* plugin = PluginListHead(); plugin; plugin = plugin->next) {
    link_map* library = nullptr;
    if (plugin->library && dlinfo(plugin->library, RTLD_DI_LINKMAP, &library) == 0 && library &&
        info.dli_fname && std::strcmp(library->l_name, info.dli_fname) == 0) {
      return PluginLibraryName(plugin);
    }
  }
  return std::string();
}

}  // namespace

bool PluginCallIsOwn(const char* entry, const void* caller) {
  if (ThreadCallerHoldsProcessor()) return true;
  ThreadReportForeignCall(entry, PluginNameAt(caller).c_str());
  return false;
}

}  // namespace kq
