// Where a Datagram goes: its Address text may carry the port after a colon.
#pragma once

#include <cstdint>
#include <string>

namespace kq {

struct DatagramDestination {
  std::string host;
  int32_t port;
};

// A Datagram with a Port of its own (not 0) goes to that port with its whole
// Address as the host. Otherwise an Address of exactly two fields split at
// ":" names the host before the colon and the port that the text after it
// begins with (as Val reads it); any other Address goes to the socket's port.
DatagramDestination DatagramDestinationOf(const std::string& address, int32_t datagramPort, int32_t socketPort);

// The host as the NUL-terminated text a datagram record carries; nil for a
// host with a NUL inside, which would otherwise be read cut short there and
// reach another host. The socket refuses a record without a host text.
char* DatagramHostText(std::string& host);

}  // namespace kq
