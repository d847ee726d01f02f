#include <cstring>

#include "net/NetworkInterfaces.h"
#include "net/SocketFunctionTable.h"

namespace kq {

namespace {

TULOstring AsciiText(const char* text) {
  return StringFromBytes(text, static_cast<uint32_t>(std::strlen(text)), kEncodingASCII);
}

// The table's address-info entries may be missing on other platforms; there
// the older resolver answers, IPv4 only.
TULOstring LookupWithoutAddressInfo(TULOstring hostName) {
  const SocketFunctionTable& calls = SocketFunctions();
  const hostent* entry = calls.gethostbyname(StringCStringConst(&hostName));
  if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list[0]) return StringShare(hostName);
  in_addr address;
  std::memcpy(&address, entry->h_addr_list[0], sizeof address);
  return AsciiText(calls.inet_ntoa(address));
}

// A text with a NUL inside would be looked up cut short there, and answered
// for another host: it names none, and its look-up fails.
bool HasNulInside(TULOstring text) {
  return std::memchr(StringCStringConst(&text), 0, StringLength(text)) != nullptr;
}

const void* AddressBytes(const addrinfo* result) {
  if (result->ai_family == AF_INET) return &reinterpret_cast<const sockaddr_in*>(result->ai_addr)->sin_addr;
  return &reinterpret_cast<const sockaddr_in6*>(result->ai_addr)->sin6_addr;
}

}  // namespace

// An IPv4 address wins; an IPv6 one is answered only when the host has none.
TULOstring NetworkLookupIPAddressImp(TULOstring hostName) {
  if (StringLength(hostName) == 0) return StringShare(hostName);
  if (HasNulInside(hostName)) return nullptr;
  const SocketFunctionTable& calls = SocketFunctions();
  if (!calls.getaddrinfo || !calls.freeaddrinfo || !calls.inet_ntop) return LookupWithoutAddressInfo(hostName);
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* results = nullptr;
  if (calls.getaddrinfo(StringCStringConst(&hostName), nullptr, &hints, &results) != 0) return nullptr;
  char text[INET6_ADDRSTRLEN] = {};
  for (const addrinfo* result = results; result; result = result->ai_next) {
    if (result->ai_family != AF_INET && result->ai_family != AF_INET6) continue;
    calls.inet_ntop(result->ai_family, AddressBytes(result), text, sizeof text);
    if (result->ai_family == AF_INET) break;
  }
  calls.freeaddrinfo(results);
  return text[0] ? AsciiText(text) : StringShare(hostName);
}

// A dotted address keeps its reverse look-up: the canonical-name query would
// only hand the number back.
TULOstring NetworkLookupDNSAddressImp(TULOstring address) {
  if (StringLength(address) == 0) return StringShare(address);
  if (HasNulInside(address)) return nullptr;
  sockaddr_in socketAddress{};
  socketAddress.sin_family = AF_INET;
  if (inet_pton(AF_INET, StringCStringConst(&address), &socketAddress.sin_addr) == 1) {
    char host[NI_MAXHOST] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress, host, sizeof host,
                    nullptr, 0, NI_NAMEREQD) != 0) {
      return StringShare(address);
    }
    return AsciiText(host);
  }
  const SocketFunctionTable& calls = SocketFunctions();
  if (!calls.getaddrinfo || !calls.freeaddrinfo) return StringShare(address);
  addrinfo hints{};
  hints.ai_flags = AI_PASSIVE | AI_CANONNAME;
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* results = nullptr;
  if (calls.getaddrinfo(StringCStringConst(&address), nullptr, &hints, &results) != 0) return nullptr;
  TULOstring name = nullptr;
  for (const addrinfo* result = results; result && !name; result = result->ai_next) {
    if (result->ai_canonname) name = AsciiText(result->ai_canonname);
  }
  calls.freeaddrinfo(results);
  return name ? name : StringShare(address);
}

bool NetworkSafeToConnectImp(TULOstring) { return false; }

}  // namespace kq
