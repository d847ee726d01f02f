#include "net/SocketMemoryBounds.h"

#include <gtest/gtest.h>

#include <thread>

#include "net/ChunkedByteQueue.h"
#include "tests/net/ClientAndPeer.h"

namespace kq {
namespace {

using namespace test;

// Gives nil from the given call on, as a process out of address space does.
int gChunksLeft = 0;
uint8_t* FailingChunkStorage(uint32_t capacity) {
  return gChunksLeft-- > 0 ? new (std::nothrow) uint8_t[capacity] : nullptr;
}

class SocketMemoryBoundsTest : public WatchedSocketTest {
 protected:
  void TearDown() override {
    SocketMemoryBoundsInForce() = kSocketMemoryBounds;
    ChunkStorageAllocatorInForce() = mAllocator;
    WatchedSocketTest::TearDown();
  }

  void FailChunksAfter(int count) {
    gChunksLeft = count;
    ChunkStorageAllocatorInForce() = &FailingChunkStorage;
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

  ChunkStorageAllocator mAllocator = ChunkStorageAllocatorInForce();
};

TEST_F(SocketMemoryBoundsTest, ReadingPausesOnEverySocketWhileTheProcessHoldsItsBound) {
  const uint32_t bound = 2u << 20;
  SocketMemoryBoundsInForce().received = bound;
  ClientAndPeer flooding, waiting;
  ASSERT_TRUE(ServeSocketsUntil([&] { return flooding.socket.mConnected && waiting.socket.mConnected; }));
  const std::string flood = PatternBytes(6u << 20);
  std::thread floodWriter([&] { WriteAll(flooding.peer, flood); });
  ASSERT_TRUE(ServeSocketsUntil([&] { return ReceivedBytesHeld() >= bound; }));
  ServeAWhile();
  // One receive at most went past the bound before reading stopped.
  EXPECT_EQ(flooding.socket.BytesAvailable(), ReceivedBytesHeld());
  EXPECT_LE(ReceivedBytesHeld(), bound + (1u << 20));
  // Another socket, however little it holds itself, waits too.
  const std::string request = PatternBytes(1u << 20);
  std::thread requestWriter([&] { WriteAll(waiting.peer, request); });
  ServeAWhile();
  EXPECT_EQ(0u, waiting.socket.BytesAvailable());
  // Reading the first socket lets the other read again, and nothing is lost.
  std::string flooded;
  const bool complete = ServeSocketsUntil([&] {
    flooded += ReadAllOf(flooding.socket);
    return flooded.size() >= flood.size() && waiting.socket.BytesAvailable() >= request.size();
  });
  floodWriter.join();
  requestWriter.join();
  ASSERT_TRUE(complete);
  EXPECT_TRUE(flooded == flood);
  EXPECT_TRUE(ReadAllOf(waiting.socket) == request);
  EXPECT_EQ(0u, ReceivedBytesHeld());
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
  FailChunksAfter(0);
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
    if (c.chunksLeft >= 0) FailChunksAfter(c.chunksLeft);
    WriteBytes(pair.socket, PatternBytes(600000));
    EXPECT_EQ(std::vector<int32_t>{108}, pair.delegate.errors) << c.what;
    EXPECT_EQ(0u, pair.socket.BytesLeftToSend()) << c.what;
    EXPECT_EQ(0u, QueuedOutputHeld()) << c.what;
    ChunkStorageAllocatorInForce() = mAllocator;
  }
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

}  // namespace
}  // namespace kq
