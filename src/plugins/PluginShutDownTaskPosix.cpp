#include <dlfcn.h>

#include "plugins/PluginExtractPosix.h"
#include "plugins/PluginRecord.h"
#include "plugins/PluginShutDownTask.h"

namespace kq {

PluginShutDownTask::~PluginShutDownTask() {
  for (PluginRecord* plugin = PluginListHead(); plugin; plugin = plugin->next) {
    if (!plugin->library) continue;
    dlclose(plugin->library);
    plugin->library = nullptr;
  }
  PluginDiscardCopies();
}

}  // namespace kq
