#include "plugins/PluginExtractPosix.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/DataFile.h"
#include "files/TempFileShutDownTask.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";
const char kFolderName[] = "/.tmpAppData";
const char kPrivateFolderPattern[] = "/tmp/kqrt-plugins-XXXXXX";
const char kRunFolderPattern[] = "/XXXXXX";
const char kUniquePart[] = "XXXXXXX_";
constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;
// Another run may remove the empty shared folder between our making sure of
// it and making our own folder in it; it is made again so many times.
constexpr int kFolderAttempts = 20;

// What this process made, kept apart from the run-time's objects so that the
// handler that exit() runs may still read them; never freed.
struct CopyFolders {
  pid_t owner = 0;  // the process that chose the folders; 0 until then and once they are gone
  std::string shared;  // ".tmpAppData", when our folder lies in it
  std::string own;     // our folder; "" when the copies lie in "/tmp" itself
  std::string chosen;  // where the copies go, with a final "/"
  std::vector<std::string> copies;
};

CopyFolders& Folders() {
  static auto* folders = new CopyFolders;
  return *folders;
}

void DiscardAtExit() { PluginDiscardCopies(); }

// Held while the copies go: exit() from a plug-in's own thread may remove them
// while the main thread's shutdown does. A thread that finds it held already
// returns (a quit signal that interrupted the removal on the same thread);
// another thread waits, so that no caller goes on to end the process before
// the copies are gone.
pthread_mutex_t gDiscarding = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;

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

// Made by mkdtemp, so only we may write in it.
std::string MadeFolder(std::string pattern) {
  const char* made = mkdtemp(&pattern[0]);
  return made ? made : std::string();
}

// Our own folder inside the home folder's ".tmpAppData", made again when
// another run removed it as empty meanwhile; "" when there is none to be had.
std::string FolderInHome(const std::string& home, std::string* shared) {
  for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
    *shared = PluginHomeCopyFolder(home);
    if (shared->empty()) return std::string();
    const std::string own = MadeFolder(*shared + kRunFolderPattern);
    if (!own.empty() || errno != ENOENT) return own;
  }
  return std::string();
}

// "/tmp" itself is the last resort: its sticky bit keeps others from
// replacing our files. A child process that inherited the parent's choice
// makes its own.
const std::string& PluginTemporaryFolder() {
  CopyFolders& folders = Folders();
  if (folders.owner == getpid()) return folders.chosen;
  // quick_exit() serves the ends that must not wait for the static
  // destructors (the debugger ending the process from an application Thread).
  [[maybe_unused]] static const bool discardedAtExit =
      std::atexit(DiscardAtExit) == 0 && std::at_quick_exit(DiscardAtExit) == 0;
  folders = CopyFolders();
  folders.owner = getpid();
  const char* home = std::getenv("HOME");
  folders.own = FolderInHome(home ? home : "", &folders.shared);
  if (folders.own.empty()) {
    folders.shared.clear();
    folders.own = MadeFolder(kPrivateFolderPattern);
  }
  folders.chosen = (folders.own.empty() ? std::string("/tmp") : folders.own) + "/";
  return folders.chosen;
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

void RemoveOwnCopies() {
  CopyFolders& folders = Folders();
  if (folders.owner != getpid()) return;
  for (const std::string& copy : folders.copies) unlink(copy.c_str());
  folders.copies.clear();
  if (!folders.own.empty()) {
    FolderItemImpUnix own(folders.own.c_str());
    DeleteTemporaryItem(&own);
  }
  // Fails, as it should, while another run or the user keeps anything in it.
  if (!folders.shared.empty()) rmdir(folders.shared.c_str());
  folders.shared.clear();
  folders.owner = 0;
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
  Folders().copies.push_back(path);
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
  out->lockStream = LockCopy(descriptor);
  close(descriptor);
  return true;
}

void PluginDiscardCopies() {
  if (pthread_mutex_lock(&gDiscarding) != 0) return;
  RemoveOwnCopies();
  pthread_mutex_unlock(&gDiscarding);
}

}  // namespace kq
