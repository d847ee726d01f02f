/*
 * Translates system error numbers into the codes that sockets report. The datagram table settles
 * its own exceptions first and hands the rest to the general one, so a change there reaches
 * datagram sockets too.
 */
#include "net/SocketErrors.h"

#include <cerrno>

#include "net/SocketCore.h"

namespace kq {

int32_t SocketErrorFromSystemError(int32_t systemError) {
  switch (systemError) {
    case EPERM:
    case EACCES:
      return kSocketErrorNotConnected;
    case ENOENT:
    case ENETUNREACH:
    case ENOTCONN:
    case ETIMEDOUT:
    case ECONNREFUSED:
      return kSocketErrorConnect;
    case ENOMEM:
    case ENFILE:
    case ENOBUFS:
      return kSocketErrorNoMemory;
    case EPIPE:
    case ENETRESET:
    case ECONNABORTED:
    case ECONNRESET:
      return kSocketErrorLost;
    case EADDRINUSE:
      return kSocketErrorAddressInUse;
    default:
      return systemError;
  }
}

int32_t UDPSocketErrorFromSystemError(int32_t systemError) {
  // ECONNRESET stays unchanged here but becomes 102 in the general table; EADDRNOTAVAIL becomes
  // 107 here but passes unchanged there.
  switch (systemError) {
    case EADDRNOTAVAIL:
      return kSocketErrorNotConnected;
    case ENOENT:
    case ENETRESET:
    case ECONNRESET:
      return systemError;
    default:
      return SocketErrorFromSystemError(systemError);
  }
}

bool IsWouldBlockError(int32_t systemError) {
  // EINPROGRESS and EALREADY come from a non-blocking connect that is still under way.
  return systemError == EAGAIN || systemError == EALREADY || systemError == EINPROGRESS;
}

}  // namespace kq
