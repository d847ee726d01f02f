// The dotted text of an IPv4 address.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// address in network byte order, as a socket address holds it; a new
// reference to ASCII text such as "127.0.0.1".
TULOstring IPv4AddressToString(uint32_t address);

}  // namespace kq
