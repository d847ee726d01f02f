// The socket addresses of hosts and local-domain paths.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdint>

namespace kq {

// The IPv4 address (network order) of a dotted text or a host name; false
// when neither reading finds one.
bool ResolveIPv4Address(const char* host, uint32_t* address);

sockaddr_in IPv4SocketAddress(uint32_t address, uint32_t port);

// 0, or ENAMETOOLONG for a path that does not fit the address with its
// terminating zero.
int32_t LocalDomainAddress(const uint8_t* path, uint32_t length, sockaddr_un* address, socklen_t* size);

}  // namespace kq
