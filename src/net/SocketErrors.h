// How system error numbers become the socket error codes that applications see.
#pragma once

#include <cstdint>

namespace kq {

// The socket error code for a system error number; numbers without a code of
// their own pass unchanged.
int32_t SocketErrorFromSystemError(int32_t systemError);

// The datagram socket's own table: a reset or a missing file means nothing
// to a datagram, an address not on this machine is a permission matter.
int32_t UDPSocketErrorFromSystemError(int32_t systemError);

// True for the errors that only say "not yet": the call would have blocked.
bool IsWouldBlockError(int32_t systemError);

}  // namespace kq
