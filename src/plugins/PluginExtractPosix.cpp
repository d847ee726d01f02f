#include "plugins/PluginExtractPosix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "files/DataFile.h"
#include "files/TempFileShutDownTask.h"
#include "kernel/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";
const char kFolderName[] = "/.tmpAppData";
const char kUniquePart[] = "XXXXXXX_";

TempFileShutDownTask* gFolderTask = nullptr;

bool IsFolder(const std::string& path) {
  struct stat64 status;
  return stat64(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Only the owner gets more rights: the files are libraries about to be loaded.
void AddOwnerPermissions(const std::string& path) {
  struct stat64 status;
  if (stat64(path.c_str(), &status) == 0) chmod(path.c_str(), (status.st_mode & 07777) | S_IRWXU);
}

// The home folder's child is deleted at shutdown (when nothing is left in it).
std::string ChooseFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) {
    const std::string path = std::string(home) + kFolderName;
    if (IsFolder(path) || mkdir(path.c_str(), S_IRWXU) == 0) {
      AddOwnerPermissions(path);
      RegisterTemporaryItem(&gFolderTask, FolderItemImpUnix(path.c_str()));
      return path + "/";
    }
  }
  return "/tmp/";
}

const std::string& PluginTemporaryFolder() {
  static const std::string folder = ChooseFolder();
  return folder;
}

void WriteLibrary(FolderItemImpUnix& item, const PluginResource& resource) {
  std::unique_ptr<DataFile> file(item.CreateFile("KQPl"));
  if (file) file->Write(resource.bytes, resource.size);
}

DataFile* LockedStream(FolderItemImpUnix& item) {
  DataFile* stream = item.OpenStream(true);
  if (!stream && item.LastError() == EWOULDBLOCK) ReportFailure(kSourcePath, 0, "0");
  return stream;
}

}  // namespace

FolderItemImpUnix* PluginTempFile(const std::string& libraryName) {
  std::string path = PluginTemporaryFolder() + kUniquePart + libraryName;
  const int descriptor = mkstemps(&path[0], static_cast<int>(libraryName.size() + 1));
  if (descriptor < 0) {
    if (errno == EEXIST) std::puts("Could not generate a unique filename for plugin.");
    return nullptr;
  }
  close(descriptor);
  return new FolderItemImpUnix(path.c_str());
}

bool PluginExtractLibrary(const PluginResource& resource, ExtractedPluginLibrary* out, std::string* error) {
  std::unique_ptr<FolderItemImpUnix> item(PluginTempFile(resource.name));
  if (!item) {
    *error = "Failed to construct a temporary path.";
    return false;
  }
  WriteLibrary(*item, resource);
  out->path = item->AbsolutePath();
  AddOwnerPermissions(out->path);
  out->lockStream = LockedStream(*item);
  return true;
}

}  // namespace kq
