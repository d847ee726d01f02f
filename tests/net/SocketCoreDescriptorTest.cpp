/*
 * Checks the table of system calls and a polled socket working on a real descriptor. One end of a
 * socket pair belongs to a QueueingSocket, which SocketPollAll reaches once it listens; the test
 * writes to the other end and then looks for the bytes in the queue.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/ChunkedByteQueue.h"
#include "net/SocketFunctionTable.h"
#include "net/SocketLayer.h"

namespace kq {
namespace {

TEST(SocketFunctionTableTest, EveryEntryIsFilledOnLinux) {
  ASSERT_EQ(0, SocketLayerInit());
  const auto* entries = reinterpret_cast<void* const*>(&SocketFunctions());
  // The struct is walked as an array of pointers, which works as long as its members are all
  // pointers.
  for (size_t i = 0; i < sizeof(SocketFunctionTable) / sizeof(void*); ++i) EXPECT_NE(nullptr, entries[i]) << i;
  // The parentheses keep a system macro named htons from expanding here. On a little-endian
  // machine 0x1234 becomes 0x3412.
  EXPECT_EQ(0x3412u, (SocketFunctions().htons)(0x1234));
  EXPECT_EQ(0x1234u, (SocketFunctions().ntohs)((SocketFunctions().htons)(0x1234)));
}

// A stream end that drains its descriptor into a queue whenever it is polled,
// the way a connected socket does, without ever blocking.
class QueueingSocket : public SocketCore {
 public:
  explicit QueueingSocket(int descriptor) : SocketCore(nullptr), mDescriptor(descriptor) {
    MemoryManagerInit(&received);
    const SocketFunctionTable& calls = SocketFunctions();
    // Poll reads until recv returns no more bytes, so an empty descriptor has to answer -1 at
    // once; in blocking mode the last recv would hang the poll.
    calls.fcntl(mDescriptor, F_SETFL, calls.fcntl(mDescriptor, F_GETFL) | O_NONBLOCK);
  }
  ~QueueingSocket() override {
    MemoryManagerDestroy(&received);
    SocketFunctions().close(mDescriptor);
  }

  void Poll() override {
    char buffer[4096];
    ssize_t count;
    while ((count = SocketFunctions().recv(mDescriptor, buffer, sizeof buffer, 0)) > 0) {
      MemoryManagerAppend(&received, buffer, static_cast<uint32_t>(count));
      mPendingDataAvailable = 1;
    }
  }
  bool HasPendingInput() override { return received.mTotal > 0; }
  int32_t Handle() override { return mDescriptor; }

  MemoryManager received;

 private:
  int mDescriptor;
};

TEST(SocketCoreDescriptorTest, PollingMovesWaitingBytesIntoTheQueueWithoutBlocking) {
  ASSERT_EQ(0, SocketLayerInit());
  int ends[2];
  ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, ends));
  QueueingSocket socket(ends[0]);
  socket.Listen(0);

  SocketPollAll(false);
  EXPECT_FALSE(socket.HasPendingInput()) << "nothing waiting, and the poll returned";

  const std::string first = "hello ", second = "world";
  ASSERT_EQ(static_cast<ssize_t>(first.size()), send(ends[1], first.data(), first.size(), 0));
  SocketPollAll(false);
  ASSERT_EQ(static_cast<ssize_t>(second.size()), send(ends[1], second.data(), second.size(), 0));
  SocketPollAll(false);

  // The two polls queued 6 + 5 bytes; the resize cuts the 32-byte buffer to the count read, 11.
  std::string text(32, '\0');
  text.resize(MemoryManagerRead(&socket.received, &text[0], 32, true));
  EXPECT_EQ("hello world", text);
  EXPECT_EQ(1, socket.mPendingDataAvailable);
  EXPECT_EQ(ends[0], socket.Handle());
  close(ends[1]);
}

}  // namespace
}  // namespace kq
