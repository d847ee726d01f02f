/*
 * Finds the running program's file through the /proc link, and falls back on argument 0 and a
 * folder search when that link cannot be read.
 */
#include "kernel/loader/ExecutablePathPosix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "kernel/platform/SymbolicLinkPosix.h"

namespace kq {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat status;
  // stat looks through links, so a link to a regular file passes. The type test is needed because
  // folders usually carry execute permission too.
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string SearchFolders(const std::string& name, const char* searchPath) {
  if (!searchPath) return "";
  for (const char* entry = searchPath;; ++entry) {
    const char* end = std::strchr(entry, ':');
    // For "/bin::/opt" the lengths are 4, 0 and 4, and the empty entry becomes ".".
    const size_t length = end ? size_t(end - entry) : std::strlen(entry);
    const std::string folder = length ? std::string(entry, length) : ".";
    const std::string candidate = folder + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    if (!end) return "";
    // This leaves entry on the colon, and the loop's increment steps past it.
    entry = end;
  }
}

}  // namespace

std::string FollowSymbolicLinks(std::string path) {
  // The step limit ends a cycle of links; the path reached by then is returned.
  for (int step = 0; step < kMaxSymbolicLinkSteps && IsSymbolicLink(path); ++step) {
    std::string target;
    if (!ReadLinkTarget(path, &target)) break;
    path = target;
  }
  return path;
}

std::string ExecutablePathFromArgument(const char* argument0, const char* searchPath) {
  const std::string name = argument0 ? argument0 : "";
  if (name.empty()) return "";
  return FollowSymbolicLinks(name.find('/') != std::string::npos ? name : SearchFolders(name, searchPath));
}

std::string ExecutablePath(const char* argument0) {
  std::string path;
  if (ReadLinkTarget("/proc/self/exe", &path)) return path;
  return ExecutablePathFromArgument(argument0, std::getenv("PATH"));
}

}  // namespace kq
