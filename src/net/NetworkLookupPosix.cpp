#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

#include "net/NetworkInterfaces.h"

namespace kq {

TULOstring NetworkLookupIPAddressImp(TULOstring hostName) {
  if (StringLength(hostName) == 0) return StringShare(hostName);
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(StringCStringConst(&hostName), nullptr, &hints, &found) != 0 || !found) {
    return StringShare(hostName);
  }
  char text[INET_ADDRSTRLEN] = {};
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  const bool written = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
  freeaddrinfo(found);
  if (!written) return StringShare(hostName);
  return StringFromBytes(text, static_cast<uint32_t>(std::strlen(text)), kEncodingASCII);
}

TULOstring NetworkLookupDNSAddressImp(TULOstring address) {
  sockaddr_in socketAddress{};
  socketAddress.sin_family = AF_INET;
  if (StringLength(address) == 0 || inet_pton(AF_INET, StringCStringConst(&address), &socketAddress.sin_addr) != 1) {
    return StringShare(address);
  }
  char host[NI_MAXHOST] = {};
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress, host, sizeof host,
                  nullptr, 0, NI_NAMEREQD) != 0) {
    return StringShare(address);
  }
  return StringFromBytes(host, static_cast<uint32_t>(std::strlen(host)), kEncodingASCII);
}

bool NetworkSafeToConnectImp(TULOstring) { return false; }

}  // namespace kq
