// The socket addresses of hosts and local-domain paths.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// The IPv4 address (network order) of a dotted text or a host name; false
// when neither reading finds one.
bool ResolveIPv4Address(const char* host, uint32_t* address);

// The socket address of an IPv4 address (network order) and a port; false,
// with nothing written, for a port outside 0-65535, which the 16-bit field
// would otherwise wrap onto another port.
bool IPv4SocketAddress(uint32_t address, uint32_t port, sockaddr_in* socketAddress);

// The IPv4 address of the interface the socket's owner chose, or
// INADDR_ANY when it chose none.
uint32_t OwnerInterfaceAddress(RuntimeObjectHeader* owner);

// The local port of a bound descriptor; -1 when it has none.
int32_t LocalPortOf(int32_t descriptor);

// 0, ENAMETOOLONG for a path that does not fit the address with its
// terminating zero, or ENOENT for a path with a NUL anywhere.
int32_t LocalDomainAddress(const uint8_t* path, uint32_t length, sockaddr_un* address, socklen_t* size);

}  // namespace kq
