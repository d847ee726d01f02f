#include "net/StaleSocketFilePosix.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "net/SocketFunctionTable.h"

namespace kq {

namespace {

bool IsOwnSocket(const char* path, struct stat* status) {
  return lstat(path, status) == 0 && S_ISSOCK(status->st_mode) && status->st_uid == geteuid();
}

// Connecting without blocking: a listener whose backlog is full answers
// EAGAIN, which is alive too.
bool NobodyListens(const sockaddr_un& address, socklen_t size) {
  const SocketFunctionTable& calls = SocketFunctions();
  const int probe = calls.socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const bool refused = calls.connect(probe, reinterpret_cast<const sockaddr*>(&address), size) != 0 &&
                       errno == ECONNREFUSED;
  calls.close(probe);
  return refused;
}

}  // namespace

bool RemoveStaleSocketFile(const sockaddr_un& address, socklen_t size) {
  const char* path = address.sun_path;
  struct stat before;
  if (!IsOwnSocket(path, &before) || !NobodyListens(address, size)) return false;
  // The file must still be the one that refused, not one put in its place.
  struct stat now;
  if (!IsOwnSocket(path, &now) || now.st_dev != before.st_dev || now.st_ino != before.st_ino) return false;
  return SocketFunctions().unlink(path) == 0;
}

}  // namespace kq
