#include "net/SocketMemoryBounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "net/UDPSocketPosix.h"
#include "tests/net/ClientAndPeer.h"
#include "tests/net/PlainDatagramSocket.h"
#include "tests/net/FailingBufferStorage.h"

namespace kq {
namespace {

using namespace test;

class SocketMemoryBoundsTest : public WatchedSocketTest {
 protected:
  void TearDown() override {
    SocketMemoryBoundsInForce() = kSocketMemoryBounds;
    WatchedSocketTest::TearDown();
  }

  // Passes of the main context without waiting for more than a moment: time
  // for sockets that still read to take what their peers sent.
  static void ServeAWhile() {
    for (int pass = 0; pass < 100; ++pass) {
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
      usleep(10000);
    }
  }
};

TEST_F(SocketMemoryBoundsTest, PastTheBoundOnlyTheSocketsThatHoldTheMostPause) {
  const uint32_t bound = 2u << 20;
  SocketMemoryBoundsInForce().received = bound;
  ClientAndPeer flooding, waiting;
  ASSERT_TRUE(ServeSocketsUntil([&] { return flooding.socket.mConnected && waiting.socket.mConnected; }));
  const std::string flood = PatternBytes(6u << 20);
  std::thread floodWriter([&] { WriteAll(flooding.peer, flood); });
  ASSERT_TRUE(ServeSocketsUntil([&] { return ReceivedBytesHeld() >= bound; }));
  ServeAWhile();
  // One receive at most went past the bound before reading stopped.
  const uint32_t flooded = flooding.socket.BytesAvailable();
  EXPECT_EQ(flooded, ReceivedBytesHeld());
  EXPECT_LE(flooded, bound + (1u << 20));
  // Another socket, holding less than its share, still reads: an application
  // that reads it at once is never held up by one that does not.
  const std::string request = PatternBytes(1u << 20);
  std::thread requestWriter([&] { WriteAll(waiting.peer, request); });
  EXPECT_TRUE(ServeSocketsUntil([&] { return waiting.socket.BytesAvailable() >= request.size(); }));
  EXPECT_EQ(flooded, flooding.socket.BytesAvailable());
  // Reading the first socket lets it read again, and nothing is lost.
  std::string received;
  const bool complete = ServeSocketsUntil([&] {
    received += ReadAllOf(flooding.socket);
    return received.size() >= flood.size() && waiting.socket.BytesAvailable() >= request.size();
  });
  floodWriter.join();
  requestWriter.join();
  ASSERT_TRUE(complete);
  EXPECT_TRUE(received == flood);
  EXPECT_TRUE(ReadAllOf(waiting.socket) == request);
  EXPECT_EQ(0u, ReceivedBytesHeld());
}

// A socket paused for the bound, which the application does not read, still
// hears that its peer ended, with every byte the peer sent.
TEST_F(SocketMemoryBoundsTest, APausedSocketHearsItsPeerEnd) {
  const uint32_t bound = 1u << 20;
  SocketMemoryBoundsInForce().received = bound;
  ClientAndPeer pair;
  ASSERT_TRUE(ServeSocketsUntil([&] { return pair.socket.mConnected != 0; }));
  const std::string sent = PatternBytes(bound + (256u << 10));
  std::thread writer([&] { WriteAll(pair.peer, sent); });
  const bool held = ServeSocketsUntil([&] { return ReceivedBytesHeld() >= bound; });
  ServeAWhile();
  writer.join();
  ASSERT_TRUE(held);
  ASSERT_LT(pair.socket.BytesAvailable(), sent.size());
  shutdown(pair.peer, SHUT_WR);
  ASSERT_TRUE(ServeSocketsUntil([&] { return !pair.delegate.errors.empty(); }));
  EXPECT_EQ(std::vector<int32_t>{102}, pair.delegate.errors);
  EXPECT_TRUE(ReadAllOf(pair.socket) == sent);
}

TEST_F(SocketMemoryBoundsTest, PurgedAndClosedSocketsGiveTheirShareBack) {
  SocketMemoryBoundsInForce().received = 1u << 20;
  {
    ClientAndPeer purged, closed;
    ASSERT_TRUE(ServeSocketsUntil([&] { return purged.socket.mConnected && closed.socket.mConnected; }));
    WriteAll(purged.peer, PatternBytes(300000));
    WriteAll(closed.peer, PatternBytes(300000));
    ASSERT_TRUE(ServeSocketsUntil([&] { return ReceivedBytesHeld() == 600000; }));
    purged.socket.Purge();
    EXPECT_EQ(300000u, ReceivedBytesHeld());
    closed.socket.Close(false);
    closed.socket.Reset(true);
    EXPECT_EQ(0u, ReceivedBytesHeld());
    WriteAll(purged.peer, PatternBytes(1000));
    ASSERT_TRUE(ServeSocketsUntil([&] { return ReceivedBytesHeld() == 1000; }));
  }
  EXPECT_EQ(0u, ReceivedBytesHeld());
}

// Bytes taken from the descriptor that cannot be held would leave a gap in
// the stream: the connection ends, and the process goes on.
TEST_F(SocketMemoryBoundsTest, AReceiveThatCannotBeHeldEndsTheConnectionWith108) {
  ClientAndPeer pair;
  ASSERT_TRUE(ServeSocketsUntil([&] { return pair.socket.mConnected != 0; }));
  FailingBufferStorage failing(0);
  WriteAll(pair.peer, PatternBytes(100000));
  ASSERT_TRUE(ServeSocketsUntil([&] { return !pair.delegate.errors.empty(); }));
  EXPECT_EQ(std::vector<int32_t>{108}, pair.delegate.errors);
  EXPECT_EQ(0u, pair.socket.mConnected);
}

TEST_F(SocketMemoryBoundsTest, AWriteThatCannotBeHeldIs108) {
  struct Case {
    const char* what;
    int chunksLeft;             // -1: memory enough
    uint32_t queuedOutputBound;
  };
  const Case cases[] = {
      {"memory runs out", 0, kSocketMemoryBounds.queuedOutput},
      {"the process's output bound", -1, 1u << 20},
  };
  for (const Case& c : cases) {
    ClientAndPeer pair;
    ASSERT_TRUE(ServeSocketsUntil([&] { return pair.socket.mConnected != 0; }));
    SocketMemoryBoundsInForce().queuedOutput = c.queuedOutputBound;
    WriteBytes(pair.socket, PatternBytes(600000));
    std::unique_ptr<FailingBufferStorage> failing;
    if (c.chunksLeft >= 0) failing = std::make_unique<FailingBufferStorage>(c.chunksLeft);
    // More than the queue's last chunk has room for and than the bound: a
    // Write hands the system what it takes at once, so the first one left
    // only part of its bytes queued.
    WriteBytes(pair.socket, PatternBytes(1200000));
    EXPECT_EQ(std::vector<int32_t>{108}, pair.delegate.errors) << c.what;
    EXPECT_EQ(0u, pair.socket.BytesLeftToSend()) << c.what;
    EXPECT_EQ(0u, QueuedOutputHeld()) << c.what;
  }
}

// The bound holds for the output of every socket together: the socket whose
// Write would pass it hears of it, and the others go on.
TEST_F(SocketMemoryBoundsTest, OutputPastTheProcesssBoundIsRefusedToTheSocketThatWrites) {
  SocketMemoryBoundsInForce().queuedOutput = 1u << 20;
  ClientAndPeer first, second;
  ASSERT_TRUE(ServeSocketsUntil([&] { return first.socket.mConnected && second.socket.mConnected; }));
  // A Write hands the system at most 256 KiB at once and queues the rest, so
  // the two together pass the bound.
  const std::string sent = PatternBytes(800000);
  WriteBytes(first.socket, sent);
  WriteBytes(second.socket, sent);
  EXPECT_EQ(std::vector<int32_t>{108}, second.delegate.errors);
  EXPECT_TRUE(first.delegate.errors.empty());
  EXPECT_EQ(first.socket.BytesLeftToSend(), QueuedOutputHeld());
  std::string received;
  std::thread reader([&] { received = ReadExactly(first.peer, sent.size()); });
  ASSERT_TRUE(ServeSocketsUntil([&] { return first.socket.BytesLeftToSend() == 0; }));
  reader.join();
  EXPECT_TRUE(received == sent);
  EXPECT_EQ(0u, QueuedOutputHeld());
}

// Past 2^31 - 1 queued bytes the count would read as negative, and a loop
// that waits while it is above 0 would think everything had gone.
TEST_F(SocketMemoryBoundsTest, BytesLeftToSendNeverPassesTheLargestInteger) {
  ClientAndPeer pair;
  ASSERT_TRUE(ServeSocketsUntil([&] { return pair.socket.mConnected != 0; }));
  // As if 2 GiB less 64 KiB were queued, without holding them.
  pair.socket.mSendQueue->mTotal = 0x7fff0000;
  WriteBytes(pair.socket, PatternBytes(1u << 20));
  EXPECT_GE(static_cast<int32_t>(pair.socket.BytesLeftToSend()), 0);
  EXPECT_EQ(std::vector<int32_t>{108}, pair.delegate.errors);
}

TEST_F(SocketMemoryBoundsTest, DatagramsWaitWhileTheProcessHoldsItsBound) {
  const uint32_t bound = 64u << 10, size = 30000;
  SocketMemoryBoundsInForce().received = bound;
  UDPSocketPosix socket(nullptr);
  socket.Bind(0);
  ASSERT_TRUE(socket.mConnected);
  PlainDatagramSocket peer;
  const std::string bytes = PatternBytes(size);
  for (int i = 0; i < 5; ++i) peer.SendTo(static_cast<uint16_t>(socket.LocalPort()), bytes);
  ASSERT_TRUE(ServeSocketsUntil([&] { return ReceivedBytesHeld() >= bound; }));
  ServeAWhile();
  // One datagram at most went past the bound before receiving stopped.
  EXPECT_EQ(3, socket.PacketsAvailable());
  EXPECT_EQ(socket.mIncomingBytes, ReceivedBytesHeld());
  int read = 0;
  ASSERT_TRUE(ServeSocketsUntil([&] {
    while (UDPDatagram* datagram = socket.ReadDatagram()) {
      read += datagram->length == size;
      UDPDatagramFree(datagram);
    }
    return read == 5;
  }));
  EXPECT_EQ(0u, ReceivedBytesHeld());
}

// A datagram that cannot be held is dropped, as a full network drops one:
// the socket says so and receives the next one.
TEST_F(SocketMemoryBoundsTest, ADatagramThatCannotBeHeldIsDroppedWith108) {
  UDPSocketPosix socket(nullptr);
  socket.Bind(0);
  PlainDatagramSocket peer;
  {
    FailingBufferStorage failing(0);
    peer.SendTo(static_cast<uint16_t>(socket.LocalPort()), "lost");
    ASSERT_TRUE(ServeSocketsUntil([&] { return socket.mErrorCode != 0; }));
  }
  EXPECT_EQ(108, socket.mErrorCode);
  EXPECT_EQ(0, socket.PacketsAvailable());
  peer.SendTo(static_cast<uint16_t>(socket.LocalPort()), "kept");
  ASSERT_TRUE(ServeSocketsUntil([&] { return socket.PacketsAvailable() == 1; }));
  UDPDatagram* datagram = socket.ReadDatagram();
  EXPECT_EQ("kept", std::string(reinterpret_cast<char*>(datagram->data), datagram->length));
  UDPDatagramFree(datagram);
}

}  // namespace
}  // namespace kq
