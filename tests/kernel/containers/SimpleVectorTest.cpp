/*
 * Exercises a vector that manages its own block, with a grow step and a starting capacity as
 * optional constructor arguments. Fill appends known numbers, after which the cases read mBufItems
 * to see how the capacity grew and index the elements to see that they survived. Other cases check
 * the reports for calls outside the valid range and measure the real size of the block, which may
 * be larger than the capacity shown.
 */
#include "kernel/containers/SimpleVector.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include "support/AssertRecorder.h"

namespace kq {
namespace {

void Fill(SimpleVector<int32_t>& v, uint32_t n) {
  // Numbers start at 0 on each call, whatever the vector already holds, so a second Fill repeats
  // the sequence.
  for (uint32_t i = 0; i < n; ++i) ASSERT_TRUE(v.Append(static_cast<int32_t>(i)));
}

void ExpectOneReport(int line, const char* condition) {
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].sourcePath, "Universal/SimpleVector");
  EXPECT_EQ(test::Asserts().reports[0].line, line);
  EXPECT_EQ(test::Asserts().reports[0].condition, condition);
}

TEST(SimpleVector, GrowStepZeroDoublesTheCapacity) {
  SimpleVector<int32_t> v(0, 100);
  Fill(v, 101);
  EXPECT_EQ(v.mBufItems, 200u);
  for (int32_t i = 0; i < 101; ++i) EXPECT_EQ(v[i], i);
}

TEST(SimpleVector, GrowthIsAtLeastSixteen) {
  // The step of 4 is raised to 16, so 8 becomes 24; a step of 100 is above the minimum and is used
  // as it is.
  SimpleVector<int32_t> small(4, 8);
  Fill(small, 9);
  EXPECT_EQ(small.mBufItems, 24u);
  SimpleVector<int32_t> empty;
  Fill(empty, 1);
  EXPECT_EQ(empty.mBufItems, 16u);
  SimpleVector<int32_t> large(100);
  Fill(large, 1);
  EXPECT_EQ(large.mBufItems, 100u);
}

TEST(SimpleVector, AppendingAnOwnElementSurvivesGrowth) {
  SimpleVector<int32_t> v(0, 1);
  ASSERT_TRUE(v.Append(7));
  // The block is full, so this append must grow while its argument may still refer to an element
  // of the old block. The value has to be taken before that block is given up.
  ASSERT_TRUE(v.Append(v[0]));
  EXPECT_EQ(v[1], 7);
}

TEST(SimpleVector, InsertAndRemoveMoveTheRest) {
  SimpleVector<int32_t> v;
  Fill(v, 3);  // 0 1 2
  EXPECT_TRUE(v.InsertAt(1, 9));
  // An index equal to the count is valid for inserting and appends: 0 9 1 2 becomes 0 9 1 2 8.
  EXPECT_TRUE(v.InsertAt(4, 8));
  ASSERT_EQ(v.Count(), 5u);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[1], 9);
  EXPECT_EQ(v[4], 8);
  EXPECT_TRUE(v.RemoveAt(0));
  EXPECT_EQ(v[0], 9);
  EXPECT_EQ(v.Count(), 4u);
}

TEST(SimpleVector, InsertOrRemoveOutsideIsReported) {
  SimpleVector<int32_t> v;
  Fill(v, 2);
  EXPECT_FALSE(v.InsertAt(3, 1));
  // Removing needs an existing element, so here the count itself is already out of range.
  EXPECT_FALSE(v.RemoveAt(2));
  EXPECT_EQ(v.Count(), 2u);
  EXPECT_EQ(test::Asserts().reports.size(), 2u);
}

TEST(SimpleVector, LastAndRemoveLast) {
  SimpleVector<int32_t> v;
  Fill(v, 2);
  EXPECT_EQ(v.Last(), 1);
  v.RemoveLast();
  EXPECT_EQ(v.Last(), 0);
  EXPECT_EQ(v.Count(), 1u);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(SimpleVector, LastOfEmptyIsReported) {
  SimpleVector<int32_t*> v;
  EXPECT_EQ(v.Last(), nullptr);
  ExpectOneReport(283, "mQtyItems <= mBufItems and mQtyItems > 0");
}

TEST(SimpleVector, RemoveLastOfEmptyIsReported) {
  SimpleVector<int32_t> v;
  v.RemoveLast();
  // The count is unsigned; lowering it from 0 would wrap to a huge number.
  EXPECT_EQ(v.Count(), 0u);
  ExpectOneReport(271, "0");
}

TEST(SimpleVector, IndexBeyondCapacityIsReported) {
  SimpleVector<int32_t> v;
  Fill(v, 1);
  // Indexes are checked against the capacity, 16 after one append, and not against the count. The
  // write must not reach any element, and the later read still gives 0.
  v[16] = 5;
  EXPECT_EQ(v[16], 0);
  EXPECT_EQ(v.Count(), 1u);
  EXPECT_EQ(test::Asserts().reports.size(), 2u);
  EXPECT_EQ(test::Asserts().reports[0].line, 244);
}

TEST(SimpleVector, ClearKeepsTheCapacity) {
  SimpleVector<int32_t> v;
  Fill(v, 20);
  v.Clear();
  EXPECT_EQ(v.Count(), 0u);
  EXPECT_EQ(v.mBufItems, 32u);
}

// Large vectors grow into spare room of their block, but the capacity they
// show still grows by the step, and the new slots read as empty.
TEST(SimpleVector, LargeVectorsKeepTheSteppedCapacity) {
  SimpleVector<int32_t> v(1024);
  Fill(v, 20000);
  // Nineteen steps of 1024 give 19456, too few for 20000, so the twentieth makes it 20480.
  EXPECT_EQ(v.mBufItems, 20480u);
  EXPECT_EQ(v.Count(), 20000u);
  for (uint32_t i = 0; i < v.Count(); ++i) ASSERT_EQ(v[i], static_cast<int32_t>(i));
  for (uint32_t i = v.Count(); i < v.mBufItems; ++i) ASSERT_EQ(v[i], 0);
  SimpleVector<int32_t> doubling;
  Fill(doubling, 5000);
  EXPECT_EQ(doubling.mBufItems, 8192u);
}

// The allocator's usable size is at least what was asked for, and only a
// little more: a block 1.5 times the capacity shows here.
void ExpectBlockNearCapacity(const SimpleVector<int32_t>& v, uint32_t allowedItems) {
  // The 16 extra bytes allow for the allocator's rounding.
  EXPECT_LE(malloc_usable_size(v.mBuf), allowedItems * sizeof(int32_t) + 16) << "capacity " << v.mBufItems;
}

TEST(SimpleVector, DoublingAndPresetVectorsGetNoLargeSpareRoom) {
  SimpleVector<int32_t> doubling;
  Fill(doubling, 5000);
  ExpectBlockNearCapacity(doubling, doubling.mBufItems);
  SimpleVector<int32_t> preset(0, 5000);
  // An eighth of spare room is allowed here, 5625 items for 5000; half as much again would be 7500
  // and fail.
  ExpectBlockNearCapacity(preset, 5000 + 5000 / 8);
  SimpleVector<int32_t> doubledPreset(0, 5000);
  Fill(doubledPreset, 5001);
  EXPECT_EQ(doubledPreset.mBufItems, 10000u);
  ExpectBlockNearCapacity(doubledPreset, 10000 + 10000 / 8);
}

TEST(SimpleVector, ShrinkToKeepsTheElements) {
  SimpleVector<int32_t> v(16);
  Fill(v, 5000);
  // A capacity below the count would lose elements, and the present capacity is no reduction, so
  // both calls return false.
  EXPECT_FALSE(v.ShrinkTo(4999));
  EXPECT_FALSE(v.ShrinkTo(v.mBufItems));
  ASSERT_TRUE(v.ShrinkTo(5000));
  EXPECT_EQ(v.mBufItems, 5000u);
  // A shrunk block still holds the room the next small steps grow into.
  Fill(v, 100);
  // The 100 further items need seven steps of 16, which is 112 on top of 5000.
  EXPECT_EQ(v.mBufItems, 5112u);
  for (uint32_t i = 0; i < 5000; ++i) ASSERT_EQ(v[i], static_cast<int32_t>(i));
  for (uint32_t i = 5000; i < 5100; ++i) ASSERT_EQ(v[i], static_cast<int32_t>(i - 5000));
  EXPECT_TRUE(test::Asserts().reports.empty());
}

}  // namespace
}  // namespace kq
