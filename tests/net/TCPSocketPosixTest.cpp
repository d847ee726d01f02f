#include "net/TCPSocketPosix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

#include "net/SocketFunctionTable.h"
#include "net/SocketLayer.h"
#include "net/SocketMemoryBounds.h"
#include "net/WakeBudget.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"
#include "tests/net/ClientAndPeer.h"
#include "tests/net/SocketOwnerRecorder.h"
#include "tests/net/SocketTestSupport.h"

namespace kq {
namespace {

using namespace test;

class TCPSocketPosixTest : public WatchedSocketTest {
 protected:
  void ConnectTo(TCPSocketPosix& socket, const char* host, uint16_t port) {
    OwnedString address(MakeString(host));
    socket.Connect(address.s, port);
  }
};

TEST_F(TCPSocketPosixTest, EchoesTenMebibytesByteExactEachWay) {
  ClientAndPeer pair;
  TCPSocketPosix& socket = pair.socket;
  RecordingDelegate& delegate = pair.delegate;
  const int peer = pair.peer;
  ASSERT_GE(peer, 0);
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.mConnected != 0; }));

  const std::string sent = PatternBytes(10u << 20);
  std::thread echo([&] {
    WriteAll(peer, ReadExactly(peer, sent.size()));
  });
  WriteBytes(socket, sent);
  std::string received;
  const bool complete = ServeSocketsUntil([&] {
    received += ReadAllOf(socket);
    return received.size() >= sent.size() || !delegate.errors.empty();
  });
  echo.join();
  ASSERT_TRUE(complete);
  EXPECT_TRUE(received == sent);
  EXPECT_EQ(0u, socket.BytesLeftToSend());
  EXPECT_TRUE(delegate.Saw("SendComplete"));
}

TEST_F(TCPSocketPosixTest, AFullReceiveQueuePausesThePeerAndLosesNothing) {
  ClientAndPeer pair;
  ASSERT_TRUE(ServeSocketsUntil([&] { return pair.socket.mConnected != 0; }));
  const std::string sent = PatternBytes(TCPSocketPosix::kReceiveQueueCap + (4u << 20));
  std::thread writer([&] { WriteAll(pair.peer, sent); });
  ASSERT_TRUE(ServeSocketsUntil([&] { return pair.socket.BytesAvailable() >= TCPSocketPosix::kReceiveQueueCap; }));
  // One receive at most went past the mark before reading stopped.
  EXPECT_LE(pair.socket.BytesAvailable(), TCPSocketPosix::kReceiveQueueCap + (1u << 20));
  std::string received;
  const bool complete = ServeSocketsUntil([&] {
    received += ReadAllOf(pair.socket);
    return received.size() >= sent.size();
  });
  writer.join();
  ASSERT_TRUE(complete);
  EXPECT_TRUE(received == sent);
}

TEST_F(TCPSocketPosixTest, RefusedConnectFiresOnlyError103) {
  uint16_t unusedPort;
  {
    LoopbackListener closedAgain;
    unusedPort = closedAgain.port;
  }
  RecordingDelegate delegate;
  TCPSocketPosix socket(nullptr, &delegate);
  ConnectTo(socket, "127.0.0.1", unusedPort);
  ASSERT_TRUE(ServeSocketsUntil([&] { return !delegate.events.empty(); }));
  EXPECT_EQ(std::vector<std::string>{"Error 103"}, delegate.events);
  EXPECT_EQ(-1, socket.Handle());
}

int gConnectCalls = 0;
int gConnectErrno = 0;

hostent* ResolveNothing(const char*) noexcept { return nullptr; }
int FailConnect(int, const sockaddr*, socklen_t) noexcept {
  ++gConnectCalls;
  errno = gConnectErrno;
  return -1;
}

TEST_F(TCPSocketPosixTest, UnresolvableHostIs103WithoutConnecting) {
  TableRestorer restore;
  SocketFunctionsToReplace().gethostbyname = &ResolveNothing;
  SocketFunctionsToReplace().connect = &FailConnect;
  gConnectCalls = 0;
  RecordingDelegate delegate;
  TCPSocketPosix socket(nullptr, &delegate);
  ConnectTo(socket, "no-such-host", 80);
  EXPECT_EQ(std::vector<std::string>{"Error 103"}, delegate.events);
  EXPECT_EQ(0, gConnectCalls);
}

TEST_F(TCPSocketPosixTest, ConnectFailuresMapToSocketCodes) {
  struct Case {
    int systemError;
    int32_t code;
  };
  const Case cases[] = {{ENETUNREACH, 103}, {ETIMEDOUT, 103}, {ECONNREFUSED, 103}, {EACCES, 107},
                        {ENOBUFS, 108},     {EADDRINUSE, 105}, {EPIPE, 102},       {EINVAL, EINVAL}};
  TableRestorer restore;
  SocketFunctionsToReplace().connect = &FailConnect;
  for (const Case& c : cases) {
    gConnectErrno = c.systemError;
    RecordingDelegate delegate;
    TCPSocketPosix socket(nullptr, &delegate);
    ConnectTo(socket, "127.0.0.1", 9);
    EXPECT_EQ(std::vector<int32_t>{c.code}, delegate.errors) << "errno " << c.systemError;
  }
}

TEST_F(TCPSocketPosixTest, HalfCloseAfterDataDeliversEveryByteThenError102) {
  ClientAndPeer pair;
  TCPSocketPosix& socket = pair.socket;
  RecordingDelegate& delegate = pair.delegate;
  const int peer = pair.peer;
  const std::string sent = PatternBytes(200000);
  ASSERT_TRUE(WriteAll(peer, sent));
  shutdown(peer, SHUT_WR);
  ASSERT_TRUE(ServeSocketsUntil([&] { return !delegate.errors.empty(); }));
  EXPECT_EQ(std::vector<int32_t>{102}, delegate.errors);
  EXPECT_TRUE(ReadAllOf(socket) == sent);
  EXPECT_EQ("Error 102", delegate.events.back());
  EXPECT_EQ("Connected", delegate.events.front());
}

TEST_F(TCPSocketPosixTest, ResetMidStreamIs102AndKeepsReceivedBytes) {
  ClientAndPeer pair;
  TCPSocketPosix& socket = pair.socket;
  RecordingDelegate& delegate = pair.delegate;
  const int peer = pair.peer;
  ASSERT_TRUE(WriteAll(peer, "partial"));
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.BytesAvailable() == 7; }));
  pair.ResetPeer();
  ASSERT_TRUE(ServeSocketsUntil([&] { return !delegate.errors.empty(); }));
  EXPECT_EQ(std::vector<int32_t>{102}, delegate.errors);
  EXPECT_EQ("partial", ReadAllOf(socket));
}

TEST_F(TCPSocketPosixTest, WritingToAClosedPeerIsAnErrorNotASignal) {
  ClientAndPeer pair;
  TCPSocketPosix& socket = pair.socket;
  RecordingDelegate& delegate = pair.delegate;
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.mConnected != 0; }));
  pair.ResetPeer();
  WriteBytes(socket, PatternBytes(1u << 20));
  ASSERT_TRUE(ServeSocketsUntil([&] { return !delegate.errors.empty(); }));
  EXPECT_EQ(std::vector<int32_t>{102}, delegate.errors);
}

TEST_F(TCPSocketPosixTest, ListenerWithoutPoolBecomesItsFirstConnection) {
  RecordingDelegate delegate;
  TCPSocketPosix server(nullptr, &delegate);
  server.Listen(0);
  const int32_t port = server.LocalPort();
  ASSERT_GT(port, 0);
  const int client = ConnectLoopback(static_cast<uint16_t>(port));
  ASSERT_GE(client, 0);
  ASSERT_TRUE(ServeSocketsUntil([&] { return delegate.Saw("Connected"); }));
  EXPECT_EQ(0, server.mListening);
  // The accepted descriptor must neither block the main loop nor leak into
  // child processes.
  EXPECT_NE(0, fcntl(server.Handle(), F_GETFL) & O_NONBLOCK);
  EXPECT_NE(0, fcntl(server.Handle(), F_GETFD) & FD_CLOEXEC);
  ASSERT_TRUE(WriteAll(client, "ping"));
  ASSERT_TRUE(ServeSocketsUntil([&] { return server.BytesAvailable() == 4; }));
  EXPECT_EQ("ping", ReadAllOf(server));
  EXPECT_EQ(-1, ConnectLoopback(static_cast<uint16_t>(port)));
  close(client);
}

TEST_F(TCPSocketPosixTest, FailedAcceptStopsOrIsPassedOver) {
  struct Case {
    int systemError;
    bool stillListening;
    std::vector<int32_t> errors;
  };
  const Case cases[] = {{EAGAIN, true, {}},  {EINTR, true, {}},  {ECONNABORTED, true, {}},
                        {EMFILE, true, {}},  {ENFILE, true, {}}, {EINVAL, false, {EINVAL}}};
  for (const Case& c : cases) {
    RecordingDelegate delegate;
    TCPSocketPosix server(nullptr, &delegate);
    server.Listen(0);
    const int client = ConnectLoopback(static_cast<uint16_t>(server.LocalPort()));
    {
      TableRestorer restore;
      SocketFunctionsToReplace().accept = &FailingAccept;
      gFailingAcceptErrno = c.systemError;
      server.Poll();
    }
    EXPECT_EQ(c.errors, delegate.errors) << "errno " << c.systemError;
    EXPECT_EQ(c.stillListening, server.mListening != 0 && server.Handle() >= 0) << "errno " << c.systemError;
    EXPECT_FALSE(delegate.Saw("Connected")) << "errno " << c.systemError;
    close(client);
  }
}

// Out of descriptors, a listener stays, but a connection waiting in its
// backlog must not wake the main loop over and over: accept is tried again by
// later polls, and succeeds once descriptors are free.
TEST_F(TCPSocketPosixTest, AcceptOutOfDescriptorsWaitsUnwatchedAndAcceptsLater) {
  for (int systemError : {EMFILE, ENFILE}) {
    RecordingDelegate delegate;
    TCPSocketPosix server(nullptr, &delegate);
    server.Listen(0);
    const int client = ConnectLoopback(static_cast<uint16_t>(server.LocalPort()));
    {
      TableRestorer restore;
      SocketFunctionsToReplace().accept = &FailingAccept;
      gFailingAcceptErrno = systemError;
      gFailingAcceptCalls = 0;
      server.Poll();
      ASSERT_EQ(1, gFailingAcceptCalls);
      for (int i = 0; i < 20; ++i) g_main_context_iteration(nullptr, FALSE);
      // The polling task may come round once meanwhile; a watch would call on every pass.
      EXPECT_LE(gFailingAcceptCalls, 2) << "errno " << systemError;
    }
    EXPECT_TRUE(delegate.errors.empty()) << "errno " << systemError;
    EXPECT_NE(0, server.mListening);
    server.Poll();
    EXPECT_TRUE(delegate.Saw("Connected")) << "errno " << systemError;
    close(client);
  }
}

// A peer that sends its request and shuts its sending side down still reads:
// the reply written for it goes out whole before the connection ends.
TEST_F(TCPSocketPosixTest, AReplyToAPeerThatHalfClosedGoesOutBeforeError102) {
  for (size_t replySize : {size_t{100}, size_t{5000000}}) {
    ClientAndPeer pair;
    RecordingDelegate& delegate = pair.delegate;
    const int peer = pair.peer;
    const std::string reply = PatternBytes(replySize);
    delegate.onData = [&](TCPSocket* socket) {
      OwnedString request;
      socket->ReadAll(&request.s);
      if (BytesOf(request.s) == "request") WriteBytes(*socket, reply);
    };
    ASSERT_TRUE(WriteAll(peer, "request"));
    shutdown(peer, SHUT_WR);
    std::string received;
    std::thread reader([&] { received = ReadExactly(peer, replySize + 1); });
    ASSERT_TRUE(ServeSocketsUntil([&] { return !delegate.errors.empty(); }));
    reader.join();
    EXPECT_EQ(replySize, received.size());
    EXPECT_TRUE(received == reply) << replySize;
    EXPECT_EQ(std::vector<int32_t>{102}, delegate.errors);
    EXPECT_EQ("Error 102", delegate.events.back());
  }
}

// A peer that reads nothing holds Flush only for a while, and what did not go
// stays queued; the peer takes it all once it reads.
TEST_F(TCPSocketPosixTest, FlushToAPeerThatReadsNothingEndsAndKeepsTheOutput) {
  ClientAndPeer pair;
  TCPSocketPosix& socket = pair.socket;
  const int peer = pair.peer;
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.mConnected != 0; }));
  const std::string sent = PatternBytes(16u << 20);
  WriteBytes(socket, sent);
  bool flushed = false;
  std::thread stopper([&] {
    // Only a Flush that never ends meets this: the reset ends it with an error.
    for (int i = 0; i < 600 && !__atomic_load_n(&flushed, __ATOMIC_ACQUIRE); ++i) usleep(100000);
    if (!__atomic_load_n(&flushed, __ATOMIC_ACQUIRE)) shutdown(peer, SHUT_RDWR);
  });
  socket.Flush();
  __atomic_store_n(&flushed, true, __ATOMIC_RELEASE);
  stopper.join();
  EXPECT_TRUE(pair.delegate.errors.empty());
  const uint32_t kept = socket.BytesLeftToSend();
  EXPECT_GT(kept, 0u);
  std::string received;
  std::thread reader([&] { received = ReadExactly(peer, sent.size()); });
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.BytesLeftToSend() == 0 || !pair.delegate.errors.empty(); }));
  reader.join();
  EXPECT_TRUE(received == sent);
}

// Output that can never go gives its memory back when the connection ends.
// Short Writes are copied into chunks and long ones wait as their strings:
// the chunks are freed and the strings' references given back. Megabytes, not
// tens of them: under the emulator the sanitizers' shadow shares the 32-bit
// address space with the cases before.
TEST_F(TCPSocketPosixTest, AResetConnectionGivesItsQueuedOutputBack) {
  ClientAndPeer pair;
  TCPSocketPosix& socket = pair.socket;
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.mConnected != 0; }));
  const std::string piece = PatternBytes(TCPSocketPosix::kShortestHeldText - 1);
  for (uint32_t written = 0; written < (8u << 20); written += piece.size()) WriteBytes(socket, piece);
  OwnedString held(MakeString(PatternBytes(4u << 20)));
  socket.Write(held.s);
  EXPECT_EQ(2u, held.s->count);
  // The peer takes part of the copies, whose chunks then wait in the pool.
  std::atomic<bool> taken{false};
  std::thread reader([&] {
    ReadExactly(pair.peer, 4u << 20);
    taken = true;
  });
  const bool pooled = ServeSocketsUntil([&] { return taken && socket.mSendQueue->mFreePool.Count() > 0; });
  reader.join();
  ASSERT_TRUE(pooled);
  pair.ResetPeer();
  ASSERT_TRUE(ServeSocketsUntil([&] { return !pair.delegate.errors.empty(); }));
  EXPECT_EQ(std::vector<int32_t>{102}, pair.delegate.errors);
  EXPECT_EQ(0u, socket.BytesLeftToSend());
  EXPECT_EQ(nullptr, socket.mSendQueue->mHead);
  EXPECT_EQ(0u, socket.mSendQueue->mFreePool.Count());
  EXPECT_EQ(1u, held.s->count);
}

// A long Write waits as the writer's string itself, not a copy, and still
// arrives as written: the writer may change its string or let it go at once.
// Its bytes count against the bounds of the output while they wait.
TEST_F(TCPSocketPosixTest, ALongWriteWaitsAsItsStringAndArrivesAsWritten) {
  ClientAndPeer pair;
  TCPSocketPosix& socket = pair.socket;
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.mConnected != 0; }));
  const uint32_t queuedElsewhere = QueuedOutputHeld();
  const std::string sent = PatternBytes(8u << 20);
  TULOstring text = MakeString(sent);
  socket.Write(text);
  const uint32_t left = socket.BytesLeftToSend();
  ASSERT_GT(left, 0u);
  EXPECT_EQ(queuedElsewhere + left, QueuedOutputHeld());
  EXPECT_EQ(2u, text->count);
  *StringMutableCharAt(&text, static_cast<int32_t>(sent.size() - 1)) ^= 0xFF;
  *StringMutableCharAt(&text, 0) ^= 0xFF;
  StringRelease(text);

  std::string received;
  std::thread reader([&] { received = ReadExactly(pair.peer, sent.size()); });
  EXPECT_TRUE(ServeSocketsUntil([&] { return socket.BytesLeftToSend() == 0 || !pair.delegate.errors.empty(); }));
  reader.join();
  EXPECT_TRUE(received == sent);
  EXPECT_EQ(queuedElsewhere, QueuedOutputHeld());
}

TEST_F(TCPSocketPosixTest, LocalDomainPathLengths) {
  struct Case {
    size_t length;
    int32_t error;
  };
  // Nothing listens on the paths that fit: connecting finds no file.
  const Case cases[] = {{107, 103}, {108, ENAMETOOLONG}, {4096, ENAMETOOLONG}};
  TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.path + "/" + std::string(c.length - folder.path.size() - 1, 'p');
    RecordingDelegate delegate;
    TCPSocketPosix socket(nullptr, &delegate);
    OwnedString text(MakeString(path));
    socket.SetLocalDomainPath(text.s);
    ConnectTo(socket, "", 0);
    EXPECT_EQ(std::vector<int32_t>{c.error}, delegate.errors) << c.length;
  }
}

TEST_F(TCPSocketPosixTest, ServerFileSurvivesTheClientsClose) {
  TempFolder folder;
  OwnedString path(MakeString(folder.path + "/server"));
  RecordingDelegate serverEvents, clientEvents;
  TCPSocketPosix server(nullptr, &serverEvents), client(nullptr, &clientEvents);
  server.SetLocalDomainPath(path.s);
  server.Listen(0);
  client.SetLocalDomainPath(path.s);
  ConnectTo(client, "", 0);
  ASSERT_TRUE(ServeSocketsUntil([&] { return serverEvents.Saw("Connected") && clientEvents.Saw("Connected"); }));
  OwnedString remote(client.RemoteAddress());
  EXPECT_EQ(folder.path + "/server", BytesOf(remote.s));
  client.Close(false);
  struct stat info;
  EXPECT_EQ(0, stat((folder.path + "/server").c_str(), &info));
  server.Close(false);
  EXPECT_NE(0, stat((folder.path + "/server").c_str(), &info));
}

// Descriptors past an fd_set's 1,024 are served like any other.
int HighSocket(int domain, int type, int protocol) noexcept {
  const int low = ::socket(domain, type, protocol);
  if (low < 0) return low;
  const int high = fcntl(low, F_DUPFD_CLOEXEC, 1500);
  close(low);
  return high;
}

TEST_F(TCPSocketPosixTest, DescriptorsPast1023AreServed) {
  rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  const rlimit saved = limit;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < 2048) GTEST_SKIP() << "the hard limit is too low";
  limit.rlim_cur = 2048;
  ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &limit));
  {
    TableRestorer restore;
    SocketFunctionsToReplace().socket = &HighSocket;
    ClientAndPeer pair;
    ASSERT_GE(pair.socket.Handle(), 1024);
    ASSERT_TRUE(WriteAll(pair.peer, "high"));
    EXPECT_TRUE(ServeSocketsUntil([&] { return pair.socket.BytesAvailable() == 4; }));
  }
  setrlimit(RLIMIT_NOFILE, &saved);
}

TEST_F(TCPSocketPosixTest, ReadCountsAndLookahead) {
  ClientAndPeer pair("localhost");
  TCPSocketPosix& socket = pair.socket;
  const int peer = pair.peer;
  ASSERT_TRUE(WriteAll(peer, "abcdef"));
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.BytesAvailable() == 6; }));
  OwnedString look1(socket.Lookahead()), look2(socket.Lookahead());
  EXPECT_EQ("abcdef", BytesOf(look1.s));
  EXPECT_EQ("abcdef", BytesOf(look2.s));
  OwnedString two;
  socket.Read(&two.s, 2);
  EXPECT_EQ("ab", BytesOf(two.s));
  OwnedString rest;
  socket.Read(&rest.s, -1);
  EXPECT_EQ("cdef", BytesOf(rest.s));
  OwnedString untouched(MakeString("kept"));
  socket.Read(&untouched.s, 5);
  EXPECT_EQ("kept", BytesOf(untouched.s));
}

TEST_F(TCPSocketPosixTest, HeldBackEventsWaitForTheOwnerWhileADelegateHearsItsOwn) {
  RecordingOwners owners;
  LoopbackListener listener;
  FakeOwner owner;
  RecordingDelegate delegate;
  TCPSocketPosix owned(&owner.header, nullptr), delegated(nullptr, &delegate);
  OwnedString address(MakeString("127.0.0.1"));
  owned.Connect(address.s, listener.port);
  delegated.Connect(address.s, listener.port);
  const int ownedPeer = listener.Accept(), delegatedPeer = listener.Accept();
  ASSERT_TRUE(ServeSocketsUntil([&] { return !owner.Events().empty() && delegate.Saw("Connected"); }));

  SocketEventsSuspend();
  ASSERT_TRUE(WriteAll(ownedPeer, "held"));
  ASSERT_TRUE(WriteAll(delegatedPeer, "heard"));
  ASSERT_TRUE(ServeSocketsUntil([&] { return owned.BytesAvailable() == 4 && delegate.Saw("DataAvailable"); }));
  EXPECT_EQ(std::vector<std::string>{"Connected"}, owner.Events());
  SocketEventsResume();
  owned.Poll();
  EXPECT_EQ((std::vector<std::string>{"Connected", "DataAvailable"}), owner.Events());
  close(ownedPeer);
  close(delegatedPeer);
}

// One wake sends what the socket takes, not one piece of 64 KiB: a bulk
// stream would otherwise wait on the main loop between its pieces.
TEST_F(TCPSocketPosixTest, OneWakeSendsWhatTheSocketTakes) {
  ClientAndPeer pair;
  ASSERT_TRUE(ServeSocketsUntil([&] { return pair.socket.mConnected != 0; }));
  constexpr uint32_t kWritten = 1u << 20;
  WriteBytes(pair.socket, PatternBytes(kWritten));
  pair.socket.Poll();
  // Both kernel buffers together hold far more than four pieces.
  EXPECT_LE(pair.socket.BytesLeftToSend(), kWritten - 4 * 65536);
}

// A flooding peer must leave the main loop to the rest between the wakes of
// its socket: one wake takes a bounded count of bytes, however many wait.
TEST_F(TCPSocketPosixTest, OneWakeReadsABoundedCountOfWhatWaits) {
  ClientAndPeer pair;
  ASSERT_TRUE(ServeSocketsUntil([&] { return pair.socket.mConnected != 0; }));
  const std::string sent = PatternBytes(1u << 20);
  // The socket's receive buffer holds the whole megabyte.
  ASSERT_TRUE(WriteAll(pair.peer, sent));
  int waiting = 0;
  ASSERT_TRUE(ServeSocketsUntil([&] {
    ioctl(pair.socket.mDescriptor, FIONREAD, &waiting);
    return waiting == static_cast<int>(sent.size());
  }));
  pair.socket.Poll();
  EXPECT_GT(pair.socket.BytesAvailable(), 0u);
  EXPECT_LE(pair.socket.BytesAvailable(), WakeBudget::kMostBytesReceived);
  std::string received;
  ASSERT_TRUE(ServeSocketsUntil([&] {
    received += ReadAllOf(pair.socket);
    return received.size() >= sent.size();
  }));
  EXPECT_TRUE(received == sent);
}

// Many busy sockets must not hold one pass of the main loop for their count
// of wakes: together they take a bounded count of bytes, and each of them
// still moves on.
TEST_F(TCPSocketPosixTest, TheWakesOfOnePassShareABound) {
  constexpr size_t kSockets = 32;
  std::vector<std::unique_ptr<ClientAndPeer>> pairs;
  for (size_t i = 0; i < kSockets; ++i) pairs.push_back(std::make_unique<ClientAndPeer>());
  ASSERT_TRUE(ServeSocketsUntil([&] {
    for (const auto& pair : pairs) {
      if (!pair->socket.mConnected) return false;
    }
    return true;
  }));
  const std::string sent = PatternBytes(256u << 10);
  for (const auto& pair : pairs) {
    ASSERT_TRUE(WriteAll(pair->peer, sent));
    int waiting = 0;
    ASSERT_TRUE(ServeSocketsUntil([&] {
      ioctl(pair->socket.mDescriptor, FIONREAD, &waiting);
      return waiting == static_cast<int>(sent.size());
    }));
  }
  // One pass, in which every socket's watch is ready.
  g_main_context_iteration(nullptr, FALSE);
  uint32_t taken = 0;
  for (const auto& pair : pairs) {
    EXPECT_GT(pair->socket.BytesAvailable(), 0u);
    taken += pair->socket.BytesAvailable();
  }
  EXPECT_LE(taken, WakeBudget::kMostBytesPerPass + WakeBudget::kMostBytesReceived +
                       (kSockets - 1) * WakeBudget::kPieceOnceThePassIsSpent);
  for (const auto& pair : pairs) {
    std::string received;
    ASSERT_TRUE(ServeSocketsUntil([&] {
      received += ReadAllOf(pair->socket);
      return received.size() >= sent.size();
    }));
    EXPECT_TRUE(received == sent);
  }
}

// A reply to a connection with nothing queued goes to the system within the
// Write, as a plain server writes it: the peer has it before the main loop
// wakes again, and the events of its sending follow as ever.
TEST_F(TCPSocketPosixTest, AWriteWithNothingQueuedReachesThePeerWithinTheCall) {
  ClientAndPeer pair;
  ASSERT_TRUE(ServeSocketsUntil([&] { return pair.socket.mConnected != 0; }));
  WriteBytes(pair.socket, "reply");
  char got[16] = {};
  EXPECT_EQ(5, recv(pair.peer, got, sizeof got, MSG_DONTWAIT));
  EXPECT_EQ(std::string("reply"), got);
  EXPECT_EQ(0u, pair.socket.BytesLeftToSend());
  // The main loop's pass delivers what a dispatch left pending.
  EXPECT_TRUE(ServeSocketsUntil([&] {
    SocketPollAll(false);
    return pair.delegate.Saw("SendComplete");
  }));
}

// Bytes written behind queued output wait their turn: nothing overtakes.
TEST_F(TCPSocketPosixTest, AWriteBehindQueuedOutputKeepsTheOrder) {
  ClientAndPeer pair;
  ASSERT_TRUE(ServeSocketsUntil([&] { return pair.socket.mConnected != 0; }));
  const std::string first = PatternBytes(8u << 20);
  WriteBytes(pair.socket, first);
  ASSERT_GT(pair.socket.BytesLeftToSend(), 0u);
  WriteBytes(pair.socket, "end");
  std::string received;
  std::thread reader([&] { received = ReadExactly(pair.peer, first.size() + 3); });
  EXPECT_TRUE(ServeSocketsUntil([&] { return pair.socket.BytesLeftToSend() == 0; }));
  reader.join();
  EXPECT_TRUE(received == first + "end");
}

// A socket polled on its own: counts the polls that reach it.
struct CountedSocket : TCPSocketPosix {
  using TCPSocketPosix::TCPSocketPosix;
  void Poll() override {
    ++polls;
    TCPSocketPosix::Poll();
  }
  int polls = 0;
};

// Idle, a connection costs the main loop's pass nothing: its watch reports
// its readiness. One with an event still to deliver is polled.
TEST_F(TCPSocketPosixTest, TheMainLoopsPassPollsOnlySocketsWithWorkOfTheirOwn) {
  LoopbackListener listener;
  RecordingDelegate delegate;
  CountedSocket socket(nullptr, &delegate);
  ConnectTo(socket, "127.0.0.1", listener.port);
  const int peer = listener.Accept();
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.mConnected != 0; }));
  socket.polls = 0;
  for (int pass = 0; pass < 100; ++pass) SocketPollAll(false);
  EXPECT_EQ(0, socket.polls);
  socket.mPendingSendComplete = 1;
  SocketPollAll(false);
  EXPECT_EQ(1, socket.polls);
  EXPECT_EQ("SendComplete", delegate.events.back());
  close(peer);
}

}  // namespace
}  // namespace kq
