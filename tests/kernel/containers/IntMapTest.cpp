/*
 * Tests a hash map with 32-bit keys, first its bucket function and then setting, looking up,
 * removing and clearing. The keys are chosen from the bucket function so that several land in one
 * bucket, where only comparing whole keys keeps them apart. Changing that function therefore means
 * choosing new keys.
 */
#include "kernel/containers/IntMap.h"

#include <gtest/gtest.h>

#include "support/AssertRecorder.h"

namespace kq {
namespace {

TEST(IntMap, BucketIsHighHalfXorByteSwappedLowHalf) {
  EXPECT_EQ(IntMap<long>::BucketOf(0x00010000u), 1u);
  EXPECT_EQ(IntMap<long>::BucketOf(0x00000100u), 1u);
  EXPECT_EQ(IntMap<long>::BucketOf(0x00000001u), 0x100u);
  // The high half FFFF is cut to its low ten bits, so bucket numbers end at 0x3FF.
  EXPECT_EQ(IntMap<long>::BucketOf(0xFFFF0000u), 0x3FFu);
}

TEST(IntMap, KeysSharingABucketStayApart) {
  IntMap<long> map;
  map.Set(0x00010000u, 10);
  map.Set(0x00000100u, 20);
  long value = 0;
  ASSERT_TRUE(map.Lookup(0x00010000u, &value));
  EXPECT_EQ(value, 10);
  ASSERT_TRUE(map.Lookup(0x00000100u, &value));
  EXPECT_EQ(value, 20);
  EXPECT_FALSE(map.Lookup(1, &value));
}

TEST(IntMap, SetReplacesTheValueOfAnEqualKey) {
  IntMap<unsigned short> map;
  map.Set(7, 1);
  map.Set(7, 2);
  unsigned short value = 0;
  ASSERT_TRUE(map.Lookup(7, &value));
  EXPECT_EQ(value, 2);
}

TEST(IntMap, RemoveFromASharedBucketKeepsTheOtherKeys) {
  IntMap<long> map;
  // The three keys share bucket 1; removing the last one added fixes the last-node pointer.
  const uint32_t keys[] = {0x00010000u, 0x00000100u, 0x00020300u};
  for (long i = 0; i < 3; ++i) map.Set(keys[i], i);
  map.Remove(keys[2]);
  map.Remove(keys[0]);
  // Adding after both removals goes through the end of the bucket's list, so a stale last pointer
  // would lose the key or damage the list.
  map.Set(keys[2], 5);
  long value = 0;
  EXPECT_FALSE(map.Lookup(keys[0], &value));
  ASSERT_TRUE(map.Lookup(keys[1], &value));
  EXPECT_EQ(value, 1);
  ASSERT_TRUE(map.Lookup(keys[2], &value));
  EXPECT_EQ(value, 5);
  map.Remove(99);  // absent: silent
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(IntMap, ClearEmptiesTheMapAndItStaysUsable) {
  IntMap<long> map;
  // Keys below 3000 reach only 48 buckets, so Clear has to empty buckets that hold many keys each.
  for (uint32_t key = 0; key < 3000; ++key) map.Set(key, key);
  map.Clear();
  EXPECT_FALSE(map.Lookup(5, nullptr));
  map.Set(5, 50);
  long value = 0;
  ASSERT_TRUE(map.Lookup(5, &value));
  EXPECT_EQ(value, 50);
}

}  // namespace
}  // namespace kq
