#include "plugins/PluginLibraryPosix.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "kernel/loader/RelocEntry.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "plugins/PluginLibraryExtentPosix.h"
#include "plugins/PluginRecord.h"
#include "plugins/PluginWithdrawal.h"

namespace kq {
namespace {

using PluginMainFunction = void (*)(void* (*resolver)(const char* name));

// The plug-in's path, then the loader's own message. The loader names the
// file it could not use, which for a library the plug-in needs is that
// library alone; a message that already begins with the plug-in's path is
// not given it twice.
std::string LoaderMessage(const std::string& path) {
  const char* message = dlerror();
  const std::string cause = message ? message : "";
  const std::string plugin = path + ": ";
  return cause.compare(0, plugin.size(), plugin) == 0 ? cause : plugin + cause;
}

// Only a regular file is a library: a FIFO would block the loader's open and
// a folder ends in a message about reading it. Opened without blocking for
// the check; a file that cannot be opened here is left to the loader, which
// says why. "" when the file may go to the loader.
std::string RefusalOf(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::string();
  struct stat64 status;
  std::string refusal;
  if (fstat64(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    refusal = path + ": not a regular file";
  } else if (!PluginLibrarySegmentsFit(descriptor)) {
    refusal = path + ": file too short";
  }
  close(descriptor);
  return refusal;
}

// An extracted copy's file is named by a unique part without "_", then "_"
// and the library's own name, which is what messages give.
TULOstring LibraryNameOf(const std::string& path, bool isTemporary) {
  std::string name = path.substr(path.rfind('/') + 1);
  if (isTemporary && name.find('_') != std::string::npos) name.erase(0, name.find('_') + 1);
  return StringFromBytes(name.data(), static_cast<uint32_t>(name.size()), kEncodingUTF8);
}

}  // namespace

void* PluginResolveRuntimeFunction(const char* name) {
  TULOstring key = StringFromLiteral(name);
  RelocEntry* entry = RelocEntryLookup(key);
  StringRelease(key);
  return entry ? entry->code : nullptr;
}

bool PluginLoadLibrary(const std::string& path, DataFile* lockStream, bool isTemporary, std::string* error) {
  const std::string refusal = RefusalOf(path);
  if (!refusal.empty()) {
    *error = refusal;
    return false;
  }
  void* library = dlopen(path.c_str(), RTLD_LAZY);
  if (!library) {
    *error = LoaderMessage(path);
    return false;
  }
  dlerror();
  auto pluginMain = reinterpret_cast<PluginMainFunction>(dlsym(library, "TULOPluginMain"));
  if (!pluginMain) {
    *error = LoaderMessage(path);
    return false;
  }
  PluginRecord* plugin = PluginRecordNew();
  PluginSetCurrent(plugin);
  plugin->library = library;
  plugin->libraryName = LibraryNameOf(path, isTemporary);
  plugin->lockStream = lockStream;
  if (isTemporary) plugin->temporaryPath = StringFromBytes(path.data(), static_cast<uint32_t>(path.size()), kEncodingUTF8);
  setenv("KQPLUGINPATH", path.c_str(), 1);
  pluginMain(PluginResolveRuntimeFunction);
  unsetenv("KQPLUGINPATH");
  if (plugin->refused) PluginWithdraw(plugin);
  PluginSetCurrent(nullptr);
  return true;
}

}  // namespace kq
