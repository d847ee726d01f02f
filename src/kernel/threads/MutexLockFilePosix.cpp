#include "kernel/threads/MutexLockFilePosix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/registration/FolderItemPoint.h"

namespace kq {
namespace {

// The temporary-items folder of the files subsystem; "/tmp" before it is installed.
std::string TemporaryFolder() {
  TULOstring path = gFolderItems->temporaryItemsPath();
  std::string text = StringLength(path) > 0 ? std::string(StringCStringConst(&path), StringLength(path)) : "/tmp";
  StringRelease(path);
  return text;
}

std::string TextOf(TULOstring s) {
  TULOstring utf8 = StringToUTF8(s);
  std::string text(StringCStringConst(&utf8), StringLength(utf8));
  StringRelease(utf8);
  return text;
}

// A child name may not leave the folder or name the folder itself.
bool IsChildName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

TULOstring FreshFile() {
  std::string pattern = TemporaryFolder() + "/kqrt-mutex-XXXXXX";
  int fd = mkstemp(&pattern[0]);
  if (fd < 0) return nullptr;
  close(fd);
  return StringFromBytes(pattern.data(), static_cast<uint32_t>(pattern.size()), kEncodingUTF8);
}

// flock needs no write access, so a file another user made for the same
// name can be shared. A symbolic link or anything but a plain file is
// refused, and opening never waits (a FIFO would). A file that exists is
// opened without O_CREAT: sticky folders may refuse O_CREAT on another
// user's file.
int OpenLockFile(const char* path) {
  const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = open(path, flags);
  if (fd < 0 && errno == ENOENT) {
    // Readable by all, whatever the umask: other users' processes lock it too.
    fd = open(path, flags | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) fchmod(fd, 0644);
    if (fd < 0 && errno == EEXIST) fd = open(path, flags);
  }
  if (fd < 0) return -1;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// The lock counts only while the path still names the locked file: a holder
// may have deleted it, and then a new file takes its place.
bool StillNamesFile(int fd, const char* path) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && stat(path, &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

TULOstring MutexLockFileMake(TULOstring name) {
  if (StringLength(name) == 0) return FreshFile();
  std::string child = TextOf(name);
  if (!IsChildName(child)) return nullptr;
  std::string path = TemporaryFolder() + "/" + child;
  int fd = OpenLockFile(path.c_str());
  if (fd >= 0) {
    close(fd);
  } else {
    std::fprintf(stderr, "The Mutex lock file %s cannot be opened (%s): the Mutex stays locked.\n", path.c_str(),
                 std::strerror(errno));
  }
  return StringFromBytes(path.data(), static_cast<uint32_t>(path.size()), kEncodingUTF8);
}

FILE* MutexLockFileTryLock(TULOstring path) {
  const char* text = StringCStringConst(&path);
  int fd = OpenLockFile(text);
  if (fd < 0) return nullptr;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamesFile(fd, text)) {
    if (FILE* stream = fdopen(fd, "r")) return stream;
  }
  close(fd);
  return nullptr;
}

// Unlocked explicitly: a child made by fork shares the open file and would
// otherwise keep the lock after we close it.
void MutexLockFileUnlock(FILE* stream) {
  flock(fileno(stream), LOCK_UN);
  std::fclose(stream);
}

void MutexLockFileDelete(TULOstring path, FILE* heldStream) {
  FILE* stream = heldStream ? heldStream : MutexLockFileTryLock(path);
  if (!stream) return;
  unlink(StringCStringConst(&path));
  MutexLockFileUnlock(stream);
}

}  // namespace kq
