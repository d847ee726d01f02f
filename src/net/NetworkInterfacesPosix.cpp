/*
 * Answers questions about network interfaces by walking the system's address list afresh on each
 * call, so an index can mean another interface once the list changes. The count and the look-ups
 * share one filter, which keeps their numbering in step. The list has an entry per address, so an
 * interface with two IPv4 addresses takes two numbers. Hardware addresses are not read from that
 * list but asked for by interface name.
 */
#include "net/NetworkInterfaces.h"

#include <net/if.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstring>

#include "net/SocketFunctionTable.h"

namespace kq {
namespace {

// Takes a null address or one of another family and answers 0, so callers can pass a netmask or
// broadcast pointer unchecked.
uint32_t IPv4Of(const sockaddr* address) {
  if (!address || address->sa_family != AF_INET) return 0;
  return reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr;
}

// Only the one loopback address is left out, not every loopback interface:
// an interface given another address of its own still counts.
bool IsCountedInterface(const ifaddrs* entry) {
  // An entry may have no address, so that is tested first. INADDR_LOOPBACK is in host order and is
  // converted to match; the parentheses keep a macro named htonl from expanding.
  return entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET &&
         IPv4Of(entry->ifa_addr) != (SocketFunctions().htonl)(INADDR_LOOPBACK);
}

// Calls visit with the index-th counted interface (index -1 is the first), or
// with nil when there is none or the list cannot be had.
template <typename Visit>
auto WithInterface(int32_t index, Visit visit) {
  const SocketFunctionTable& calls = SocketFunctions();
  ifaddrs* list = nullptr;
  if (!calls.getifaddrs || !calls.freeifaddrs || calls.getifaddrs(&list) != 0) list = nullptr;
  if (index == -1) index = 0;
  const ifaddrs* found = nullptr;
  int32_t position = 0;
  for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    if (IsCountedInterface(entry) && position++ == index) found = entry;
  }
  // Must run before the list is freed, as found points into it; visit should therefore return a
  // value, not a pointer into the entry.
  auto result = visit(found);
  if (list) calls.freeifaddrs(list);
  return result;
}

std::string HardwareAddressText(const unsigned char* bytes) {
  // Six pairs of digits, five colons and the NUL make 18.
  char text[18];
  std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2], bytes[3],
                bytes[4], bytes[5]);
  return text;
}

std::string HardwareAddressOf(const char* interfaceName) {
  const SocketFunctionTable& calls = SocketFunctions();
  // The socket is never connected; it only gives the ioctl a descriptor to work on.
  const int s = calls.socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return std::string();
  ifreq request{};
  // The request starts zeroed and the last byte is left alone, so even a cut name ends in a NUL.
  std::strncpy(request.ifr_name, interfaceName, IFNAMSIZ - 1);
  const bool known = calls.ioctl(s, SIOCGIFHWADDR, &request) == 0;
  calls.close(s);
  if (!known) return std::string();
  return HardwareAddressText(reinterpret_cast<const unsigned char*>(request.ifr_hwaddr.sa_data));
}

}  // namespace

int32_t GetNetworkInterfaceCount() {
  const SocketFunctionTable& calls = SocketFunctions();
  ifaddrs* list = nullptr;
  if (!calls.getifaddrs || !calls.freeifaddrs || calls.getifaddrs(&list) != 0) return 0;
  int32_t count = 0;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (IsCountedInterface(entry)) ++count;
  }
  calls.freeifaddrs(list);
  return count;
}

std::string GetNetworkInterfaceMACAddress(int32_t index) {
  return WithInterface(index, [](const ifaddrs* entry) {
    return entry && entry->ifa_name ? HardwareAddressOf(entry->ifa_name) : std::string();
  });
}

uint32_t GetNetworkInterfaceIPAddress(int32_t index) {
  return WithInterface(index, [](const ifaddrs* entry) { return entry ? IPv4Of(entry->ifa_addr) : 0u; });
}

uint32_t GetNetworkInterfaceSubnetMask(int32_t index) {
  return WithInterface(index, [](const ifaddrs* entry) { return entry ? IPv4Of(entry->ifa_netmask) : 0u; });
}

uint32_t GetNetworkInterfaceBroadcastAddress(int32_t index) {
  // The broadcast address shares its storage with a point-to-point peer's address, so the flag
  // decides whether it may be read as one.
  return WithInterface(index, [](const ifaddrs* entry) {
    return entry && (entry->ifa_flags & IFF_BROADCAST) ? IPv4Of(entry->ifa_broadaddr) : 0u;
  });
}

}  // namespace kq
