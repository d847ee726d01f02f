/*
 * Checks the reader of the kernel's TCP socket tables from two sides. Fixed text lines go through
 * ParseTCPTableLine, which must either refuse a line or fill an entry whose addresses, ports,
 * state and owner match the case. Then ForEachTCPTableEntry walks the running machine's tables and
 * must come upon a socket that the test has just opened. Both tests compare addresses as IPv6
 * text, so an IPv4 address appears in its mapped form.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "debugger/TCPSocketTablePosix.h"

namespace kq {
namespace {

// One table line and the verdict on it. The fields after parsed have defaults because they are
// compared only for lines that parse; a refused line leaves them out.
struct TableLineCase {
  const char* name;
  bool ipv6;
  std::string line;
  bool parsed;
  const char* local = "";  // address text, IPv4-mapped for IPv4 lines
  uint16_t localPort = 0;
  const char* remote = "";
  uint16_t remotePort = 0;
  uint8_t state = 0;
  uint32_t uid = 0;
};

std::string AddressText(const TCPTableAddress& address) {
  char text[INET6_ADDRSTRLEN];
  return inet_ntop(AF_INET6, address.bytes, text, sizeof text) ? text : "";
}

// The kernel prints each address word as the number it holds in memory, so
// these lines are written for a little-endian machine, as i386 is.
TEST(TCPSocketTableTest, LinesOfBothTables) {
  // What follows the state column, with 1000 as the owner. It starts with a blank so that it can
  // be joined straight to the state; the owner cases spell out their own ending instead.
  const std::string tail = " 00000000:00000000 00:00000000 00000000  1000        0 3205 1 00000000f7aacbca 100 0 0 10 0";
  const std::vector<TableLineCase> cases = {
      {"listener", false, "   0: 0100007F:3649 00000000:0000 0A" + tail, true, "::ffff:127.0.0.1", 13897, "::ffff:0.0.0.0",
       0, 0x0A, 1000},
      {"connection", false, "  12: 0100007F:D431 0100007F:3649 01" + tail, true, "::ffff:127.0.0.1", 54321,
       "::ffff:127.0.0.1", 13897, 0x01, 1000},
      {"lower-case digits", false, "1: 0a00007f:3649 00000000:0000 0a" + tail, true, "::ffff:127.0.0.10", 13897,
       "::ffff:0.0.0.0", 0, 0x0A, 1000},
      {"IPv6 loopback", true,
       "   0: 00000000000000000000000001000000:3649 00000000000000000000000000000000:0000 0A" + tail, true, "::1",
       13897, "::", 0, 0x0A, 1000},
      {"IPv4-mapped in the IPv6 table", true,
       "   3: 0000000000000000FFFF00000100007F:3649 0000000000000000FFFF00000100007F:D431 01" + tail, true,
       "::ffff:127.0.0.1", 13897, "::ffff:127.0.0.1", 54321, 0x01, 1000},
      {"largest owner", false,
       "0: 0100007F:3649 00000000:0000 0A 00000000:00000000 00:00000000 00000000 4294967295 0 1", true,
       "::ffff:127.0.0.1", 13897, "::ffff:0.0.0.0", 0, 0x0A, 4294967295u},
      {"heading", false, "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid", false},
      {"empty", false, "", false},
      {"owner beyond 32 bits", false,
       "0: 0100007F:3649 00000000:0000 0A 00000000:00000000 00:00000000 00000000 4294967296 0 1", false},
      {"owner not a number", false,
       "0: 0100007F:3649 00000000:0000 0A 00000000:00000000 00:00000000 00000000 -1 0 1", false},
      {"owner missing", false, "0: 0100007F:3649 00000000:0000 0A 00000000:00000000 00:00000000 00000000", false},
      {"IPv6 address in the IPv4 table", false,
       "0: 00000000000000000000000001000000:3649 00000000000000000000000000000000:0000 0A" + tail, false},
      {"IPv4 address in the IPv6 table", true, "0: 0100007F:3649 00000000:0000 0A" + tail, false},
      {"short address", false, "0: 100007F:3649 00000000:0000 0A" + tail, false},
      {"short port", false, "0: 0100007F:649 00000000:0000 0A" + tail, false},
      {"no colon", false, "0: 0100007F-3649 00000000:0000 0A" + tail, false},
      {"not hexadecimal", false, "0: 0100007G:3649 00000000:0000 0A" + tail, false},
      {"signed digit", false, "0: +100007F:3649 00000000:0000 0A" + tail, false},
      {"slot without colon", false, "0 0100007F:3649 00000000:0000 0A" + tail, false},
      {"slot not a number", false, "x: 0100007F:3649 00000000:0000 0A" + tail, false},
      {"wide state", false, "0: 0100007F:3649 00000000:0000 00A" + tail, false},
      {"cut after the state", false, "0: 0100007F:3649 00000000:0000 0A", false},
  };
  for (const TableLineCase& c : cases) {
    TCPTableEntry entry{};
    // A wrong verdict ends the test here, since the entry's fields mean nothing without a
    // successful parse.
    ASSERT_EQ(ParseTCPTableLine(c.line, c.ipv6, &entry), c.parsed) << c.name;
    if (!c.parsed) continue;
    EXPECT_EQ(AddressText(entry.local), c.local) << c.name;
    EXPECT_EQ(entry.local.port, c.localPort) << c.name;
    EXPECT_EQ(AddressText(entry.remote), c.remote) << c.name;
    EXPECT_EQ(entry.remote.port, c.remotePort) << c.name;
    EXPECT_EQ(entry.state, c.state) << c.name;
    EXPECT_EQ(entry.uid, c.uid) << c.name;
  }
}

// The machine's own tables read whole: a listener of this test is among them.
TEST(TCPSocketTableTest, ReadsThisMachinesListener) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port was left at 0, so bind picks a free one and getsockname has to fetch it before the
  // tables are searched.
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  int found = 0;
  // The walk also passes sockets of other programs, hence the match on state, port, address and
  // owner together. The entry's port is in host order, unlike sin_port. Counting, rather than
  // setting a flag, also catches a listener that is reported twice.
  ForEachTCPTableEntry([&](const TCPTableEntry& entry) {
    if (entry.state == kTCPStateListen && entry.local.port == ntohs(address.sin_port) &&
        AddressText(entry.local) == "::ffff:127.0.0.1" && entry.uid == geteuid()) {
      ++found;
    }
  });
  close(listener);
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace kq
