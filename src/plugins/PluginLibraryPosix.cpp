#include "plugins/PluginLibraryPosix.h"

#include <dlfcn.h>

#include <cstdlib>

#include "kernel/loader/RelocEntry.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "plugins/PluginRecord.h"

namespace kq {
namespace {

using PluginMainFunction = void (*)(void* (*resolver)(const char* name));

// The message names the library by its path, also when the loader opened it
// through another name.
std::string LoaderMessage(const std::string& openedAs = std::string(), const std::string& path = std::string()) {
  const char* message = dlerror();
  std::string text = message ? message : "";
  if (!openedAs.empty() && text.compare(0, openedAs.size(), openedAs) == 0) text.replace(0, openedAs.size(), path);
  return text;
}

}  // namespace

void* PluginResolveRuntimeFunction(const char* name) {
  TULOstring key = StringFromLiteral(name);
  RelocEntry* entry = RelocEntryLookup(key);
  StringRelease(key);
  return entry ? entry->code : nullptr;
}

bool PluginLoadLibrary(const std::string& path, DataFile* lockStream, bool isTemporary, std::string* error,
                       const std::string& openPath) {
  void* library = dlopen((openPath.empty() ? path : openPath).c_str(), RTLD_LAZY);
  if (!library) {
    *error = LoaderMessage(openPath, path);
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
