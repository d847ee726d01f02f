/*
 * Drives the growable array through its functions for 4-byte integers and 8-byte doubles. Both
 * kinds share one GrowableArray structure whose elementSize tells them apart, and functions such
 * as count, swap and dispose serve both. The cases follow count, capacity and grow step through
 * appends and removals, then check that wrong indexes leave the contents alone and are reported.
 * An array must be initialised before use and disposed of afterwards, which the fixture does for
 * the integer cases.
 */
#include "kernel/containers/GrowableArray.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/AssertRecorder.h"

namespace kq {
namespace {

class LongArrayTest : public testing::Test {
 protected:
  void SetUp() override { LongArrayInit(&list); }
  void TearDown() override { LongArrayDispose(&list); }

  void AppendAll(std::initializer_list<int32_t> values) {
    // A failed ASSERT leaves only this helper, so the calling test would carry on with a shorter
    // list.
    for (int32_t v : values) ASSERT_TRUE(LongArrayAppend(&list, v));
  }

  std::vector<int32_t> Contents() {
    std::vector<int32_t> values;
    // Stays below the count, so reading the contents adds no assertion reports to those a test is
    // about to check.
    for (int32_t i = 0; i < LongArrayCount(&list); ++i) values.push_back(LongArrayGet(&list, i));
    return values;
  }

  void ExpectReport(size_t index, int line, const char* condition) {
    // Stops here when the report is absent, before the vector is indexed out of range.
    ASSERT_GT(test::Asserts().reports.size(), index);
    const test::AssertReport& report = test::Asserts().reports[index];
    EXPECT_EQ(report.sourcePath, "Common/array");
    EXPECT_EQ(report.line, line);
    EXPECT_EQ(report.condition, condition);
  }

  GrowableArray list;
};

TEST_F(LongArrayTest, StartsEmpty) {
  EXPECT_EQ(list.storage, nullptr);
  EXPECT_EQ(LongArrayCount(&list), 0);
  EXPECT_EQ(list.capacity, 0);
  EXPECT_EQ(list.elementSize, 4u);
  EXPECT_EQ(list.growStep, 16u);
}

TEST_F(LongArrayTest, GrowthDoublesTheStepAndARemovalResetsIt) {
  for (int32_t i = 0; i < 17; ++i) ASSERT_TRUE(LongArrayAppend(&list, i));
  // The first append makes room for 16 and doubles the step to 32; the 17th adds those 32, giving
  // 48, and doubles the step to 64.
  EXPECT_EQ(list.capacity, 48);
  EXPECT_EQ(list.growStep, 64u);
  EXPECT_EQ(GetHandleSize(list.storage), 48 * 4);
  LongArrayRemoveAt(&list, 0);
  EXPECT_EQ(list.growStep, 16u);
  EXPECT_EQ(LongArrayGet(&list, 0), 1);
  EXPECT_EQ(LongArrayCount(&list), 16);
}

TEST_F(LongArrayTest, GrowStepStopsAt4096) {
  for (int32_t i = 0; i < 8200; ++i) ASSERT_TRUE(LongArrayAppend(&list, i));
  // The steps 16, 32 and so on up to 2048 add up to 4080. Two steps of 4096 follow, since 4080 +
  // 4096 = 8176 is still short of 8200.
  EXPECT_EQ(list.capacity, 4080 + 4096 + 4096);
  EXPECT_EQ(list.growStep, 4096u);
  EXPECT_EQ(LongArrayGet(&list, 8199), 8199);
}

TEST_F(LongArrayTest, InsertAtMovesTheRestUp) {
  AppendAll({1, 3});
  ASSERT_TRUE(LongArrayInsertAt(&list, 1, 2));
  ASSERT_TRUE(LongArrayInsertAt(&list, 0, 0));
  EXPECT_EQ(Contents(), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(LongArrayTest, SetCountZeroesNewElementsAndDropsOldOnes) {
  ASSERT_TRUE(LongArraySetCount(&list, 5));
  EXPECT_EQ(Contents(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
  LongArraySet(&list, 1, 7);
  ASSERT_TRUE(LongArraySetCount(&list, 2));
  EXPECT_EQ(Contents(), (std::vector<int32_t>{0, 7}));
  // Setting a lower count also cuts the capacity to exactly that count, unlike the spare room that
  // appending leaves.
  EXPECT_EQ(list.capacity, 2);
  EXPECT_FALSE(LongArraySetCount(&list, -1));
  EXPECT_EQ(LongArrayCount(&list), 2);
}

TEST_F(LongArrayTest, SetCountZeroOnAnEmptyListMakesNoStorage) {
  ASSERT_TRUE(LongArraySetCount(&list, 0));
  EXPECT_EQ(list.storage, nullptr);
}

TEST_F(LongArrayTest, BadIndexesAreReportedAndChangeNothing) {
  AppendAll({5});
  EXPECT_EQ(LongArrayGet(&list, 1), 0);
  LongArraySet(&list, -1, 9);
  EXPECT_FALSE(LongArrayInsertAt(&list, 2, 9));
  LongArrayRemoveAt(&list, 1);
  EXPECT_EQ(Contents(), (std::vector<int32_t>{5}));
  // One report for each of the four wrong calls, in call order; the removal has its own condition
  // text, the others report "0".
  ASSERT_EQ(test::Asserts().reports.size(), 4u);
  ExpectReport(0, 71, "0");
  ExpectReport(1, 91, "0");
  ExpectReport(2, 126, "0");
  ExpectReport(3, 176, "not (idx < 0 || idx >= lCount)");
}

TEST_F(LongArrayTest, SwapRangesOfDifferentLengths) {
  // In the first case 0 and 3 4 change places around 1 2, which gives 3 4 1 2 0. The second case
  // names the same ranges in reverse order and must give the same. In the last one an empty range
  // at 0 trades with the 4, which simply moves to the front.
  struct Case {
    int32_t start1, length1, start2, length2;
    std::vector<int32_t> expected;
  } cases[] = {
      {0, 1, 3, 2, {3, 4, 1, 2, 0}},
      {3, 2, 0, 1, {3, 4, 1, 2, 0}},
      {0, 2, 2, 3, {2, 3, 4, 0, 1}},
      {1, 1, 3, 1, {0, 3, 2, 1, 4}},
      {0, 0, 4, 1, {4, 0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(LongArraySetCount(&list, 0));
    AppendAll({0, 1, 2, 3, 4});
    EXPECT_TRUE(LongArraySwapRanges(&list, c.start1, c.length1, c.start2, c.length2));
    EXPECT_EQ(Contents(), c.expected) << c.start1 << "," << c.length1 << " " << c.start2 << "," << c.length2;
  }
}

TEST_F(LongArrayTest, SwapRangesRefusesBadRanges) {
  AppendAll({0, 1, 2, 3, 4});
  // Index 1 belongs to both ranges, so there is no meaningful exchange.
  EXPECT_FALSE(LongArraySwapRanges(&list, 0, 2, 1, 2));   // overlapping
  EXPECT_FALSE(LongArraySwapRanges(&list, 0, 1, 4, 2));   // past the end
  EXPECT_FALSE(LongArraySwapRanges(&list, -1, 1, 2, 1));  // before the start
  EXPECT_FALSE(LongArraySwapRanges(&list, 0, -1, 2, 1));
  EXPECT_EQ(Contents(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(LongArrayTest, SwapRangesOfAnEmptyList) { EXPECT_TRUE(LongArraySwapRanges(&list, 0, 0, 0, 0)); }

TEST(DoubleArray, KeepsEightByteElements) {
  GrowableArray list;
  DoubleArrayInit(&list);
  EXPECT_EQ(list.elementSize, 8u);
  ASSERT_TRUE(DoubleArrayAppend(&list, 2.5));
  ASSERT_TRUE(DoubleArrayInsertAt(&list, 0, -1.25));
  DoubleArraySet(&list, 1, 3.75);
  EXPECT_EQ(DoubleArrayGet(&list, 0), -1.25);
  EXPECT_EQ(DoubleArrayGet(&list, 1), 3.75);
  // The swap has no variant for doubles: it has to move whole elements by elementSize, or 8-byte
  // values would be torn apart.
  ASSERT_TRUE(LongArraySwapRanges(&list, 0, 1, 1, 1));
  EXPECT_EQ(DoubleArrayGet(&list, 0), 3.75);
  LongArrayDispose(&list);
}

TEST(DoubleArray, BadIndexesAreReported) {
  GrowableArray list;
  DoubleArrayInit(&list);
  EXPECT_EQ(DoubleArrayGet(&list, 0), 0.0);
  DoubleArraySet(&list, 0, 1.0);
  // With a count of 0, index 1 would leave a gap before the new element, so it is refused.
  EXPECT_FALSE(DoubleArrayInsertAt(&list, 1, 1.0));
  ASSERT_EQ(test::Asserts().reports.size(), 3u);
  EXPECT_EQ(test::Asserts().reports[0].line, 81);
  EXPECT_EQ(test::Asserts().reports[1].line, 100);
  EXPECT_EQ(test::Asserts().reports[2].line, 152);
  EXPECT_EQ(LongArrayCount(&list), 0);
  LongArrayDispose(&list);
}

}  // namespace
}  // namespace kq
