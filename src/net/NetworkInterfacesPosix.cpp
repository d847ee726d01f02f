#include "net/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace kq {
namespace {

bool IsCountedInterface(const ifaddrs* entry) {
  return entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET && !(entry->ifa_flags & IFF_LOOPBACK);
}

// Calls visit with the index-th counted interface, or with nil when there is none.
template <typename Visit>
auto WithInterface(int32_t index, Visit visit) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) list = nullptr;
  const ifaddrs* found = nullptr;
  int32_t position = 0;
  for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    if (IsCountedInterface(entry) && position++ == index) found = entry;
  }
  auto result = visit(found);
  if (list) freeifaddrs(list);
  return result;
}

uint32_t IPv4Of(const sockaddr* address) {
  if (!address || address->sa_family != AF_INET) return 0;
  return reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr;
}

std::string HardwareAddressText(const unsigned char* bytes) {
  char text[18];
  std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2], bytes[3],
                bytes[4], bytes[5]);
  return text;
}

std::string HardwareAddressOf(const char* interfaceName) {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) return std::string();
  ifreq request{};
  std::strncpy(request.ifr_name, interfaceName, IFNAMSIZ - 1);
  const bool known = ioctl(s, SIOCGIFHWADDR, &request) == 0;
  close(s);
  if (!known) return std::string();
  return HardwareAddressText(reinterpret_cast<const unsigned char*>(request.ifr_hwaddr.sa_data));
}

}  // namespace

int32_t GetNetworkInterfaceCount() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return 0;
  int32_t count = 0;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (IsCountedInterface(entry)) ++count;
  }
  freeifaddrs(list);
  return count;
}

std::string GetNetworkInterfaceMACAddress(int32_t index) {
  return WithInterface(index, [](const ifaddrs* entry) {
    return entry ? HardwareAddressOf(entry->ifa_name) : std::string();
  });
}

uint32_t GetNetworkInterfaceIPAddress(int32_t index) {
  return WithInterface(index, [](const ifaddrs* entry) { return entry ? IPv4Of(entry->ifa_addr) : 0u; });
}

uint32_t GetNetworkInterfaceSubnetMask(int32_t index) {
  return WithInterface(index, [](const ifaddrs* entry) { return entry ? IPv4Of(entry->ifa_netmask) : 0u; });
}

}  // namespace kq
