#include "net/SocketFunctionTable.h"

namespace kq {

namespace {

SocketFunctionTable gTable{};
bool gFillAttempted = false;
bool gTableReady = false;

// The byte-order helpers may be macros, so each gets a function of its own.
uint16_t HostToNetwork16(uint16_t value) { return htons(value); }
uint16_t NetworkToHost16(uint16_t value) { return ntohs(value); }
uint32_t HostToNetwork32(uint32_t value) { return htonl(value); }
uint32_t NetworkToHost32(uint32_t value) { return ntohl(value); }

void Fill(SocketFunctionTable& table) {
  table = SocketFunctionTable{&::inet_addr,    &::gethostbyname, &::socket,      &::connect,     &HostToNetwork16,
                              &NetworkToHost16, &HostToNetwork32, &NetworkToHost32, &::bind,     &::listen,
                              &::getpeername,  &::inet_ntoa,     &::select,      &::close,       &::fcntl,
                              &::send,         &::recv,          &::accept,      &::recvfrom,    &::sendto,
                              &::getsockname,  &::getsockopt,    &::setsockopt,  &::ioctl,       &::unlink,
                              &::getifaddrs,   &::freeifaddrs,   &::getaddrinfo, &::freeaddrinfo, &::inet_ntop};
}

}  // namespace

bool SocketFunctionTableInit() {
  if (!gFillAttempted) {
    gFillAttempted = true;
    Fill(gTable);
    gTableReady = true;
  }
  return gTableReady;
}

// Filled on first use: the look-ups and interface questions may come before
// any socket starts the layer.
const SocketFunctionTable& SocketFunctions() {
  if (!gFillAttempted) SocketFunctionTableInit();
  return gTable;
}

SocketFunctionTable& SocketFunctionsToReplace() {
  SocketFunctionTableInit();
  return gTable;
}

}  // namespace kq
