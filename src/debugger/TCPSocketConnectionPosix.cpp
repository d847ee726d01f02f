#include "debugger/TCPSocketConnectionPosix.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace kq {
namespace {

// The first address of the host that a connect can be started on.
int StartConnectTo(const addrinfo* candidates) {
  for (const addrinfo* a = candidates; a; a = a->ai_next) {
    int descriptor = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (descriptor < 0) continue;
    if (connect(descriptor, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) return descriptor;
    int error = errno;
    close(descriptor);
    errno = error;
  }
  return -1;
}

}  // namespace

int TCPSocketConnection::StartConnect() {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* candidates = nullptr;
  if (getaddrinfo(mHost.c_str(), std::to_string(mPort).c_str(), &hints, &candidates) != 0) {
    errno = EHOSTUNREACH;
    return -1;
  }
  errno = ECONNREFUSED;
  int descriptor = StartConnectTo(candidates);
  freeaddrinfo(candidates);
  return descriptor;
}

}  // namespace kq
