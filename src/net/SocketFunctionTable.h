// The one place through which every socket system call of the run-time goes,
// so that a call can be replaced for the whole layer. The address-info,
// numeric-address and interface-list entries may be nil on platforms that
// lack them; their users test them first.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace kq {

struct SocketFunctionTable {
  decltype(&::inet_addr) inet_addr;
  decltype(&::gethostbyname) gethostbyname;
  decltype(&::socket) socket;
  decltype(&::connect) connect;
  uint16_t (*htons)(uint16_t);
  uint16_t (*ntohs)(uint16_t);
  uint32_t (*htonl)(uint32_t);
  uint32_t (*ntohl)(uint32_t);
  decltype(&::bind) bind;
  decltype(&::listen) listen;
  decltype(&::getpeername) getpeername;
  decltype(&::inet_ntoa) inet_ntoa;
  decltype(&::select) select;
  decltype(&::close) close;
  decltype(&::fcntl) fcntl;
  decltype(&::send) send;
  decltype(&::recv) recv;
  decltype(&::accept) accept;
  decltype(&::recvfrom) recvfrom;
  decltype(&::sendto) sendto;
  decltype(&::getsockname) getsockname;
  decltype(&::getsockopt) getsockopt;
  decltype(&::setsockopt) setsockopt;
  decltype(&::ioctl) ioctl;
  decltype(&::unlink) unlink;
  decltype(&::getifaddrs) getifaddrs;
  decltype(&::freeifaddrs) freeifaddrs;
  decltype(&::getaddrinfo) getaddrinfo;
  decltype(&::freeaddrinfo) freeaddrinfo;
  decltype(&::inet_ntop) inet_ntop;
};

static_assert(sizeof(SocketFunctionTable) == 30 * sizeof(void*), "one pointer per socket call");

// Fills the table on the first call; true when it is ready.
bool SocketFunctionTableInit();
const SocketFunctionTable& SocketFunctions();
// The table itself, for a caller that replaces an entry (a test standing in
// for the resolver or the network).
SocketFunctionTable& SocketFunctionsToReplace();

}  // namespace kq
