// The sockets against real peer processes on loopback: what another program's
// kernel socket does (split writes, half-close, reset, a full window) reaches
// the run-time as it would from any host.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "net/TCPSocketPosix.h"
#include "net/UDPSocketPosix.h"
#include "tests/net/PeerProcess.h"
#include "tests/net/SocketTestSupport.h"

namespace kq {
namespace {

using namespace test;

// A run-time socket and what it told its delegate.
struct PeerConnection {
  // Connects to the peer's port and serves until the connection stands. A
  // peer that sends and ends at once may end it within the same wake, after
  // the Connected.
  void ConnectTo(const PeerProcess& peer) {
    ASSERT_NE(0, peer.Port());
    OwnedString address(MakeString("127.0.0.1"));
    socket.Connect(address.s, peer.Port());
    ASSERT_TRUE(ServeSocketsUntil([&] { return !delegate.events.empty(); }));
    ASSERT_EQ("Connected", delegate.events.front());
  }

  // Everything received until the connection ended (an error arrived) or
  // count bytes are in.
  std::string ReceiveUntilEnd(size_t count) {
    std::string received;
    ServeSocketsUntil([&] {
      received += ReadAllOf(socket);
      return received.size() >= count || !delegate.errors.empty();
    });
    return received + ReadAllOf(socket);
  }

  RecordingDelegate delegate;
  TCPSocketPosix socket{nullptr, &delegate};
};

using LoopbackPeerTest = WatchedSocketTest;

TEST_F(LoopbackPeerTest, EchoPeerReturnsTenMebibytesByteExact) {
  PeerProcess peer("echo-peer", {});
  PeerConnection connection;
  connection.ConnectTo(peer);
  const std::string sent = PatternBytes(10u << 20);
  WriteBytes(connection.socket, sent);
  const std::string received = connection.ReceiveUntilEnd(sent.size());
  EXPECT_TRUE(connection.delegate.errors.empty());
  ASSERT_EQ(sent.size(), received.size());
  EXPECT_TRUE(received == sent);
  EXPECT_EQ(0u, connection.socket.BytesLeftToSend());
}

TEST_F(LoopbackPeerTest, RefusedConnectIsError103WithoutConnected) {
  PeerProcess peer("stream-peer", {"refuse"});
  ASSERT_NE(0, peer.Port());
  RecordingDelegate delegate;
  TCPSocketPosix socket(nullptr, &delegate);
  OwnedString address(MakeString("127.0.0.1"));
  socket.Connect(address.s, peer.Port());
  ASSERT_TRUE(ServeSocketsUntil([&] { return !delegate.events.empty(); }));
  EXPECT_EQ(std::vector<std::string>{"Error 103"}, delegate.events);
}

TEST_F(LoopbackPeerTest, EveryByteArrivesInOrderBeforeThePeersEnd) {
  struct Case {
    const char* script;
    size_t count;
  };
  const Case cases[] = {{"trickle", 3000}, {"split", 4u << 20}, {"half-close", 200000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    PeerProcess peer("stream-peer", {c.script, std::to_string(c.count)});
    PeerConnection connection;
    connection.ConnectTo(peer);
    const std::string received = connection.ReceiveUntilEnd(c.count + 1);
    EXPECT_TRUE(received == PatternBytes(c.count)) << received.size() << " bytes";
    EXPECT_EQ(std::vector<int32_t>{102}, connection.delegate.errors);
    EXPECT_EQ("Error 102", connection.delegate.events.back());
  }
}

TEST_F(LoopbackPeerTest, ResetMidStreamIs102AndKeepsTheBytesReceived) {
  PeerProcess peer("stream-peer", {"reset", "100000"});
  PeerConnection connection;
  connection.ConnectTo(peer);
  ASSERT_TRUE(ServeSocketsUntil([&] { return connection.socket.BytesAvailable() == 100000; }));
  peer.Say("reset");
  ASSERT_EQ("sent", peer.NextLine());
  ASSERT_EQ("reset", peer.NextLine());
  ASSERT_TRUE(ServeSocketsUntil([&] { return !connection.delegate.errors.empty(); }));
  EXPECT_EQ(std::vector<int32_t>{102}, connection.delegate.errors);
  EXPECT_TRUE(ReadAllOf(connection.socket) == PatternBytes(100000));
}

// Writing more than the peer's window holds must not block the main loop;
// the peer's leaving with the window full is a reset.
TEST_F(LoopbackPeerTest, APeerThatNeverReadsLeavesTheLoopServingUntilItGoes) {
  PeerProcess peer("stream-peer", {"never-read"});
  PeerConnection connection;
  connection.ConnectTo(peer);
  ASSERT_EQ("sent", peer.NextLine());
  constexpr size_t kSent = 32u << 20;
  TCPSocketPosix& socket = connection.socket;
  WriteBytes(socket, PatternBytes(kSent));
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.BytesLeftToSend() < kSent; }));
  EXPECT_GT(socket.BytesLeftToSend(), 0u);
  EXPECT_TRUE(connection.delegate.errors.empty());
  peer.Finish();
  ASSERT_TRUE(ServeSocketsUntil([&] { return !connection.delegate.errors.empty(); }));
  EXPECT_EQ(std::vector<int32_t>{102}, connection.delegate.errors);
}

class DatagramPeerTest : public WatchedSocketTest {
 protected:
  void SetUp() override {
    WatchedSocketTest::SetUp();
    mSocket.Bind(0);
    ASSERT_TRUE(mSocket.mConnected);
  }

  std::string PeerPort() { return std::to_string(mSocket.LocalPort()); }

  // The datagrams received so far, oldest first.
  std::vector<std::string> TakeAll() {
    std::vector<std::string> taken;
    while (UDPDatagram* datagram = mSocket.ReadDatagram()) {
      taken.emplace_back(reinterpret_cast<char*>(datagram->data), datagram->length);
      UDPDatagramFree(datagram);
    }
    return taken;
  }

  // What the kernel dropped for want of room on the socket, from its table of
  // IPv4 datagram sockets: the row whose local address has the socket's port
  // (the second column), its last column.
  uint64_t KernelDrops() {
    char port[8];
    snprintf(port, sizeof port, ":%04X", static_cast<unsigned>(mSocket.LocalPort()));
    std::ifstream table("/proc/net/udp");
    for (std::string row; std::getline(table, row);) {
      std::istringstream fields(row);
      std::string slot, local, field, drops;
      fields >> slot >> local;
      if (local.size() < 5 || local.compare(local.size() - 5, 5, port) != 0) continue;
      while (fields >> field) drops = field;
      return std::strtoull(drops.c_str(), nullptr, 10);
    }
    return 0;
  }

  UDPSocketPosix mSocket{nullptr};
};

// A datagram of no bytes is a datagram: it arrives as an empty record in its
// place.
TEST_F(DatagramPeerTest, EachSizeIsOneWholeRecordEmptyOnesToo) {
  PeerProcess peer("datagram-peer", {PeerPort()});
  ASSERT_NE(0, peer.Port());
  peer.Say("sizes 1 0 65507 0 1");
  ASSERT_EQ("sent", peer.NextLine());
  std::vector<std::string> received;
  ASSERT_TRUE(ServeSocketsUntil([&] {
    for (std::string& datagram : TakeAll()) received.push_back(std::move(datagram));
    return received.size() >= 5;
  }));
  ASSERT_EQ(5u, received.size());
  EXPECT_EQ(PatternBytes(1), received[0]);
  EXPECT_EQ("", received[1]);
  EXPECT_TRUE(PatternBytes(65507) == received[2]);
  EXPECT_EQ("", received[3]);
  EXPECT_EQ(PatternBytes(1), received[4]);
}

// Ten thousand back to back overrun the socket's kernel buffer: each one is
// either a whole record, in order, or counted as dropped by the kernel.
TEST_F(DatagramPeerTest, ABurstOfTenThousandIsWholeRecordsOrKernelDrops) {
  constexpr uint64_t kCount = 10000;
  PeerProcess peer("datagram-peer", {PeerPort()});
  ASSERT_NE(0, peer.Port());
  peer.Say("burst " + std::to_string(kCount));
  std::vector<std::string> received;
  const bool accounted = ServeSocketsUntil([&] {
    for (std::string& datagram : TakeAll()) received.push_back(std::move(datagram));
    return received.size() + KernelDrops() >= kCount;
  });
  EXPECT_TRUE(accounted) << received.size() << " received, " << KernelDrops() << " dropped";
  EXPECT_EQ(kCount, received.size() + KernelDrops());
  long previous = -1;
  for (const std::string& datagram : received) {
    ASSERT_EQ(0u, datagram.rfind("datagram ", 0)) << datagram;
    const long number = std::strtol(datagram.c_str() + 9, nullptr, 10);
    ASSERT_GT(number, previous) << datagram;
    ASSERT_EQ("datagram " + std::to_string(number), datagram);
    previous = number;
  }
}

}  // namespace
}  // namespace kq
