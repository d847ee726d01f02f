/*
 * Checks a datagram socket against plain loopback peers: what it queues, sends, reports to its
 * owner and does with its descriptor. Binding to port 0 lets the kernel choose a free port, which
 * LocalPort then gives the peer to send to. Incoming datagrams are awaited with ServeSocketsUntil
 * and PacketsAvailable, then read with Take; events and errors are compared as text from the
 * owner's record. Tests that swap an entry of the socket function table copy the whole table first
 * and put it back at the end, as the table outlives the test.
 */
#include "net/UDPSocketPosix.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "net/SocketFunctionTable.h"
#include "support/DescriptorCount.h"
#include "support/OwnedString.h"
#include "tests/net/PlainDatagramSocket.h"
#include "tests/net/SocketOwnerRecorder.h"
#include "tests/net/SocketTestSupport.h"

namespace kq {
namespace {

using namespace test;

class UDPSocketPosixTest : public WatchedSocketTest {
 protected:
  // Takes the next queued datagram as a string: "none" when nothing waits, "" for an empty
  // datagram. With kept, the caller receives the datagram and must release it with
  // UDPDatagramFree; without it, the datagram is freed here once its bytes are copied.
  static std::string Take(UDPSocketPosix& socket, UDPDatagram** kept = nullptr) {
    UDPDatagram* datagram = socket.ReadDatagram();
    if (!datagram) return "none";
    std::string bytes(reinterpret_cast<char*>(datagram->data), datagram->length);
    // The byte after the payload must be zero, so the data buffer has to hold length + 1 bytes.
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

TEST_F(UDPSocketPosixTest, EachDatagramIsOneRecordEmptyOnesToo) {
  FakeOwner owner;
  UDPSocketPosix socket(&owner);
  socket.Bind(0);
  ASSERT_TRUE(socket.mConnected);
  PlainDatagramSocket peer;
  const uint16_t port = static_cast<uint16_t>(socket.LocalPort());
  // 65,507 is the largest UDP payload over IPv4: 65,535 less 20 bytes of IP header and 8 of UDP
  // header.
  const std::string largest = PatternBytes(65507);
  for (const std::string& bytes : {std::string("a"), std::string(), largest, std::string("zz")}) peer.SendTo(port, bytes);
  // All four must be queued before the first read, so that the reads below depend on the queue's
  // order alone and not on arrival times.
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.PacketsAvailable() == 4; }));
  UDPDatagram* first = nullptr;
  EXPECT_EQ("a", Take(socket, &first));
  EXPECT_STREQ("127.0.0.1", first->address);
  EXPECT_EQ(peer.port, first->port);
  UDPDatagramFree(first);
  EXPECT_EQ("", Take(socket));
  EXPECT_TRUE(Take(socket) == largest);
  EXPECT_EQ("zz", Take(socket));
  EXPECT_EQ("none", Take(socket));
  // Just the first event is compared, since how many DataAvailable events four datagrams cause
  // depends on how their arrivals are grouped.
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
  // UDP drops what does not fit the receive buffer, so a batch of 50 goes out only once all
  // earlier ones are taken: with first at 100, the wait ends at 150 strings received.
  for (int first = 0; first < kCount; first += kPerBatch) {
    for (int i = first; i < first + kPerBatch; ++i) peer.SendTo(port, "datagram " + std::to_string(i));
    ASSERT_TRUE(ServeSocketsUntil([&] {
      for (std::string bytes = Take(socket); bytes != "none"; bytes = Take(socket)) received.push_back(bytes);
      return received.size() >= static_cast<size_t>(first + kPerBatch);
    }));
  }
  // The wait above accepts more than it asks for; this exact count is what catches a duplicate.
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
  // The peer has the bytes before Poll runs, so Write must send by itself; Poll then gives the
  // completion event its chance to be delivered.
  EXPECT_EQ("hi", peer.Receive());
  EXPECT_EQ(0, socket.PacketsLeftToSend());
  socket.Poll();
  EXPECT_EQ(std::vector<std::string>{"SendComplete"}, owner.Events());
}

TEST_F(UDPSocketPosixTest, DataAvailableGoesBeforeSendComplete) {
  FakeOwner owner;
  UDPSocketPosix socket(&owner);
  socket.Bind(0);
  // Both event bits are set by hand, with no traffic, so that their order rests on DispatchEvents
  // alone. Each call delivers one event: DataAvailable at the first, SendComplete at the second.
  socket.mDeliveredEvents |= kSocketEventDataAvailable | kSocketEventSendComplete;
  socket.DispatchEvents();
  EXPECT_EQ(std::vector<std::string>{"DataAvailable"}, owner.Events());
  socket.DispatchEvents();
  EXPECT_EQ((std::vector<std::string>{"DataAvailable", "SendComplete"}), owner.Events());
}

// Takes the place of gethostbyname; null is that function's failure result, so every name fails
// without a lookup.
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
  // A datagram refused for want of a bound socket must not stay queued for a later send.
  EXPECT_EQ(0, notBound.PacketsLeftToSend());

  FakeOwner owner;
  UDPSocketPosix socket(&owner);
  socket.Bind(0);
  socket.Write(&datagram);
  SocketFunctionsToReplace() = saved;
  EXPECT_EQ(std::vector<std::string>{"Error 103"}, owner.Events());
  // The code is kept in the owner's record too, beside the event that reported it.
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
  // Other options go to the real call, so the hop count set below reaches the kernel and can be
  // read back.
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
  // Asking the kernel for the TTL shows that the option reached the descriptor and not just the
  // mRouterHops field.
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

// A send that fails concerns that datagram only: the socket stays bound,
// watched and receiving, and no datagram reaches a port its number wrapped to.
TEST_F(UDPSocketPosixTest, AFailedSendLeavesTheSocketBoundAndReceiving) {
  const SocketFunctionTable saved = SocketFunctionsToReplace();
  SocketFunctionsToReplace().gethostbyname = &ResolveNothing;
  PlainDatagramSocket peer;
  const std::string oversized(70000, 'x');
  char loopback[] = "127.0.0.1";
  char unknown[] = "no-such-host";
  struct Case {
    const char* what;
    char* address;
    uint32_t port;
    const std::string& bytes;
    std::string error;
  };
  const std::string one = "1";
  // The last two ports keep the peer's low 16 bits. With a peer on 40000, 40000 + 65536 = 105536
  // and 40000 - 131072 = -91072 both cut to 40000, so a wrapped number would reach the peer
  // instead of failing.
  const Case cases[] = {
      {"oversized", loopback, peer.port, oversized, "Error 90"},
      {"unresolved", unknown, peer.port, one, "Error 103"},
      {"without an address text", nullptr, peer.port, one, "Error 103"},
      {"port + 65536", loopback, peer.port + 65536u, one, "Error 22"},
      {"port - 131072", loopback, static_cast<uint32_t>(static_cast<int32_t>(peer.port) - 131072), one, "Error 22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Records are found by the owner's address, and each round's owner may take the stack slot of
    // the one before: without clearing, earlier events could count as this round's.
    Owners().clear();
    FakeOwner owner;
    UDPSocketPosix socket(&owner);
    socket.Bind(0);
    UDPDatagram datagram{c.address, c.port, reinterpret_cast<uint8_t*>(const_cast<char*>(c.bytes.data())),
                         static_cast<uint32_t>(c.bytes.size())};
    socket.Write(&datagram);
    EXPECT_EQ(std::vector<std::string>{c.error}, owner.Events());
    ASSERT_TRUE(socket.mConnected);
    ASSERT_TRUE(MainContextWaitsForInput(socket.Handle()));
    const uint16_t port = static_cast<uint16_t>(socket.LocalPort());
    // Three arrive and one is read, so the next write happens while two datagrams still wait.
    for (const char* bytes : {"one", "two", "three"}) peer.SendTo(port, bytes);
    ASSERT_TRUE(ServeSocketsUntil([&] { return socket.PacketsAvailable() == 3; }));
    EXPECT_EQ("one", Take(socket));
    char after[] = "after";
    UDPDatagram next{loopback, peer.port, reinterpret_cast<uint8_t*>(after), 5};
    socket.Write(&next);
    // The peer reads in order of arrival, so a datagram that had wrongly reached it from the
    // failed send would show up here in place of "after".
    EXPECT_EQ("after", peer.Receive());
  }
  SocketFunctionsToReplace() = saved;
}

TEST_F(UDPSocketPosixTest, AHeldBackErrorWaitsAndTheSocketStaysBound) {
  FakeOwner owner;
  UDPSocketPosix socket(&owner);
  socket.Bind(0);
  PlainDatagramSocket peer;
  const std::string oversized(70000, 'x');
  char loopback[] = "127.0.0.1";
  UDPDatagram datagram{loopback, peer.port, reinterpret_cast<uint8_t*>(const_cast<char*>(oversized.data())), 70000};
  // While events are suspended the failed write must leave no trace in the owner's record, even
  // after a Poll. The error is held, not lost: the Poll after SocketEventsResume delivers it,
  // once.
  SocketEventsSuspend();
  socket.Write(&datagram);
  socket.Poll();
  EXPECT_TRUE(owner.Events().empty());
  EXPECT_TRUE(socket.mConnected);
  SocketEventsResume();
  socket.Poll();
  EXPECT_EQ(std::vector<std::string>{"Error 90"}, owner.Events());
  EXPECT_TRUE(socket.mConnected);
}

TEST_F(UDPSocketPosixTest, PortsOutsideTheRangeAreRefusedNotWrapped) {
  PlainDatagramSocket taken;
  // Cut to 16 bits, the first number would be the port the peer already holds, and 0xFFFFFFFF
  // would be 65535, a port that could well be bound.
  for (const uint32_t port : {taken.port + 65536u, 0xFFFFFFFFu}) {
    Owners().clear();
    FakeOwner owner;
    UDPSocketPosix socket(&owner);
    socket.Bind(port);
    EXPECT_EQ(std::vector<std::string>{"Error 22"}, owner.Events());
    EXPECT_FALSE(socket.mConnected);
    EXPECT_EQ(-1, socket.Handle());
  }
}

// One descriptor per socket at most: binding again closes the one it held,
// and a bind that fails keeps none.
TEST_F(UDPSocketPosixTest, BindingAgainAndFailedBindsKeepNoDescriptor) {
  FakeOwner owner;
  UDPSocketPosix socket(&owner);
  socket.Bind(0);
  const uint32_t port = static_cast<uint32_t>(socket.LocalPort());
  // The same port can be bound again only if the old descriptor is given up first: another socket
  // that asks for it gets Error 105 below.
  socket.Bind(port);
  ASSERT_TRUE(socket.mConnected);
  EXPECT_EQ(static_cast<int32_t>(port), socket.LocalPort());
  EXPECT_TRUE(owner.Events().empty());

  // Counted while the bound socket holds its one descriptor. The 200 failed binds must leave the
  // number as it is, and closing that socket must lower it by one: 12 stays 12, then becomes 11.
  const int before = OpenDescriptorCount();
  FakeOwner refusedOwner;
  UDPSocketPosix refused(&refusedOwner);
  for (int i = 0; i < 200; ++i) refused.Bind(port);
  EXPECT_EQ(std::vector<std::string>(200, "Error 105"), refusedOwner.Events());
  EXPECT_EQ(before, OpenDescriptorCount());
  refused.Close(false);
  socket.Close(false);
  socket.Reset(true);
  EXPECT_EQ(before - 1, OpenDescriptorCount());
}

// Received datagrams wait up to a bound; beyond it the socket stops reading and
// stops watching its descriptor, so the system's buffer drops what comes next,
// until the application reads.
TEST_F(UDPSocketPosixTest, AFullIncomingQueueStopsReadingUntilTheApplicationReads) {
#if defined(__SANITIZE_ADDRESS__)
  // Each datagram is a trip through the emulated, sanitized main loop.
  GTEST_SKIP() << "sixteen thousand datagrams take longer than the suite allows under the emulated sanitizers";
#endif
  struct Case {
    uint32_t count;
    size_t size;
  };
  // The first case fills the queue by number, with one-byte datagrams; the second by size, as 257
  // datagrams of 65,507 bytes make 16,835,299 bytes.
  for (const Case c : {Case{UDPSocket::kIncomingDatagramCap, 1}, Case{257, 65507}}) {
    SCOPED_TRACE(c.size);
    UDPSocketPosix socket(nullptr);
    socket.Bind(0);
    PlainDatagramSocket peer;
    const uint16_t port = static_cast<uint16_t>(socket.LocalPort());
    const std::string bytes = PatternBytes(c.size);
    // The system's buffer holds a few large datagrams only.
    const uint32_t perBatch = c.size > 1000 ? 1 : 50;
    // Nothing is read while filling, so the queue must hold exactly what was sent before the next
    // batch goes out. The minimum trims the last batch so that the count is met and not passed.
    for (uint32_t sent = 0; sent < c.count;) {
      const uint32_t batch = std::min(perBatch, c.count - sent);
      for (uint32_t i = 0; i < batch; ++i) peer.SendTo(port, bytes);
      sent += batch;
      ASSERT_TRUE(ServeSocketsUntil([&] { return socket.PacketsAvailable() == static_cast<int32_t>(sent); }));
    }
    EXPECT_FALSE(MainContextWaitsForInput(socket.Handle()));
    peer.SendTo(port, "beyond");
    // Twenty turns of the main loop, none of which blocks, and as many polls give the socket every
    // chance to read "beyond"; the queue must not grow.
    for (int i = 0; i < 20; ++i) {
      g_main_context_iteration(nullptr, FALSE);
      socket.Poll();
    }
    EXPECT_EQ(static_cast<int32_t>(c.count), socket.PacketsAvailable());
    // Taking one datagram makes room and must bring the watch back at once, before the loop runs
    // again. The system's buffer still holds "beyond", which then fills the free place.
    EXPECT_TRUE(Take(socket) == bytes);
    EXPECT_TRUE(MainContextWaitsForInput(socket.Handle()));
    ASSERT_TRUE(ServeSocketsUntil([&] { return socket.PacketsAvailable() == static_cast<int32_t>(c.count); }));
    // Looked at in place: the queue still owns this datagram, so it is not freed here.
    const UDPDatagram* newest = socket.mIncoming[socket.mIncoming.Count() - 1];
    EXPECT_EQ("beyond", std::string(reinterpret_cast<const char*>(newest->data), newest->length));
  }
}

TEST_F(UDPSocketPosixTest, BindingAgainWithoutClosingListsTheSocketOnce) {
  const uint32_t before = SocketListCount();
  {
    UDPSocketPosix socket(nullptr);
    socket.Bind(0);
    socket.Close(false);
    // Clearing the flag by hand makes the socket look unbound to the next Bind, whatever Close
    // left in the list; neither of the two binds may add a second entry.
    socket.mConnected = 0;
    socket.Bind(0);
    socket.Bind(0);
    EXPECT_EQ(before + 1, SocketListCount());
  }
  // The inner block has ended the socket's life by now, and its entry must have gone with it.
  EXPECT_EQ(before, SocketListCount());
}

}  // namespace
}  // namespace kq
