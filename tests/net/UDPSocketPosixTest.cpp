#include "net/UDPSocketPosix.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "net/SocketFunctionTable.h"
#include "support/OwnedString.h"
#include "tests/net/SocketOwnerRecorder.h"
#include "tests/net/SocketTestSupport.h"

namespace kq {
namespace {

using namespace test;

// A plain datagram descriptor on 127.0.0.1.
struct PlainDatagramSocket {
  PlainDatagramSocket() {
    descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  ~PlainDatagramSocket() { close(descriptor); }
  static sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
  }
  void SendTo(uint16_t to, const std::string& bytes) const {
    sockaddr_in address = Loopback(to);
    sendto(descriptor, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  std::string Receive() const {
    std::string bytes(65536, '\0');
    const ssize_t got = recv(descriptor, bytes.data(), bytes.size(), 0);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
  }

  int descriptor;
  uint16_t port;
};

class UDPSocketPosixTest : public WatchedSocketTest {
 protected:
  static std::string Take(UDPSocketPosix& socket, UDPDatagram** kept = nullptr) {
    UDPDatagram* datagram = socket.ReadDatagram();
    if (!datagram) return "none";
    std::string bytes(reinterpret_cast<char*>(datagram->data), datagram->length);
    EXPECT_EQ(0, datagram->data[datagram->length]);
    if (kept) {
      *kept = datagram;
    } else {
      UDPDatagramFree(datagram);
    }
    return bytes;
  }

  RecordingOwners mOwners;
};

TEST_F(UDPSocketPosixTest, EachDatagramIsOneRecordAndEmptyOnesAreDropped) {
  FakeOwner owner;
  UDPSocketPosix socket(&owner);
  socket.Bind(0);
  ASSERT_TRUE(socket.mConnected);
  PlainDatagramSocket peer;
  const uint16_t port = static_cast<uint16_t>(socket.LocalPort());
  const std::string largest = PatternBytes(65507);
  for (const std::string& bytes : {std::string("a"), std::string(), largest, std::string("zz")}) peer.SendTo(port, bytes);
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.PacketsAvailable() == 3; }));
  UDPDatagram* first = nullptr;
  EXPECT_EQ("a", Take(socket, &first));
  EXPECT_STREQ("127.0.0.1", first->address);
  EXPECT_EQ(peer.port, first->port);
  UDPDatagramFree(first);
  EXPECT_TRUE(Take(socket) == largest);
  EXPECT_EQ("zz", Take(socket));
  EXPECT_EQ("none", Take(socket));
  EXPECT_EQ("DataAvailable", owner.Events().front());
}

TEST_F(UDPSocketPosixTest, ABurstOfTenThousandArrivesWholeAndInOrder) {
  UDPSocketPosix socket(nullptr);
  socket.Bind(0);
  PlainDatagramSocket peer;
  const uint16_t port = static_cast<uint16_t>(socket.LocalPort());
  constexpr int kCount = 10000;
  constexpr int kPerBatch = 50;
  std::vector<std::string> received;
  for (int first = 0; first < kCount; first += kPerBatch) {
    for (int i = first; i < first + kPerBatch; ++i) peer.SendTo(port, "datagram " + std::to_string(i));
    ASSERT_TRUE(ServeSocketsUntil([&] {
      for (std::string bytes = Take(socket); bytes != "none"; bytes = Take(socket)) received.push_back(bytes);
      return received.size() >= static_cast<size_t>(first + kPerBatch);
    }));
  }
  ASSERT_EQ(static_cast<size_t>(kCount), received.size());
  for (int i = 0; i < kCount; ++i) ASSERT_EQ("datagram " + std::to_string(i), received[i]);
}

TEST_F(UDPSocketPosixTest, WritingSendsAtOnceAndCompletes) {
  FakeOwner owner;
  UDPSocketPosix socket(&owner);
  socket.Bind(0);
  PlainDatagramSocket peer;
  char address[] = "127.0.0.1";
  uint8_t data[] = {'h', 'i'};
  UDPDatagram datagram{address, peer.port, data, 2};
  socket.Write(&datagram);
  EXPECT_EQ("hi", peer.Receive());
  EXPECT_EQ(0, socket.PacketsLeftToSend());
  socket.Poll();
  EXPECT_EQ(std::vector<std::string>{"SendComplete"}, owner.Events());
}

TEST_F(UDPSocketPosixTest, DataAvailableGoesBeforeSendComplete) {
  FakeOwner owner;
  UDPSocketPosix socket(&owner);
  socket.Bind(0);
  socket.mDeliveredEvents |= kSocketEventDataAvailable | kSocketEventSendComplete;
  socket.DispatchEvents();
  EXPECT_EQ(std::vector<std::string>{"DataAvailable"}, owner.Events());
  socket.DispatchEvents();
  EXPECT_EQ((std::vector<std::string>{"DataAvailable", "SendComplete"}), owner.Events());
}

hostent* ResolveNothing(const char*) noexcept { return nullptr; }

// The names here never reach the machine's resolver, whatever the order of
// the checks in the code under test.
TEST_F(UDPSocketPosixTest, WriteFailuresReportTheirCodes) {
  const SocketFunctionTable saved = SocketFunctionsToReplace();
  SocketFunctionsToReplace().gethostbyname = &ResolveNothing;
  FakeOwner unbound;
  UDPSocketPosix notBound(&unbound);
  char address[] = "no-such-host";
  uint8_t data[] = {'x'};
  UDPDatagram datagram{address, 9, data, 1};
  notBound.Write(&datagram);
  EXPECT_EQ(std::vector<std::string>{"Error 106"}, unbound.Events());
  EXPECT_EQ(0, notBound.PacketsLeftToSend());

  FakeOwner owner;
  UDPSocketPosix socket(&owner);
  socket.Bind(0);
  socket.Write(&datagram);
  SocketFunctionsToReplace() = saved;
  EXPECT_EQ(std::vector<std::string>{"Error 103"}, owner.Events());
  EXPECT_EQ(103, Owners()[&owner.header].lastErrorCode);
}

// In the machine's own network a membership change would make the kernel
// announce the group beyond loopback: here none reaches the kernel.
int RefuseMembership(int descriptor, int level, int name, const void* value, socklen_t size) noexcept {
  if (level == IPPROTO_IP && (name == IP_ADD_MEMBERSHIP || name == IP_DROP_MEMBERSHIP)) {
    ADD_FAILURE() << "a multicast membership was asked for outside a private network";
    errno = EPERM;
    return -1;
  }
  return setsockopt(descriptor, level, name, value, size);
}

TEST_F(UDPSocketPosixTest, OptionsNeedABoundSocketAndResetRestoresThem) {
  const SocketFunctionTable saved = SocketFunctionsToReplace();
  SocketFunctionsToReplace().setsockopt = &RefuseMembership;
  FakeOwner owner;
  UDPSocketPosix socket(&owner);
  OwnedString group(MakeString("239.1.2.3"));
  EXPECT_FALSE(socket.JoinMulticastGroup(group.s));
  EXPECT_EQ(std::vector<std::string>{"Error 106"}, owner.Events());
  socket.Bind(0);
  socket.SetRouterHops(7);
  socket.SetSendToSelf(false);
  EXPECT_EQ(7, socket.mRouterHops);
  int hops = 0;
  socklen_t size = sizeof hops;
  getsockopt(socket.Handle(), IPPROTO_IP, IP_TTL, &hops, &size);
  EXPECT_EQ(7, hops);
  socket.Close(false);
  socket.Reset(true);
  EXPECT_EQ(0, socket.mRouterHops);
  EXPECT_EQ(1, socket.mSendToSelf);
  SocketFunctionsToReplace() = saved;
}

TEST_F(UDPSocketPosixTest, BindingAgainWithoutClosingListsTheSocketOnce) {
  const uint32_t before = SocketListCount();
  {
    UDPSocketPosix socket(nullptr);
    socket.Bind(0);
    socket.Close(false);
    socket.mConnected = 0;
    socket.Bind(0);
    socket.Bind(0);
    EXPECT_EQ(before + 1, SocketListCount());
  }
  EXPECT_EQ(before, SocketListCount());
}

}  // namespace
}  // namespace kq
