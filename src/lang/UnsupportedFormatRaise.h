// UnsupportedFormatException with a message and error number 0, as the
// Bitwise module and the Blowfish class raise it.
#pragma once

namespace kq {

void RaiseUnsupportedFormatException(const char* message);

}  // namespace kq
