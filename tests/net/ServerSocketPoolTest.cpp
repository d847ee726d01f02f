#include "net/ServerSocketPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "net/SocketFunctionTable.h"
#include "net/TCPSocketPosix.h"
#include "net/WakeBudget.h"
#include "tests/net/SocketOwnerRecorder.h"
#include "tests/net/SocketTestSupport.h"

namespace kq {
namespace {

using namespace test;

// A connect that returns at once; the handshake goes on in the kernel.
int ConnectWithoutWaiting(uint16_t port) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
  return descriptor;
}

// How many of the clients finished their handshake. The kernel alone
// completes it for a listener with room in its backlog; one without room
// drops the clients' SYNs, and they try again only seconds later.
int WaitUntilConnected(std::vector<pollfd>& clients) {
  constexpr int kBoundMs = 20000;
  int connected = 0;
  for (int waited = 0; waited < kBoundMs && connected < static_cast<int>(clients.size()); waited += 100) {
    poll(clients.data(), clients.size(), 100);
    connected = 0;
    for (pollfd& client : clients) {
      if (client.revents & POLLOUT) client.events = 0;
      if (client.events == 0) ++connected;
    }
  }
  return connected;
}

// A TCPSocket object of the pool: a bare owner and its socket.
struct PooledSocket {
  FakeOwner owner;
  TCPSocketPosix socket{&owner.header, nullptr};
};

class ServerSocketPoolTest : public WatchedSocketTest {
 protected:
  void SetUp() override {
    WatchedSocketTest::SetUp();
    OwnerRecord& record = Owners()[&mServer.header];
    record.isServer = true;
    record.minimum = 2;
    record.maximum = 1;
    record.addSocket = [this] { return NewPooledSocket(); };
  }

  RuntimeObjectHeader* NewPooledSocket() {
    if (!mGiveSockets) return nullptr;
    mPooled.push_back(std::make_unique<PooledSocket>());
    PooledSocket& pooled = *mPooled.back();
    Owners()[&pooled.owner.header].socket = &pooled.socket;
    return &pooled.owner.header;
  }

  TCPSocketPosix& StartServer() {
    mServerSocket = std::make_unique<TCPSocketPosix>(&mServer.header, nullptr);
    Owners()[&mServer.header].socket = mServerSocket.get();
    mServerSocket->Listen(0);
    return *mServerSocket;
  }

  int32_t AddSocketEvents() const {
    const std::vector<std::string>& events = mServer.Events();
    return static_cast<int32_t>(std::count(events.begin(), events.end(), "AddSocket"));
  }

  // A server of room for eight, with clients waiting in its backlog (the
  // minimum is the listen backlog, where they must find room).
  std::vector<int> StartServerWithWaitingClients(int count) {
    Owners()[&mServer.header].minimum = 8;
    Owners()[&mServer.header].maximum = 8;
    TCPSocketPosix& server = StartServer();
    server.Poll();
    std::vector<int> clients;
    for (int i = 0; i < count; ++i) clients.push_back(ConnectLoopback(static_cast<uint16_t>(server.LocalPort())));
    // Each connect has returned, so all of them wait in the backlog.
    pollfd waiting{server.mDescriptor, POLLIN, 0};
    EXPECT_EQ(1, poll(&waiting, 1, static_cast<int>(kSocketWaitBoundMs)));
    return clients;
  }

  PooledSocket* ConnectedPooledSocket() {
    for (auto& pooled : mPooled) {
      if (pooled->socket.mConnected) return pooled.get();
    }
    return nullptr;
  }

  RecordingOwners mOwners;
  FakeOwner mServer;
  bool mGiveSockets = true;
  // Destroyed before the pooled sockets it refers to.
  std::vector<std::unique_ptr<PooledSocket>> mPooled;
  std::unique_ptr<TCPSocketPosix> mServerSocket;
};

TEST_F(ServerSocketPoolTest, FirstFillAsksForTheMinimumAndTenMore) {
  TCPSocketPosix& server = StartServer();
  ASSERT_TRUE(server.mServerListening);
  server.Poll();
  EXPECT_EQ(12, AddSocketEvents());
  EXPECT_EQ(12u, server.mPool->waiting.Count());
  EXPECT_EQ(0, server.mPendingAddSocketFill);
}

TEST_F(ServerSocketPoolTest, AConnectionGoesToAWaitingSocketAndRefillsOnlyBelowTheMinimum) {
  TCPSocketPosix& server = StartServer();
  server.Poll();
  const int client = ConnectLoopback(static_cast<uint16_t>(server.LocalPort()));
  ASSERT_TRUE(ServeSocketsUntil([&] { return ConnectedPooledSocket() != nullptr; }));
  PooledSocket* connection = ConnectedPooledSocket();
  EXPECT_EQ(std::vector<std::string>{"Connected"}, connection->owner.Events());
  EXPECT_EQ(1u, server.mPool->active.Count());
  // Eleven still wait, above the minimum: the fill asks for nobody.
  server.Poll();
  EXPECT_EQ(12, AddSocketEvents());
  EXPECT_EQ(0, server.mPendingAddSocketFill);

  ASSERT_TRUE(WriteAll(client, "to the pool"));
  ASSERT_TRUE(ServeSocketsUntil([&] { return connection->socket.BytesAvailable() == 11; }));
  close(client);
  ASSERT_TRUE(ServeSocketsUntil([&] { return connection->socket.mConnected == 0; }));
  EXPECT_EQ(0u, server.mPool->active.Count());
  EXPECT_EQ(1, server.mPool->connectionsLeft);
}

// A client may connect between Listen and the first poll, whose dispatch
// makes the first fill: it waits for that fill instead of being refused.
TEST_F(ServerSocketPoolTest, AConnectionBeforeTheFirstFillGetsAWaitingSocket) {
  TCPSocketPosix& server = StartServer();
  const int client = ConnectLoopback(static_cast<uint16_t>(server.LocalPort()));
  ASSERT_GE(client, 0);
  server.Poll();
  EXPECT_EQ(12, AddSocketEvents());
  ASSERT_NE(nullptr, ConnectedPooledSocket());
  EXPECT_EQ(std::vector<std::string>{"Connected"}, ConnectedPooledSocket()->owner.Events());
  close(client);
}

TEST_F(ServerSocketPoolTest, WithNoConnectionsLeftAConnectionIsClosedAtOnce) {
  TCPSocketPosix& server = StartServer();
  server.Poll();
  const int first = ConnectLoopback(static_cast<uint16_t>(server.LocalPort()));
  ASSERT_TRUE(ServeSocketsUntil([&] { return ConnectedPooledSocket() != nullptr; }));
  const int second = ConnectLoopback(static_cast<uint16_t>(server.LocalPort()));
  char byte;
  ASSERT_TRUE(ServeSocketsUntil([&] {
    pollfd closed{second, POLLIN, 0};
    return poll(&closed, 1, 0) > 0;
  }));
  EXPECT_EQ(0, read(second, &byte, 1));
  close(first);
  close(second);
}

TEST_F(ServerSocketPoolTest, AFillBelowTheMinimumWaitsForTheNextDispatch) {
  mGiveSockets = false;
  TCPSocketPosix& server = StartServer();
  server.Poll();
  EXPECT_EQ(12, AddSocketEvents());
  ServerSocketPoolMarkFill(server.mPool);
  server.mPendingAddSocketFill = 1;
  server.Poll();
  EXPECT_EQ(22, AddSocketEvents());
  EXPECT_EQ(1, server.mPendingAddSocketFill);
  server.Poll();
  EXPECT_EQ(32, AddSocketEvents());
}

// A burst of clients waits in the backlog: one wake of the main loop takes
// all of them, not one, unless its time ran out first (a slow machine, an
// emulator, the sanitizers).
TEST_F(ServerSocketPoolTest, OneWakeTakesSeveralWaitingConnections) {
  const std::vector<int> clients = StartServerWithWaitingClients(5);
  TCPSocketPosix& server = *mServerSocket;
  const auto start = std::chrono::steady_clock::now();
  g_main_context_iteration(nullptr, FALSE);
  const auto spent = std::chrono::steady_clock::now() - start;
  const uint32_t taken = server.mPool->active.Count();
  EXPECT_EQ(8 - static_cast<int32_t>(taken), server.mPool->connectionsLeft);
  if (taken < 5u) {
    EXPECT_GE(spent, WakeBudget::kMostTime) << "the wake took " << taken << " of 5 before its time was spent";
  }
  for (int client : clients) close(client);
}

// Stands in for accept: the first call takes twice a wake's time first, as an
// accept whose handlers are slow does.
int gSlowFirstAcceptCalls = 0;
int SlowFirstAccept(int descriptor, sockaddr* peer, socklen_t* size) noexcept {
  if (gSlowFirstAcceptCalls++ == 0) std::this_thread::sleep_for(2 * WakeBudget::kMostTime);
  return ::accept(descriptor, peer, size);
}

// The first accept of a wake counts toward its time as the later ones do: one
// that took longer than the wake's time ends the wake, and the connections
// still waiting are taken by the next wakes.
TEST_F(ServerSocketPoolTest, AFirstAcceptLongerThanTheWakesTimeEndsTheWake) {
  const std::vector<int> clients = StartServerWithWaitingClients(3);
  TCPSocketPosix& server = *mServerSocket;
  TableRestorer restore;
  gSlowFirstAcceptCalls = 0;
  SocketFunctionsToReplace().accept = &SlowFirstAccept;
  g_main_context_iteration(nullptr, FALSE);
  EXPECT_EQ(1u, server.mPool->active.Count());
  EXPECT_TRUE(ServeSocketsUntil([&] { return server.mPool->active.Count() == 3u; }));
  for (int client : clients) close(client);
}

// The listener stops from inside an AddSocket handler, in the first fill of a
// dispatch or in the one a connection waiting before it starts: the fill ends
// there, and the connection is closed with the listener.
TEST_F(ServerSocketPoolTest, AnAddSocketHandlerThatStopsListeningEndsTheFill) {
  for (bool clientFirst : {false, true}) {
    mPooled.clear();
    Owners()[&mServer.header].events.clear();
    Owners()[&mServer.header].addSocket = [this] {
      RuntimeObjectHeader* socket = NewPooledSocket();
      if (AddSocketEvents() == 3) {
        mServerSocket->Close(false);
        mServerSocket->Reset(true);
      }
      return socket;
    };
    TCPSocketPosix& server = StartServer();
    const int client = clientFirst ? ConnectLoopback(static_cast<uint16_t>(server.LocalPort())) : -1;
    server.Poll();
    EXPECT_EQ(3, AddSocketEvents()) << clientFirst;
    EXPECT_EQ(0, server.mListening);
    EXPECT_EQ(0u, server.mPool->waiting.Count());
    for (auto& pooled : mPooled) EXPECT_EQ(0, pooled->socket.mOwnerLocked) << clientFirst;
    if (clientFirst) {
      pollfd closed{client, POLLIN, 0};
      ASSERT_EQ(1, poll(&closed, 1, static_cast<int>(kSocketWaitBoundMs)));
      char byte;
      EXPECT_EQ(0, recv(client, &byte, 1, MSG_DONTWAIT));
      close(client);
    }
    mServerSocket.reset();
  }
}

// An AddSocket handler that gives the same socket again: it waits once, and
// once connected it is no place for the next connection, which is refused
// instead of taking the first one's socket.
TEST_F(ServerSocketPoolTest, ASocketGivenAgainWaitsOnceAndKeepsItsConnection) {
  Owners()[&mServer.header].maximum = 2;
  RuntimeObjectHeader* only = NewPooledSocket();
  PooledSocket& pooled = *mPooled.back();
  Owners()[&mServer.header].addSocket = [only] { return only; };
  TCPSocketPosix& server = StartServer();
  server.Poll();
  EXPECT_EQ(1u, server.mPool->waiting.Count());
  const int first = ConnectLoopback(static_cast<uint16_t>(server.LocalPort()));
  ASSERT_TRUE(ServeSocketsUntil([&] { return pooled.socket.mConnected != 0; }));
  const int second = ConnectLoopback(static_cast<uint16_t>(server.LocalPort()));
  auto peerPort = [](int descriptor) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
  };
  auto localPort = [](int descriptor) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
  };
  ASSERT_TRUE(ServeSocketsUntil([&] {
    pollfd closed{second, POLLIN, 0};
    return poll(&closed, 1, 0) > 0 || peerPort(pooled.socket.mDescriptor) == localPort(second);
  }));
  EXPECT_EQ(localPort(first), peerPort(pooled.socket.mDescriptor));
  char byte;
  EXPECT_EQ(0, recv(second, &byte, 1, MSG_DONTWAIT));
  close(first);
  close(second);
}

// A waiting socket the application closes (or uses elsewhere) gives its place
// back, with the reference the pool held.
TEST_F(ServerSocketPoolTest, AWaitingSocketThatIsClosedLeavesThePool) {
  TCPSocketPosix& server = StartServer();
  server.Poll();
  ASSERT_EQ(12u, server.mPool->waiting.Count());
  PooledSocket& closed = *mPooled.back();
  closed.socket.Close(false);
  EXPECT_EQ(0, closed.socket.mOwnerLocked);
  EXPECT_EQ(11u, server.mPool->waiting.Count());
  const int client = ConnectLoopback(static_cast<uint16_t>(server.LocalPort()));
  ASSERT_TRUE(ServeSocketsUntil([&] { return ConnectedPooledSocket() != nullptr; }));
  EXPECT_NE(&closed, ConnectedPooledSocket());
  EXPECT_EQ(0, closed.socket.mConnected);
  close(client);
}

// Out of descriptors, the ServerSocket hears it once and goes on listening;
// connections are handed over again once descriptors are free. Descriptors
// freed one at a time let the waiting connections through one at a time, and
// that is the same running out: it hears again only after its listener had
// nothing left waiting.
TEST_F(ServerSocketPoolTest, OutOfDescriptorsIsReportedOnceEachTimeAndTheListenerStays) {
  Owners()[&mServer.header].maximum = 10;
  TCPSocketPosix& server = StartServer();
  server.Poll();
  const SocketFunctionTable saved = SocketFunctions();
  const auto pollOutOfDescriptors = [&] {
    SocketFunctionsToReplace().accept = &FailingAccept;
    gFailingAcceptErrno = EMFILE;
    server.Poll();
    server.Poll();
    SocketFunctionsToReplace() = saved;
  };
  const auto reports = [&] {
    const std::vector<std::string>& events = mServer.Events();
    return std::count(events.begin(), events.end(), "ServerError 24");
  };
  const auto connections = [&] {
    return std::count_if(mPooled.begin(), mPooled.end(), [](const auto& p) { return p->socket.mConnected != 0; });
  };
  std::vector<int> clients;
  for (int i = 0; i < 2; ++i) clients.push_back(ConnectLoopback(static_cast<uint16_t>(server.LocalPort())));
  pollOutOfDescriptors();
  EXPECT_EQ(1, reports());
  server.Poll();
  EXPECT_EQ(1, connections());
  pollOutOfDescriptors();
  EXPECT_EQ(1, reports()) << "the second waiting connection is the same running out";
  server.Poll();
  EXPECT_EQ(2, connections());
  server.Poll();
  clients.push_back(ConnectLoopback(static_cast<uint16_t>(server.LocalPort())));
  pollOutOfDescriptors();
  EXPECT_EQ(2, reports()) << "running out after the backlog emptied is heard again";
  EXPECT_EQ(0, std::count(mServer.Events().begin(), mServer.Events().end(), "Error 24"));
  EXPECT_NE(0, server.mListening);
  server.Poll();
  EXPECT_EQ(3, connections());
  for (int client : clients) close(client);
}

// Clients that connect while nobody accepts wait in the listen backlog, which
// holds the whole burst whatever the pool's minimum.
TEST_F(ServerSocketPoolTest, ABurstWaitsInTheBacklogWhateverTheMinimum) {
  Owners()[&mServer.header].minimum = 1;
  Owners()[&mServer.header].maximum = 200;
  TCPSocketPosix& server = StartServer();
  constexpr int kClients = 100;
  std::vector<pollfd> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back({ConnectWithoutWaiting(static_cast<uint16_t>(server.LocalPort())), POLLOUT, 0});
  }
  EXPECT_EQ(kClients, WaitUntilConnected(clients));
  for (const pollfd& client : clients) close(client.fd);
}

// A wake of the main loop takes the connections that wait until none is left
// or its time is spent, never stopping early: how many one wake takes is the
// machine's speed (under an emulator a tenth), so each wake is held to that
// promise, and the whole burst is taken.
TEST_F(ServerSocketPoolTest, WakesTakeTheBurstUntilNoneWaitsOrTheirTimeIsSpent) {
  constexpr uint32_t kClients = 40;
  // Room in the backlog whatever its size: only the wakes are measured here.
  Owners()[&mServer.header].minimum = 64;
  Owners()[&mServer.header].maximum = kClients;
  TCPSocketPosix& server = StartServer();
  server.Poll();
  std::vector<pollfd> clients;
  for (uint32_t i = 0; i < kClients; ++i) {
    clients.push_back({ConnectWithoutWaiting(static_cast<uint16_t>(server.LocalPort())), POLLOUT, 0});
  }
  ASSERT_EQ(static_cast<int>(kClients), WaitUntilConnected(clients));
  // A pass may serve other sources only (the new connections' own); one that
  // serves the listener and leaves some waiting must have spent its time.
  uint32_t taken = 0;
  for (uint32_t pass = 0; pass < 4 * kClients && taken < kClients; ++pass) {
    const auto start = std::chrono::steady_clock::now();
    g_main_context_iteration(nullptr, FALSE);
    const auto spent = std::chrono::steady_clock::now() - start;
    const uint32_t now = server.mPool->active.Count();
    if (now > taken && now < kClients) {
      EXPECT_GE(spent, WakeBudget::kMostTime) << "pass " << pass << " left " << kClients - now
                                              << " connections waiting before its time was spent";
    }
    taken = now;
  }
  EXPECT_EQ(kClients, taken);
  for (const pollfd& client : clients) close(client.fd);
}

}  // namespace
}  // namespace kq
