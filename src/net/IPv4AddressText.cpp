/*
 * Prints the address's bytes in memory order, so network order needs no swapping.
 */
#include "net/IPv4AddressText.h"

#include <cstdio>

namespace kq {

TULOstring IPv4AddressToString(uint32_t address) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&address);
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
  return StringFromBytes(text, static_cast<uint32_t>(length), kEncodingASCII);
}

}  // namespace kq
