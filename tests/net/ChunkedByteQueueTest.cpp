/*
 * Checks a byte queue made of linked chunks, where bytes enter at the tail, leave at the head, and
 * emptied chunks wait in a pool. The first fixture sets four-byte chunks, so short strings cross
 * boundaries and the expected counts can be worked out by hand. The second keeps the default size
 * to watch new chunks grow. Each fixture initialises its queue before a test and destroys it
 * afterwards, and the first also demands that no assertion report is left. Some tests add strings
 * held by reference, storage that runs out, and the pool bound that all queues share.
 */
#include "net/ChunkedByteQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/AssertRecorder.h"
#include "tests/net/FailingBufferStorage.h"

namespace kq {
namespace {

// Small chunks make the boundaries cheap to reach.
class ChunkedByteQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MemoryManagerInit(&queue);
    // Written after the init call, which sets the default size that the growth fixture relies on.
    queue.mChunkSize = 4;
  }
  void TearDown() override {
    MemoryManagerDestroy(&queue);
    // A test that provokes reports on purpose has to clear them before it ends, as
    // MissingLengthIsReported does.
    EXPECT_TRUE(test::Asserts().reports.empty());
  }

  void Append(const std::string& text) { MemoryManagerAppend(&queue, text.data(), text.size()); }

  // The buffer has room for count bytes and then shrinks to what the queue returned: Read(100,
  // false) on ten bytes gives ten characters.
  std::string Read(int32_t count, bool consume) {
    std::string out(count > 0 ? count : 0, '\0');
    out.resize(MemoryManagerRead(&queue, &out[0], count, consume));
    return out;
  }

  std::string Head() {
    // The 99 shows whether the call wrote the length: "<nil:0>" means a null head and a length set
    // to zero. A head chunk without bytes gives "" instead.
    uint32_t length = 99;
    const uint8_t* data = MemoryManagerHeadData(&queue, &length);
    return data ? std::string(reinterpret_cast<const char*>(data), length) : "<nil:" + std::to_string(length) + ">";
  }

  uint32_t ChunkCount() const {
    uint32_t count = 0;
    for (MemoryChunk* chunk = queue.mHead; chunk; chunk = chunk->mNext) ++count;
    return count;
  }

  MemoryManager queue;
};

TEST_F(ChunkedByteQueueTest, EmptyQueueHasNoHeadAndReadsNothing) {
  EXPECT_EQ("<nil:0>", Head());
  EXPECT_EQ("", Read(10, true));
  EXPECT_EQ(0u, queue.mTotal);
  EXPECT_EQ(nullptr, queue.mTail);
}

TEST_F(ChunkedByteQueueTest, AppendSpreadsAcrossChunksAndReadJoinsThem) {
  Append("abcdefghij");
  EXPECT_EQ(10u, queue.mTotal);
  // Ten bytes at four a chunk make 4 + 4 + 2. The next two checks walk the links from both ends.
  EXPECT_EQ(3u, ChunkCount());
  EXPECT_EQ(queue.mTail, queue.mHead->mNext->mNext);
  EXPECT_EQ(queue.mHead, queue.mTail->mPrev->mPrev);
  EXPECT_EQ("abcd", Head());
  EXPECT_EQ("abcdefghij", Read(100, false));
}

TEST_F(ChunkedByteQueueTest, AppendFillsTheTailBeforeTakingAChunk) {
  Append("ab");
  // The first chunk has two bytes free, so "cd" goes there and only "e" needs a second chunk.
  Append("cde");
  EXPECT_EQ(2u, ChunkCount());
  EXPECT_EQ("abcd", Head());
  EXPECT_EQ("abcde", Read(5, false));
}

TEST_F(ChunkedByteQueueTest, PeekingReturnsTheSameBytesTwice) {
  Append("abcdef");
  EXPECT_EQ("abcde", Read(5, false));
  EXPECT_EQ("abcde", Read(5, false));
  EXPECT_EQ(6u, queue.mTotal);
}

TEST_F(ChunkedByteQueueTest, ReadWithConsumeRemovesAcrossABoundary) {
  Append("abcdefgh");
  // This uses up "abcd" and takes "e" from the second chunk, so one chunk goes to the pool and the
  // head starts in the middle of the other.
  EXPECT_EQ("abcde", Read(5, true));
  EXPECT_EQ(3u, queue.mTotal);
  EXPECT_EQ("fgh", Head());
  EXPECT_EQ(1u, queue.mFreePool.Count());
  EXPECT_EQ("fgh", Read(10, true));
  EXPECT_EQ(nullptr, queue.mHead);
  EXPECT_EQ(nullptr, queue.mTail);
}

TEST_F(ChunkedByteQueueTest, NonPositiveReadCountsChangeNothing) {
  Append("abc");
  for (int32_t count : {0, -1, -100}) {
    // With a null destination, the count has to be checked before the buffer is touched.
    EXPECT_EQ(0, MemoryManagerRead(&queue, nullptr, count, false)) << count;
    EXPECT_EQ(0, MemoryManagerRead(&queue, nullptr, count, true)) << count;
    EXPECT_EQ(3u, queue.mTotal) << count;
    EXPECT_EQ("abc", Head()) << count;
  }
}

TEST_F(ChunkedByteQueueTest, ConsumingAChunkExactlyPoolsIt) {
  Append("abcdef");
  MemoryManagerConsume(&queue, 4);
  EXPECT_EQ(1u, ChunkCount());
  EXPECT_EQ(1u, queue.mFreePool.Count());
  EXPECT_EQ("ef", Head());
}

TEST_F(ChunkedByteQueueTest, ConsumingTheTailToItsEndPoolsItEvenWithRoomLeft) {
  Append("ab");
  MemoryManagerConsume(&queue, 2);
  EXPECT_EQ(nullptr, queue.mHead);
  EXPECT_EQ(1u, queue.mFreePool.Count());
  Append("xyz");
  // Had the half-filled chunk stayed in the queue, only two bytes would have fitted behind "ab"
  // and the head would read "xy".
  EXPECT_EQ("xyz", Head());
}

TEST_F(ChunkedByteQueueTest, ConsumingMoreThanTotalEmptiesTheQueue) {
  Append("abcdefghij");
  MemoryManagerConsume(&queue, 1000);
  EXPECT_EQ(0u, queue.mTotal);
  EXPECT_EQ(nullptr, queue.mHead);
  EXPECT_EQ(3u, queue.mFreePool.Count());
}

TEST_F(ChunkedByteQueueTest, EmptyAppendChangesNoBytes) {
  Append("");
  EXPECT_EQ(0u, queue.mTotal);
  // The result is "" and not "<nil:0>", so an empty append still leaves a head chunk, one that
  // holds no bytes.
  EXPECT_EQ("", Head());
  Append("ab");
  EXPECT_EQ("ab", Read(5, false));
}

TEST_F(ChunkedByteQueueTest, AppendAfterRecycleAllReusesTheNewestPooledChunk) {
  Append("abcdefgh");
  // The pool hands out the chunk it took last, so the old tail comes back first. It still carried
  // a write position of 4 and a link to its neighbour, which reuse has to reset.
  MemoryChunk* newest = queue.mTail;
  MemoryManagerRecycleAll(&queue);
  EXPECT_EQ(0u, queue.mTotal);
  EXPECT_EQ(nullptr, queue.mHead);
  EXPECT_EQ(2u, queue.mFreePool.Count());

  Append("z");
  EXPECT_EQ(newest, queue.mHead);
  EXPECT_EQ(0u, newest->mReadPosition);
  EXPECT_EQ(1u, newest->mWritePosition);
  EXPECT_EQ(nullptr, newest->mNext);
  EXPECT_EQ(nullptr, newest->mPrev);
  EXPECT_EQ("z", Read(5, false));
}

TEST_F(ChunkedByteQueueTest, InterleavedTrafficKeepsOrder) {
  std::string expected, received;
  for (int round = 0; round < 20; ++round) {
    // Appends run through 0 to 6 bytes and reads through 0 to 4. Over 20 rounds that is 57 bytes
    // in and at most 40 out, so the last read has a backlog to drain. A letter for each round
    // makes bytes out of order visible.
    const std::string piece(static_cast<size_t>(round % 7), static_cast<char>('a' + round));
    Append(piece);
    expected += piece;
    received += Read(round % 5, true);
  }
  received += Read(1000, true);
  EXPECT_EQ(expected, received);
  EXPECT_EQ(0u, queue.mTotal);
}

// A held text reads in its place among copied bytes without being copied: a
// change its writer makes afterwards goes to a copy of the writer's own, and
// the queue's reference goes once the text's last byte is consumed, or with
// the queue's bytes, the text never entering the pool.
TEST_F(ChunkedByteQueueTest, AHeldTextKeepsItsPlaceAndItsBytesAndGivesItsReferenceBack) {
  TULOstring writers = StringFromBytes("0123456789", 10, kEncodingASCII);
  const TULOstring written = StringShare(writers);
  Append("ab");
  ASSERT_TRUE(MemoryManagerAppendHeld(&queue, written, 3));
  Append("cd");
  // The three references are writers, written and the queue's own.
  EXPECT_EQ(3u, written->count);
  // Two copied bytes, seven of the text from offset 3 on, and two more copied bytes.
  EXPECT_EQ(11u, queue.mTotal);
  *StringMutableCharAt(&writers, 5) = 'X';
  EXPECT_NE(written, writers);
  EXPECT_EQ("ab3456789cd", Read(100, false));

  const uint32_t pooled = PooledChunkBytes();
  // This empties the chunk of "ab", whose four bytes of capacity go to the pool, and begins the
  // held text.
  EXPECT_EQ("ab34", Read(4, true));
  EXPECT_EQ(pooled + 4, PooledChunkBytes());
  // The text ends here and its reference goes. The pool stays as it was, because a text is not
  // pooled and the last chunk still has "d".
  EXPECT_EQ("56789c", Read(6, true));
  EXPECT_EQ(1u, written->count);
  EXPECT_EQ(pooled + 4, PooledChunkBytes());
  EXPECT_EQ("d", Read(1, true));

  ASSERT_TRUE(MemoryManagerAppendHeld(&queue, written, 0));
  // An offset at the end of the text leaves nothing to queue. Like the null text below, it
  // succeeds without taking a reference.
  EXPECT_TRUE(MemoryManagerAppendHeld(&queue, written, 10));
  EXPECT_TRUE(MemoryManagerAppendHeld(&queue, nullptr, 0));
  EXPECT_EQ(2u, written->count);
  EXPECT_EQ(10u, queue.mTotal);
  MemoryManagerRecycleAll(&queue);
  EXPECT_EQ(1u, written->count);
  StringRelease(written);
  StringRelease(writers);
}

// Only a queue that holds one string, all of it unread, hands that string
// over; any other queue is left as it was, for a copy to be read from it.
TEST_F(ChunkedByteQueueTest, OnlyAWholeHeldStringAloneIsHandedOverAsItIs) {
  struct Case {
    const char* before;
    uint32_t offset;
    const char* after;
    // Only the length of this string counts: that many bytes are consumed before the queue is
    // asked for its string.
    const char* consumedFirst;
    bool handed;
  };
  const Case cases[] = {
      {"", 0, "", "", true},     {"", 0, "", "0", false},   {"", 2, "", "", false},
      {"ab", 0, "", "", false},  {"", 0, "cd", "", false},  {"ab", 0, "", "ab", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + "|" + std::to_string(c.offset) + "|" + c.after + "|" + c.consumedFirst);
    TULOstring text = StringFromBytes("0123456789", 10, kEncodingASCII);
    Append(c.before);
    ASSERT_TRUE(MemoryManagerAppendHeld(&queue, text, c.offset));
    Append(c.after);
    Read(static_cast<int32_t>(std::string(c.consumedFirst).size()), true);
    const uint32_t total = queue.mTotal;
    const TULOstring handed = MemoryManagerTakeWholeHeld(&queue);
    if (c.handed) {
      EXPECT_EQ(text, handed);
      // The queue's reference passes to the caller, so the count stays at 2 and the release below
      // gives it back.
      EXPECT_EQ(2u, text->count);
      EXPECT_EQ(0u, queue.mTotal);
      EXPECT_EQ(nullptr, queue.mHead);
    } else {
      EXPECT_EQ(nullptr, handed);
      EXPECT_EQ(total, queue.mTotal);
    }
    StringRelease(handed);
    MemoryManagerRecycleAll(&queue);
    EXPECT_EQ(1u, text->count);
    StringRelease(text);
  }
}

TEST_F(ChunkedByteQueueTest, MissingLengthIsReported) {
  Append("a");
  EXPECT_EQ(nullptr, MemoryManagerHeadData(&queue, nullptr));
  // One call yields two reports, in this order, and still returns null.
  ASSERT_EQ(2u, test::Asserts().reports.size());
  EXPECT_EQ("amountOfData", test::Asserts().reports[0].condition);
  EXPECT_EQ("howManyBytes", test::Asserts().reports[1].condition);
  EXPECT_EQ("../Universal/MemoryManager", test::Asserts().reports[0].sourcePath);
  test::Asserts().reports.clear();
}

// At the real chunk size a queue's new chunks start small and double.
class ChunkedByteQueueGrowthTest : public ::testing::Test {
 protected:
  void SetUp() override { MemoryManagerInit(&queue); }
  void TearDown() override { MemoryManagerDestroy(&queue); }

  // Appends count numbered bytes in pieces of the given size.
  void AppendNumbered(uint32_t count, uint32_t piece) {
    // The numbering goes on from call to call, and the last piece may be shorter than the others.
    std::vector<uint8_t> bytes(piece);
    for (uint32_t done = 0; done < count; done += piece) {
      const uint32_t part = std::min(piece, count - done);
      for (uint32_t i = 0; i < part; ++i) bytes[i] = Numbered(appended++);
      MemoryManagerAppend(&queue, bytes.data(), part);
    }
  }

  // Reads count bytes in pieces of the given size; true when each is the next numbered byte.
  bool ConsumeNumbered(uint32_t count, int32_t piece) {
    std::vector<uint8_t> out(piece);
    for (uint32_t done = 0; done < count;) {
      const int32_t want = static_cast<int32_t>(std::min<uint32_t>(static_cast<uint32_t>(piece), count - done));
      const int32_t read = MemoryManagerRead(&queue, out.data(), want, true);
      // An empty queue returns nothing, and without this exit the loop would not end.
      if (read <= 0) return false;
      for (int32_t i = 0; i < read; ++i)
        if (out[i] != Numbered(consumed++)) return false;
      done += static_cast<uint32_t>(read);
    }
    return true;
  }

  std::vector<uint32_t> Capacities() const {
    std::vector<uint32_t> capacities;
    for (MemoryChunk* chunk = queue.mHead; chunk; chunk = chunk->mNext) capacities.push_back(chunk->mCapacity);
    return capacities;
  }

  // The second term shifts the pattern, which would otherwise repeat after 256 bytes: index 0
  // gives 0, while index 256 gives 1792 + 1, which is 1 as a byte. Swapped blocks are thus
  // noticed.
  static uint8_t Numbered(uint32_t index) { return static_cast<uint8_t>(index * 7 + index / 251); }

  MemoryManager queue;
  uint32_t appended = 0;
  uint32_t consumed = 0;
};

TEST_F(ChunkedByteQueueGrowthTest, ASmallQueueTakesOneSmallChunk) {
  EXPECT_EQ(0x100000u, queue.mChunkSize);
  AppendNumbered(1024, 1024);
  EXPECT_EQ(std::vector<uint32_t>{kFirstNewChunkSize}, Capacities());
  EXPECT_LT(kFirstNewChunkSize, queue.mChunkSize);
  EXPECT_TRUE(ConsumeNumbered(1024, 1024));
}

TEST_F(ChunkedByteQueueGrowthTest, NewChunksDoubleUpToTheChunkSizeAndKeepTheOrder) {
  const uint32_t total = 3 * queue.mChunkSize + 1;
  // The piece size is odd, so pieces straddle the chunk ends instead of lining up with them.
  AppendNumbered(total, 65537);
  std::vector<uint32_t> expected;
  uint32_t held = 0;
  // Builds the expected sizes by doubling from the first size, capped at the chunk size, until
  // they hold every byte.
  for (uint32_t capacity = kFirstNewChunkSize; held < total; capacity = std::min(capacity * 2, queue.mChunkSize)) {
    expected.push_back(capacity);
    held += capacity;
  }
  EXPECT_EQ(expected, Capacities());
  EXPECT_EQ(total, queue.mTotal);

  // Up to the last full chunk, whose bytes end where its capacity does.
  const uint32_t lastTwo = expected[expected.size() - 2] + expected.back();
  EXPECT_TRUE(ConsumeNumbered(held - lastTwo, 4099));
  uint32_t length = 0;
  EXPECT_NE(nullptr, MemoryManagerHeadData(&queue, &length));
  EXPECT_EQ(queue.mChunkSize, length);
  EXPECT_TRUE(ConsumeNumbered(queue.mTotal, 4099));
  EXPECT_EQ(0u, queue.mTotal);
}

TEST_F(ChunkedByteQueueGrowthTest, PooledChunksKeepTheirSizeAndGrowthGoesOnAfterThem) {
  AppendNumbered(kFirstNewChunkSize * 3, 1000);
  EXPECT_EQ((std::vector<uint32_t>{kFirstNewChunkSize, kFirstNewChunkSize * 2}), Capacities());
  EXPECT_TRUE(ConsumeNumbered(kFirstNewChunkSize * 3, 777));
  EXPECT_EQ(2u, queue.mFreePool.Count());

  // The pool returns the double-sized chunk first and then the small one, which together hold
  // three units. The fourth unit needs a new chunk, and its size goes on from the largest so far
  // instead of starting small again.
  AppendNumbered(kFirstNewChunkSize * 4, 1000);
  EXPECT_EQ((std::vector<uint32_t>{kFirstNewChunkSize * 2, kFirstNewChunkSize, kFirstNewChunkSize * 4}),
            Capacities());
  EXPECT_TRUE(ConsumeNumbered(kFirstNewChunkSize * 4, 5000));
}

// Out of memory the queue keeps what fitted, says so, and goes on once
// memory is there again: no exception leaves it.
TEST_F(ChunkedByteQueueTest, AppendThatRunsOutOfMemoryKeepsWhatFitted) {
  // Two allocations succeed, so two chunks take eight of the ten bytes and the third request
  // fails.
  auto failing = std::make_unique<test::FailingBufferStorage>(2);
  EXPECT_FALSE(MemoryManagerAppend(&queue, "abcdefghij", 10));
  EXPECT_EQ(8u, queue.mTotal);
  EXPECT_EQ("abcdefgh", Read(20, false));
  // An empty queue that cannot take its first chunk holds nothing.
  MemoryManager empty;
  MemoryManagerInit(&empty);
  EXPECT_FALSE(MemoryManagerAppend(&empty, "x", 1));
  EXPECT_EQ(0u, empty.mTotal);
  EXPECT_EQ(nullptr, empty.mHead);
  MemoryManagerDestroy(&empty);
  // Chunks from the pool need no new memory.
  EXPECT_EQ("abcd", Read(4, true));
  EXPECT_TRUE(MemoryManagerAppend(&queue, "ijkl", 4));
  // Brings the former allocator back. Both chunks are full by now, so "mn" needs new storage.
  failing.reset();
  EXPECT_TRUE(MemoryManagerAppend(&queue, "mn", 2));
  EXPECT_EQ("efghijklmn", Read(20, true));
}

// The pools of all queues together keep at most their bound; what comes
// past it is freed, and a chunk taken from a pool leaves the count.
TEST_F(ChunkedByteQueueTest, PoolsKeepAtMostTheProcesssBound) {
  // Puts the bound back however the test ends, since it holds for the whole process.
  struct BoundRestorer {
    ~BoundRestorer() { PooledChunkBytesBoundInForce() = kPooledChunkBytesBound; }
  } restorer;
  const uint32_t before = PooledChunkBytes();
  // Leaves room for two four-byte chunks beyond what is already pooled.
  PooledChunkBytesBoundInForce() = before + 8;
  MemoryManager other;
  MemoryManagerInit(&other);
  other.mChunkSize = 4;
  Append("abcdefghijklmnop");
  MemoryManagerAppend(&other, "qrst", 4);
  // Four chunks are emptied: two are pooled and two are freed. The other queue's chunk then finds
  // no room left.
  Read(16, true);
  MemoryManagerConsume(&other, 4);
  EXPECT_EQ(2u, queue.mFreePool.Count());
  EXPECT_EQ(0u, other.mFreePool.Count());
  EXPECT_EQ(before + 8, PooledChunkBytes());
  Append("ab");
  EXPECT_EQ(before + 4, PooledChunkBytes());
  MemoryManagerDestroy(&other);
  // TearDown destroys this queue once more, so a destroyed queue has to bear a second call.
  MemoryManagerDestroy(&queue);
  EXPECT_EQ(before, PooledChunkBytes());
}

}  // namespace
}  // namespace kq
