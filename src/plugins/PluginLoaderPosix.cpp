#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "files/DataFile.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "plugins/PluginClassBuild.h"
#include "plugins/PluginExitOffMainThreadPosix.h"
#include "plugins/PluginExtractPosix.h"
#include "plugins/PluginLibraryPosix.h"
#include "plugins/PluginLoader.h"
#include "plugins/PluginResources.h"
#include "plugins/PluginShutDownTask.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";
const char kCannotContinue[] = "The application cannot continue because a needed file cannot be installed. ";

bool FileExists(const std::string& path) {
  struct stat64 status;
  return stat64(path.c_str(), &status) == 0;
}

// What a carried library may be loaded in place of: a folder (the
// application's own, for an empty name) or a FIFO is no library.
bool RegularFileExists(const std::string& path) {
  struct stat64 status;
  return stat64(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A copy that did not load goes with the others before the process ends.
bool LoadExtracted(const PluginResource& resource, bool* extracted, std::string* error) {
  ExtractedPluginLibrary copy;
  if (!PluginExtractLibrary(resource, &copy, error)) return false;
  *extracted = true;
  if (PluginLoadLibrary(copy.path, copy.lockStream, true, error)) return true;
  delete copy.lockStream;
  return false;
}

// False when the resource names a library that cannot be loaded.
bool LoadResource(const PluginResource& resource, bool* extracted, std::string* error) {
  switch (resource.kind) {
    case PluginResource::kExternal:
      return !FileExists(resource.path) || PluginLoadLibrary(resource.path, nullptr, false, error);
    case PluginResource::kEmbedded:
      if (RegularFileExists(resource.path)) return PluginLoadLibrary(resource.path, nullptr, false, error);
      return LoadExtracted(resource, extracted, error);
    case PluginResource::kDamaged:
      *error = "The plug-in resource is damaged.";
      return false;
    default:
      return true;
  }
}

}  // namespace

void PluginLoadAll() {
  const std::string applicationFolder = PluginApplicationFolder();
  std::string error;
  bool extracted = false;
  bool loaded = true;
  PluginEndExitsOffMainThreadAtOnce();
  PluginSetLoading(true);
  for (int32_t i = 0; loaded && i < ResourceManagerCount(); ++i) {
    loaded = LoadResource(PluginResourceOf(ResourceManagerEntryAt(i), applicationFolder), &extracted, &error);
  }
  PluginShutDownTask* unloader = extracted ? new PluginShutDownTask : nullptr;
  if (!loaded) {
    const std::string message = kCannotContinue + error + "\n";
    ReportFailure(kSourcePath, 0, "0", message.c_str());
    delete unloader;
    PluginDiscardCopies();
    std::exit(1);
  }
  PluginBuildAllClasses();
  PluginSetLoading(false);
}

}  // namespace kq
