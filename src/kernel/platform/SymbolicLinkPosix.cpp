/*
 * Looks at a link itself and resolves a single step, leaving it to callers to follow a chain.
 */
#include "kernel/platform/SymbolicLinkPosix.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kq {

bool IsSymbolicLink(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool ReadLinkTarget(const std::string& link, std::string* target) {
  char buffer[PATH_MAX];
  const ssize_t length = readlink(link.c_str(), buffer, sizeof buffer);
  if (length <= 0 || static_cast<size_t>(length) == sizeof buffer) return false;  // failed or cut short
  target->assign(buffer, static_cast<size_t>(length));
  const size_t slash = link.rfind('/');
  // Link "/usr/lib/a.so" with target "b.so" gives "/usr/lib/b.so"; a link named without a folder
  // leaves its target as read.
  if ((*target)[0] != '/' && slash != std::string::npos) target->insert(0, link, 0, slash + 1);
  return true;
}

}  // namespace kq
