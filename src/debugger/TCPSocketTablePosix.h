// The kernel's table of TCP sockets ("/proc/net/tcp" and "/proc/net/tcp6"),
// read to learn which user owns the socket at the other end of a loopback
// connection.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace kq {

// An IPv6 address; IPv4 addresses are held IPv4-mapped (::ffff:a.b.c.d).
struct TCPTableAddress {
  uint8_t bytes[16];
  uint16_t port;
};

struct TCPTableEntry {
  TCPTableAddress local;
  TCPTableAddress remote;
  uint8_t state;
  uint32_t uid;
};

constexpr uint8_t kTCPStateListen = 0x0A;

// One line of the table; ipv6 tells which of the two files it comes from.
// False for the heading and for any line that does not have the table's
// exact shape.
bool ParseTCPTableLine(std::string_view line, bool ipv6, TCPTableEntry* entry);

// Calls visit with every entry of both tables, IPv4 first. Lines are read
// one at a time; a line longer than any the kernel writes is skipped, and
// reading stops after a bounded number of lines. A table that cannot be read
// gives no entries.
void ForEachTCPTableEntry(const std::function<void(const TCPTableEntry&)>& visit);

}  // namespace kq
