/*
 * Checks the interface queries and host look-ups against invented answers, put in place by
 * swapping entries of the socket function table. The fixture saves the whole table before each
 * test and restores it afterwards, so a test may replace further entries without undoing them.
 * Interface queries see one fixed three-entry list, while look-ups see whatever chain of records
 * the test has hung on gAnswers.
 */
#include "net/NetworkInterfaces.h"

#include <gtest/gtest.h>
#include <net/if.h>

#include <cstring>

#include "net/SocketFunctionTable.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using namespace test;

// The port stays zero and the address is stored in network byte order.
sockaddr_in Address(const char* dotted) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  inet_pton(AF_INET, dotted, &address.sin_addr);
  return address;
}

// A machine with the loopback interface, a second loopback address and one
// Ethernet interface, in the system's order.
struct FakeInterfaces {
  sockaddr_in loopback = Address("127.0.0.1"), loopbackMask = Address("255.0.0.0");
  sockaddr_in second = Address("127.0.0.5"), secondMask = Address("255.0.0.0");
  sockaddr_in ethernet = Address("127.1.2.3"), ethernetMask = Address("255.255.255.0"),
              ethernetBroadcast = Address("127.1.2.255");
  // The entries point at addresses inside the same object, so a copy would still refer to the
  // original's. None of them sets IFF_UP, so code that skipped interfaces not marked up would find
  // nothing here.
  ifaddrs entries[3] = {
      {&entries[1], const_cast<char*>("lo"), IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&loopback),
       reinterpret_cast<sockaddr*>(&loopbackMask), {nullptr}, nullptr},
      {&entries[2], const_cast<char*>("lo"), IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&second),
       reinterpret_cast<sockaddr*>(&secondMask), {nullptr}, nullptr},
      {nullptr, const_cast<char*>("eth0"), IFF_BROADCAST, reinterpret_cast<sockaddr*>(&ethernet),
       reinterpret_cast<sockaddr*>(&ethernetMask), {reinterpret_cast<sockaddr*>(&ethernetBroadcast)}, nullptr},
  };
};

FakeInterfaces gInterfaces;

int FakeGetifaddrs(ifaddrs** list) noexcept {
  *list = gInterfaces.entries;
  return 0;
}
// The list is part of a global, so there is nothing to release; the real freeifaddrs would free
// memory that never came from the heap.
void FakeFreeifaddrs(ifaddrs*) noexcept {}

class NetworkInterfacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mSaved = SocketFunctionsToReplace();
    SocketFunctionsToReplace().getifaddrs = &FakeGetifaddrs;
    SocketFunctionsToReplace().freeifaddrs = &FakeFreeifaddrs;
  }
  void TearDown() override { SocketFunctionsToReplace() = mSaved; }

  // Takes the address as it lies in s_addr, in network byte order, so no swap is needed before
  // inet_ntop.
  static std::string Dotted(uint32_t address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
  }

 private:
  SocketFunctionTable mSaved;
};

TEST_F(NetworkInterfacesTest, OnlyTheAddress127001IsLeftOut) {
  EXPECT_EQ(2, GetNetworkInterfaceCount());
  EXPECT_EQ("127.0.0.5", Dotted(GetNetworkInterfaceIPAddress(0)));
  EXPECT_EQ("127.1.2.3", Dotted(GetNetworkInterfaceIPAddress(1)));
  EXPECT_EQ(0u, GetNetworkInterfaceIPAddress(2));
}

TEST_F(NetworkInterfacesTest, IndexMinusOneIsInterfaceZero) {
  EXPECT_EQ(GetNetworkInterfaceIPAddress(0), GetNetworkInterfaceIPAddress(-1));
  EXPECT_EQ(GetNetworkInterfaceSubnetMask(0), GetNetworkInterfaceSubnetMask(-1));
  // Without this check the two comparisons above would also hold if every query failed with 0.
  EXPECT_NE(0u, GetNetworkInterfaceIPAddress(-1));
  EXPECT_EQ(0u, GetNetworkInterfaceIPAddress(-2));
}

TEST_F(NetworkInterfacesTest, BroadcastAddressOfInterfacesThatHaveOne) {
  EXPECT_EQ("127.1.2.255", Dotted(GetNetworkInterfaceBroadcastAddress(1)));
  // Index 0 is the second lo address, whose entry has neither IFF_BROADCAST nor a broadcast
  // address.
  EXPECT_EQ(0u, GetNetworkInterfaceBroadcastAddress(0));
  EXPECT_EQ("255.255.255.0", Dotted(GetNetworkInterfaceSubnetMask(1)));
}

TEST_F(NetworkInterfacesTest, NoListMeansNoInterfaces) {
  // A null table entry stands for a system that lacks the function; the queries must answer with
  // zero or an empty text instead of calling it.
  SocketFunctionsToReplace().getifaddrs = nullptr;
  EXPECT_EQ(0, GetNetworkInterfaceCount());
  EXPECT_EQ(0u, GetNetworkInterfaceIPAddress(0));
  EXPECT_EQ("", GetNetworkInterfaceMACAddress(0));
}

// Host names that tests use stand in for real look-ups: no test asks the
// machine's resolver.
addrinfo* gAnswers = nullptr;
// Ignores the host name and the hints, so the outcome depends on gAnswers alone.
int FakeGetaddrinfo(const char*, const char*, const addrinfo*, addrinfo** results) noexcept {
  *results = gAnswers;
  return gAnswers ? 0 : EAI_NONAME;
}
// The answers are local variables of the tests, so they must not be freed.
void FakeFreeaddrinfo(addrinfo*) noexcept {}

TEST_F(NetworkInterfacesTest, LookupPrefersIPv4AndIsEmptyWhenNothingResolves) {
  SocketFunctionsToReplace().getaddrinfo = &FakeGetaddrinfo;
  SocketFunctionsToReplace().freeaddrinfo = &FakeFreeaddrinfo;
  sockaddr_in six4 = Address("127.0.0.9");
  sockaddr_in6 six{};
  six.sin6_family = AF_INET6;
  six.sin6_addr = in6addr_loopback;
  addrinfo v4{0, AF_INET, SOCK_STREAM, 0, sizeof six4, reinterpret_cast<sockaddr*>(&six4), nullptr, nullptr};
  addrinfo v6{0, AF_INET6, SOCK_STREAM, 0, sizeof six, reinterpret_cast<sockaddr*>(&six), nullptr, nullptr};
  OwnedString host(MakeString("some.host"));

  gAnswers = nullptr;
  EXPECT_EQ(nullptr, OwnedString(NetworkLookupIPAddressImp(host.s)).s);
  EXPECT_EQ(nullptr, OwnedString(NetworkLookupDNSAddressImp(host.s)).s);

  gAnswers = &v6;
  EXPECT_EQ("::1", BytesOf(OwnedString(NetworkLookupIPAddressImp(host.s)).s));

  v6.ai_next = &v4;
  EXPECT_EQ("127.0.0.9", BytesOf(OwnedString(NetworkLookupIPAddressImp(host.s)).s));

  // The canonical name hangs on the second record while the first has none, so the look-up has to
  // go past the first to find it.
  v4.ai_canonname = const_cast<char*>("canonical.name");
  EXPECT_EQ("canonical.name", BytesOf(OwnedString(NetworkLookupDNSAddressImp(host.s)).s));
}

// A text with a NUL inside is no name: read up to the NUL, a look-up would
// answer for another host.
TEST_F(NetworkInterfacesTest, LookupOfATextWithANulInsideFindsNothing) {
  SocketFunctionsToReplace().getaddrinfo = &FakeGetaddrinfo;
  SocketFunctionsToReplace().freeaddrinfo = &FakeFreeaddrinfo;
  sockaddr_in found = Address("127.0.0.9");
  addrinfo answer{0, AF_INET, SOCK_STREAM, 0, sizeof found, reinterpret_cast<sockaddr*>(&found),
                  const_cast<char*>("canonical.name"), nullptr};
  gAnswers = &answer;
  // The explicit length of 10 keeps the NUL, giving a text of 15 bytes. The fake would answer for
  // any host, so a null result means that the name was turned down and not merely unknown.
  OwnedString host(MakeString(std::string("some.host\0", 10) + "other"));
  EXPECT_EQ(nullptr, OwnedString(NetworkLookupIPAddressImp(host.s)).s);
  EXPECT_EQ(nullptr, OwnedString(NetworkLookupDNSAddressImp(host.s)).s);
  // The record is local to this test, so the global must not keep pointing at it.
  gAnswers = nullptr;
}

}  // namespace
}  // namespace kq
