/*
 * Turns host names, ports, interface choices and file paths into socket addresses, and reads a
 * bound port back. The network calls go through the table that SocketFunctions returns. Functions
 * with an out-parameter write it only when they succeed, so callers must look at the result first.
 */
#include "net/SocketAddressPosix.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "net/NetworkInterfaces.h"
#include "net/SocketFunctionTable.h"
#include "net/SocketOwnerEvents.h"

namespace kq {

bool ResolveIPv4Address(const char* host, uint32_t* address) {
  const SocketFunctionTable& calls = SocketFunctions();
  const in_addr_t numeric = calls.inet_addr(host);
  if (numeric != INADDR_NONE) {
    *address = numeric;
    return true;
  }
  const hostent* entry = calls.gethostbyname(host);
  // Only the first address of the entry is used, and only if it is IPv4, since four bytes are
  // copied.
  if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list || !entry->h_addr_list[0]) return false;
  std::memcpy(address, entry->h_addr_list[0], sizeof *address);
  return true;
}

bool IPv4SocketAddress(uint32_t address, uint32_t port, sockaddr_in* socketAddress) {
  if (port > UINT16_MAX) return false;
  *socketAddress = sockaddr_in{};
  socketAddress->sin_family = AF_INET;
  // The parentheses keep a macro named htons from expanding in place of the table's member.
  socketAddress->sin_port = (SocketFunctions().htons)(static_cast<uint16_t>(port));
  socketAddress->sin_addr.s_addr = address;
  return true;
}

uint32_t OwnerInterfaceAddress(RuntimeObjectHeader* owner) {
  int32_t index;
  if (!owner || !SocketOwners().chosenInterface(owner, &index)) return INADDR_ANY;
  return GetNetworkInterfaceIPAddress(index);
}

int32_t LocalPortOf(int32_t descriptor) {
  if (descriptor < 0) return -1;
  sockaddr_in local;
  socklen_t size = sizeof local;
  if (SocketFunctions().getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &size) != 0) return -1;
  return (SocketFunctions().ntohs)(local.sin_port);
}

int32_t LocalDomainAddress(const uint8_t* path, uint32_t length, sockaddr_un* address, socklen_t* size) {
  // The limit leaves room for the final zero: where sun_path has 108 bytes, the longest path is
  // 107.
  if (length >= sizeof address->sun_path) return ENAMETOOLONG;
  // A path cut at a NUL would bind another file, and one that starts with a
  // NUL an abstract name that any process may reach, without permissions.
  if (std::memchr(path, 0, length)) return ENOENT;
  *address = sockaddr_un{};
  address->sun_family = AF_UNIX;
  // The zeroed structure already supplies the final zero, which the size below does not count.
  std::memcpy(address->sun_path, path, length);
  *size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length);
  return 0;
}

}  // namespace kq
