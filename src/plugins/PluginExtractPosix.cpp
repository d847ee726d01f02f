#include "plugins/PluginExtractPosix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "files/DataFile.h"
#include "files/TempFileShutDownTask.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";
const char kFolderName[] = "/.tmpAppData";
const char kPrivateFolderPattern[] = "/tmp/kqrt-plugins-XXXXXX";
const char kUniquePart[] = "XXXXXXX_";
constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;

TempFileShutDownTask* gFolderTask = nullptr;

// The copies are libraries about to be loaded: whoever may write in their
// folder may swap them. An existing folder is used only when it is ours, and
// then made ours alone if others may write in it.
bool MakePrivate(const std::string& path) {
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return false;
  struct stat64 status;
  bool isPrivate = fstat64(folder, &status) == 0 && status.st_uid == geteuid();
  if (isPrivate && ((status.st_mode & kWritableByOthers) || (status.st_mode & S_IRWXU) != S_IRWXU)) {
    isPrivate = fchmod(folder, S_IRWXU) == 0;
  }
  close(folder);
  return isPrivate;
}

// Made by mkdtemp, so only we may write in it. "/tmp" itself is the last
// resort: its sticky bit keeps others from replacing our files.
std::string PrivateTemporaryFolder() {
  std::string pattern = kPrivateFolderPattern;
  const char* made = mkdtemp(&pattern[0]);
  return made ? made : std::string();
}

// The folder is deleted at shutdown (when nothing is left in it).
std::string ChooseFolder() {
  const char* home = std::getenv("HOME");
  std::string path = PluginHomeCopyFolder(home ? home : "");
  if (path.empty()) path = PrivateTemporaryFolder();
  if (path.empty()) return "/tmp/";
  RegisterTemporaryItem(&gFolderTask, FolderItemImpUnix(path.c_str()));
  return path + "/";
}

const std::string& PluginTemporaryFolder() {
  static const std::string folder = ChooseFolder();
  return folder;
}

// Written and made executable through the descriptor that created the file,
// so no one can put other bytes in its place on the way. 0, or the error
// that kept a byte from being written (a full disk, a size limit).
int WriteLibrary(int descriptor, const PluginResource& resource) {
  const uint8_t* bytes = resource.bytes;
  size_t left = resource.size;
  while (left > 0) {
    const ssize_t written = write(descriptor, bytes, left);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    bytes += written;
    left -= static_cast<size_t>(written);
  }
  fchmod(descriptor, S_IRWXU);
  return 0;
}

// The lock keeps other runs from taking the copy for theirs; a file system
// without locks (a home folder without a lock manager) leaves the copy
// unlocked, which is a failed check, not a reason to stop.
DataFile* LockCopy(int descriptor) {
  const int lockDescriptor = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  std::unique_ptr<FilePointerDataFile> file(new FilePointerDataFile);
  if (lockDescriptor < 0 || !file->AdoptDescriptor(lockDescriptor)) {
    ReportFailure(kSourcePath, 0, "0");
    return nullptr;
  }
  return file.release();
}

}  // namespace

std::string PluginHomeCopyFolder(const std::string& home) {
  if (home.empty()) return std::string();
  const std::string path = home + kFolderName;
  return mkdir(path.c_str(), S_IRWXU) == 0 || MakePrivate(path) ? path : std::string();
}

FolderItemImpUnix* PluginTempFile(const std::string& libraryName, int* descriptor) {
  std::string path = PluginTemporaryFolder() + kUniquePart + libraryName;
  *descriptor = mkostemps(&path[0], static_cast<int>(libraryName.size() + 1), O_CLOEXEC);
  if (*descriptor < 0) {
    if (errno == EEXIST) std::puts("Could not generate a unique filename for plugin.");
    return nullptr;
  }
  return new FolderItemImpUnix(path.c_str());
}

bool PluginExtractLibrary(const PluginResource& resource, ExtractedPluginLibrary* out, std::string* error) {
  int descriptor = -1;
  std::unique_ptr<FolderItemImpUnix> item(PluginTempFile(resource.name, &descriptor));
  if (!item) {
    *error = "Failed to construct a temporary path.";
    return false;
  }
  out->path = item->PathText();
  if (const int failure = WriteLibrary(descriptor, resource)) {
    close(descriptor);
    unlink(out->path.c_str());
    *error = out->path + ": " + std::strerror(failure);
    return false;
  }
  out->descriptor = descriptor;
  out->loadPath = "/proc/self/fd/" + std::to_string(descriptor);
  out->lockStream = LockCopy(descriptor);
  // Loaded through its descriptor, the copy needs no name: without one it
  // cannot outlive the process, however the process ends (a plug-in that
  // exits in its entry or in its constructors runs no shutdown task).
  unlink(out->path.c_str());
  return true;
}

void PluginDiscardCopyFolder() { delete gFolderTask; }

}  // namespace kq
