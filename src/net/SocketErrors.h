// How system error numbers become the socket error codes that applications see.
#pragma once

#include <cstdint>

namespace kq {

// The socket error code for a system error number; numbers without a code of
// their own pass unchanged.
int32_t SocketErrorFromSystemError(int32_t systemError);

// True for the errors that only say "not yet": the call would have blocked.
bool IsWouldBlockError(int32_t systemError);

}  // namespace kq
