#include "kernel/MutexLockFilePosix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace kq {
namespace {

// The files subsystem offers no temporary-items folder yet.
const char kTemporaryFolder[] = "/tmp";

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

TULOstring FreshFile(bool* created) {
  std::string pattern = std::string(kTemporaryFolder) + "/kqrt-mutex-XXXXXX";
  int fd = mkstemp(&pattern[0]);
  *created = fd >= 0;
  if (fd < 0) return nullptr;
  close(fd);
  return StringFromBytes(pattern.data(), static_cast<uint32_t>(pattern.size()), kEncodingUTF8);
}

// The lock counts only while the path still names the locked file: a holder
// may have deleted it, and then a new file takes its place.
bool StillNamesFile(int fd, const char* path) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && stat(path, &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

TULOstring MutexLockFileMake(TULOstring name, bool* created) {
  *created = false;
  if (StringLength(name) == 0) return FreshFile(created);
  std::string child = TextOf(name);
  if (!IsChildName(child)) return nullptr;
  std::string path = std::string(kTemporaryFolder) + "/" + child;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  *created = fd >= 0;
  if (fd >= 0) close(fd);
  return StringFromBytes(path.data(), static_cast<uint32_t>(path.size()), kEncodingUTF8);
}

FILE* MutexLockFileTryLock(TULOstring path) {
  const char* text = StringCStringConst(&path);
  FILE* stream = std::fopen(text, "ae");
  if (!stream) return nullptr;
  int fd = fileno(stream);
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamesFile(fd, text)) return stream;
  std::fclose(stream);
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
