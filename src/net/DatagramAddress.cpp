/*
 * Works out the host and port a datagram goes to and gives the host as C text, with the port taken
 * from the datagram, the address text or the socket, in that order.
 */
#include "net/DatagramAddress.h"

#include "lang/NumberText.h"

namespace kq {

namespace {

int32_t ValOf(const std::string& digits) {
  TULOstring text = StringFromBytes(digits.data(), static_cast<uint32_t>(digits.size()), kEncodingASCII);
  const double value = StringVal(text);
  // A NaN fails both comparisons and so gives 0 too, never reaching the cast.
  StringRelease(text);
  // Val's reading truncated toward zero, kept to a port's range of numbers.
  if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
  return static_cast<int32_t>(value);
}

}  // namespace

DatagramDestination DatagramDestinationOf(const std::string& address, int32_t datagramPort, int32_t socketPort) {
  if (datagramPort != 0) return {address, datagramPort};
  const size_t colon = address.find(':');
  // With port 0 and socket port 9, "a:70x" gives host a and port 70, while "a:b:70" stays whole
  // and gets 9.
  if (colon == std::string::npos || address.find(':', colon + 1) != std::string::npos) return {address, socketPort};
  return {address.substr(0, colon), ValOf(address.substr(colon + 1))};
}

char* DatagramHostText(std::string& host) { return host.find('\0') == std::string::npos ? host.data() : nullptr; }

}  // namespace kq
