#include "plugins/PluginLibraryPosix.h"

#include <dlfcn.h>

#include <cstdlib>

#include "kernel/RelocEntry.h"
#include "kernel/TextEncodingCodes.h"
#include "plugins/PluginRecord.h"

namespace kq {
namespace {

using PluginMainFunction = void (*)(void* (*resolver)(const char* name));

std::string LoaderMessage() {
  const char* message = dlerror();
  return message ? message : "";
}

}  // namespace

void* PluginResolveRuntimeFunction(const char* name) {
  TULOstring key = StringFromLiteral(name);
  RelocEntry* entry = RelocEntryLookup(key);
  StringRelease(key);
  return entry ? entry->code : nullptr;
}

bool PluginLoadLibrary(const std::string& path, DataFile* lockStream, bool isTemporary, std::string* error) {
  void* library = dlopen(path.c_str(), RTLD_LAZY);
  if (!library) {
    *error = LoaderMessage();
    return false;
  }
  dlerror();
  auto pluginMain = reinterpret_cast<PluginMainFunction>(dlsym(library, "TULOPluginMain"));
  if (!pluginMain) {
    *error = LoaderMessage();
    return false;
  }
  PluginRecord* plugin = PluginRecordNew();
  PluginSetCurrent(plugin);
  plugin->library = library;
  plugin->lockStream = lockStream;
  if (isTemporary) plugin->temporaryPath = StringFromBytes(path.data(), static_cast<uint32_t>(path.size()), kEncodingUTF8);
  setenv("KQPLUGINPATH", path.c_str(), 1);
  pluginMain(PluginResolveRuntimeFunction);
  unsetenv("KQPLUGINPATH");
  PluginSetCurrent(nullptr);
  return true;
}

}  // namespace kq
