/*
 * Checks reading, writing and resizing a memory block through a stream. Attach takes a reference
 * to the block and Close, or the destructor, gives it back. In between, the block may be larger
 * than the stream's length, because writes grow it in steps; closing cuts it to that length. A
 * test keeps its own reference, so it can still look at the block after closing, and drops it with
 * Release.
 */
#include "files/MemoryBlockMechanism.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AssertRecorder.h"
#include "support/RaisedExceptions.h"

namespace kq {
namespace {

using Bytes = std::vector<uint8_t>;

MemoryBlockObject* BlockOf(const Bytes& bytes) {
  return NewOwnedMemoryBlock(bytes.data(), static_cast<int32_t>(bytes.size()), 1);
}

Bytes ContentsOf(const MemoryBlockObject* block) { return Bytes(block->data, block->data + block->size); }

void Release(MemoryBlockObject* block) { RuntimeUnlockObject(&block->header); }

TEST(MemoryBlockMechanismTest, WritesGrowTheBlockAndClosingCutsIt) {
  MemoryBlockObject* block = newMemoryBlock(0);
  const Bytes data(100, 0x5A);
  {
    MemoryBlockMechanism stream;
    stream.Attach(block);
    ASSERT_TRUE(stream.Write(data.data(), 10));
    EXPECT_EQ(block->size, 32);  // the smallest step
    // 50 bytes are needed and 32 are there; one more step of 32 gives 64, which is enough.
    ASSERT_TRUE(stream.Write(data.data(), 40));
    EXPECT_EQ(block->size, 64);  // a step of the block's size
    ASSERT_TRUE(stream.Write(data.data(), 50));
    EXPECT_EQ(block->size, 128);
    EXPECT_EQ(stream.Length(), 100);
    EXPECT_EQ(stream.Position(), 100);
    EXPECT_TRUE(stream.IsEOF());
  }
  EXPECT_EQ(ContentsOf(block), data);
  // Only the test's own reference is left once the stream is destroyed.
  EXPECT_EQ(block->header.refCount, 1);
  Release(block);
}

TEST(MemoryBlockMechanismTest, AWriteLargerThanTheStepGrowsByBoth) {
  MemoryBlockObject* block = newMemoryBlock(0);
  const Bytes data(100, 0x5A);
  MemoryBlockMechanism stream;
  stream.Attach(block);
  ASSERT_TRUE(stream.Write(data.data(), 100));
  // One step of 32 would not hold 100 bytes, so the block gets the 100 and a step on top: 132.
  EXPECT_EQ(block->size, 132);
  stream.Close();
  EXPECT_EQ(ContentsOf(block), data);
  Release(block);
}

TEST(MemoryBlockMechanismTest, ReadsStopAtTheEnd) {
  MemoryBlockObject* block = BlockOf({1, 2, 3, 4, 5});
  MemoryBlockMechanism stream;
  stream.Attach(block);
  uint8_t buffer[8] = {};
  uint32_t got = 99;
  EXPECT_TRUE(stream.Read(buffer, 0, &got));
  EXPECT_EQ(got, 0u);
  EXPECT_TRUE(stream.Read(buffer, 2, &got));
  EXPECT_EQ(got, 2u);
  // Getting 3 of the 8 bytes still counts as success; the one-byte read below fails because
  // nothing at all is left.
  EXPECT_TRUE(stream.Read(buffer, 8, &got));
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(Bytes(buffer, buffer + 3), (Bytes{3, 4, 5}));
  EXPECT_TRUE(stream.IsEOF());
  EXPECT_FALSE(stream.Read(buffer, 1, &got));
  EXPECT_EQ(got, 0u);
  EXPECT_TRUE(stream.Read(buffer, 0, nullptr));
  EXPECT_FALSE(stream.Read(nullptr, 1, &got));
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "data");
  EXPECT_EQ(test::Asserts().reports[0].sourcePath, "../Common/MemoryBlock");
  stream.Close();
  EXPECT_EQ(block->size, 5);
  Release(block);
}

TEST(MemoryBlockMechanismTest, PositionsAndLengths) {
  MemoryBlockObject* block = BlockOf({1, 2, 3, 4});
  MemoryBlockMechanism stream;
  EXPECT_TRUE(stream.IsEOF());
  EXPECT_EQ(stream.Length(), 0);
  EXPECT_TRUE(stream.SetPosition(3));
  EXPECT_FALSE(stream.SetLength(2));
  stream.Attach(block);
  EXPECT_EQ(stream.Length(), 4);
  EXPECT_TRUE(stream.SetPosition(10));
  // A position past the end is cut back to the length, 4, while a negative one is refused.
  EXPECT_EQ(stream.Position(), 4);
  EXPECT_FALSE(stream.SetPosition(-1));
  EXPECT_TRUE(stream.SetLength(2));
  EXPECT_EQ(ContentsOf(block), (Bytes{1, 2}));
  // 2147483648 is one more than an int32_t can hold.
  EXPECT_FALSE(stream.SetLength(0x80000000LL));
  EXPECT_TRUE(stream.SetPosition(1));
  const uint8_t nine = 9;
  EXPECT_TRUE(stream.Write(&nine, 1));
  EXPECT_EQ(stream.Length(), 2);
  stream.Close();
  EXPECT_EQ(ContentsOf(block), (Bytes{1, 9}));
  Release(block);
}

TEST(MemoryBlockMechanismTest, BlocksFromAPtrHaveNoEnd) {
  uint8_t foreign[6] = {1, 2, 3, 4, 5, 6};
  MemoryBlockObject* block = PtrToMemoryBlock(foreign);
  MemoryBlockMechanism stream;
  stream.Attach(block);
  // The size of foreign memory is unknown, so the length reads as the largest unsigned 32-bit
  // value and the end is not reported; staying inside the six bytes is up to the caller.
  EXPECT_EQ(stream.Length(), 0xFFFFFFFFLL);
  EXPECT_FALSE(stream.IsEOF());
  const uint8_t written[2] = {7, 8};
  EXPECT_TRUE(stream.Write(written, 2));
  uint8_t read[3];
  uint32_t got;
  EXPECT_TRUE(stream.Read(read, 3, &got));
  EXPECT_EQ(Bytes(read, read + 3), (Bytes{3, 4, 5}));
  EXPECT_EQ(Bytes(foreign, foreign + 2), (Bytes{7, 8}));
  stream.Close();
  EXPECT_EQ(block->owned, 0);
  EXPECT_EQ(memoryBlockGetPtr(block), foreign);
  Release(block);
}

TEST(MemoryBlockMechanismTest, AttachingNilRaisesAndKeepsTheBlock) {
  test::RecordRaises raises;
  MemoryBlockObject* block = BlockOf({1, 2});
  MemoryBlockMechanism stream;
  stream.Attach(block);
  stream.Attach(nullptr);
  std::vector<test::RaisedException> raised = test::RecordRaises::Take();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].className, "NilObjectException");
  EXPECT_EQ(stream.Length(), 2);
  MemoryBlockObject* other = BlockOf({3});
  stream.Attach(other);
  // Attaching another block gives up the reference to the first: block is back to the test's own,
  // while other has the test's and the stream's.
  EXPECT_EQ(block->header.refCount, 1);
  EXPECT_EQ(other->header.refCount, 2);
  stream.Close();
  Release(block);
  Release(other);
}

}  // namespace
}  // namespace kq
