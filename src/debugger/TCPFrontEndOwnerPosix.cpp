/*
 * Decides whether the program at the other end of a TCP connection may drive this process. Both
 * ends of the connection are read from the descriptor and brought into one address form, so that
 * they can be compared with the kernel's socket table. A peer on another host is accepted at once;
 * for one on this machine, the table is walked and the user of the matching sockets is compared
 * with the effective user here. Matching listeners take precedence over the connected socket.
 */
#include "debugger/TCPFrontEndOwnerPosix.h"

#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "debugger/TCPSocketTablePosix.h"

namespace kq {
namespace {

constexpr uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

// The address bytes stay in network order and the port is turned to host order, which is how the
// table entries hold them. Any other family gives false and leaves the result untouched.
bool AddressOf(const sockaddr* address, TCPTableAddress* result) {
  if (address->sa_family == AF_INET) {
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    std::memcpy(result->bytes, kMappedPrefix, sizeof kMappedPrefix);
    std::memcpy(result->bytes + 12, &ipv4->sin_addr, 4);
    result->port = ntohs(ipv4->sin_port);
    return true;
  }
  if (address->sa_family == AF_INET6) {
    const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(address);
    std::memcpy(result->bytes, &ipv6->sin6_addr, 16);
    result->port = ntohs(ipv6->sin6_port);
    return true;
  }
  return false;
}

bool SameHost(const TCPTableAddress& a, const TCPTableAddress& b) { return std::memcmp(a.bytes, b.bytes, 16) == 0; }

bool SameEnd(const TCPTableAddress& a, const TCPTableAddress& b) { return SameHost(a, b) && a.port == b.port; }

bool IsMapped(const TCPTableAddress& a) { return std::memcmp(a.bytes, kMappedPrefix, sizeof kMappedPrefix) == 0; }

bool IsWildcard(const TCPTableAddress& a) {
  static constexpr uint8_t kZero[16] = {};
  return std::memcmp(a.bytes, kZero, 16) == 0 || (IsMapped(a) && std::memcmp(a.bytes + 12, kZero, 4) == 0);
}

bool IsLoopback(const TCPTableAddress& a) {
  static constexpr uint8_t kIPv6Loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  return (IsMapped(a) && a.bytes[12] == 127) || std::memcmp(a.bytes, kIPv6Loopback, 16) == 0;
}

bool IsAddressOfThisMachine(const TCPTableAddress& address) {
  if (IsLoopback(address)) return true;
  ifaddrs* interfaces = nullptr;
  // Without the list, every address counts as this machine's: the owner must
  // then be found in the table.
  if (getifaddrs(&interfaces) != 0) return true;
  bool found = false;
  for (const ifaddrs* i = interfaces; i && !found; i = i->ifa_next) {
    TCPTableAddress own;
    // An interface can be listed without an address, hence the null test before AddressOf; entries
    // of other families are passed over.
    found = i->ifa_addr && AddressOf(i->ifa_addr, &own) && SameHost(own, address);
  }
  freeifaddrs(interfaces);
  return found;
}

// get is getsockname or getpeername, which share a signature. sockaddr_storage has room for either
// family.
bool EndOf(int descriptor, int (*get)(int, sockaddr*, socklen_t*), TCPTableAddress* end) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  return get(descriptor, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
         AddressOf(reinterpret_cast<sockaddr*>(&address), end);
}

}  // namespace

bool TCPFrontEndIsTrusted(int descriptor) {
  TCPTableAddress ours, theirs;
  if (!EndOf(descriptor, getsockname, &ours) || !EndOf(descriptor, getpeername, &theirs)) return false;
  if (!IsAddressOfThisMachine(theirs)) return true;
  // The listening sockets that may have taken the connection decide: the
  // front end's connected socket shows no owner of its own until accepted.
  // Once the listener is gone, the accepted socket tells.
  const uint32_t self = geteuid();
  // listenersOurs starts true because it is and-ed over all matching listeners: a single one of
  // another user is enough to refuse.
  bool listenerFound = false, listenersOurs = true;
  bool connectionFound = false, connectionOurs = false;
  ForEachTCPTableEntry([&](const TCPTableEntry& entry) {
    if (entry.state == kTCPStateListen && entry.local.port == theirs.port &&
        (SameHost(entry.local, theirs) || IsWildcard(entry.local))) {
      listenerFound = true;
      listenersOurs = listenersOurs && entry.uid == self;
    } else if (SameEnd(entry.local, theirs) && SameEnd(entry.remote, ours)) {
      // This is the front end's own entry, where the ends are swapped: its local address is our
      // peer and its remote address is ours.
      connectionFound = true;
      connectionOurs = entry.uid == self;
    }
  });
  if (listenerFound) return listenersOurs;
  return connectionFound && connectionOurs;
}

}  // namespace kq
