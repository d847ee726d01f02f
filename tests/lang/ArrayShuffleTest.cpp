/*
 * Checks that shuffling only rearranges elements: none is torn, lost, doubled or counted
 * differently. The tests seed the generator where the result depends on the draws, shuffle, and
 * compare the sorted contents with the original ones. The parts beneath are tested alone as well:
 * ArrayApplyPermutation moves elements by a list of source positions, and ArrayShuffleDraw hands a
 * callback a position and the partner drawn for it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "kernel/strings/ExportedStrings.h"
#include "kernel/containers/Array.h"
#include "lang/ArrayPermutation.h"
#include "lang/ArrayShuffle.h"
#include "lang/ArrayTestSupport.h"
#include "lang/MathFunctions.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

using ArrayShuffle = ArrayFixture;

// Whether the shuffle drew nothing: the generator still gives the first value after `seed`.
bool DrewNothingSince(int32_t seed) {
  // The caller must have seeded with the same value just before the code under test. The value is
  // taken before reseeding, since RndSeed restarts the sequence; afterwards the generator stands
  // one draw past the seed.
  double next = rnd();
  RndSeed(seed);
  return next == rnd();
}

TEST_F(ArrayShuffle, KeepsTheElementsOfEveryKind) {
  const ArrayElementType types[] = {kArrayInt32, kArraySingle, kArrayDouble, kArrayUInt8,  kArrayInt8,
                                    kArrayUInt16, kArrayInt16, kArrayUInt32, kArrayUInt64, kArrayInt64,
                                    kArrayPtr,   kArrayColor,  kArrayCurrency, kArrayBoolean};
  RndSeed(5);
  for (ArrayElementType type : types) {
    OwnedArray array(CreateArray(1, type, 39));
    const size_t size = ElementSizeOf(array.a);
    // Element i holds the byte i in each of its bytes, so any torn element shows.
    std::vector<uint8_t> before(40 * size);
    // With a size of 4, bytes 0 to 3 are 0, bytes 4 to 7 are 1, and so on up to 39. The buffer
    // starts out sorted, so sorting its bytes later must give it back.
    for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<uint8_t>(i / size);
    std::memcpy(array->buffer, before.data(), before.size());
    ShuffleArray(array.a);
    const auto* bytes = static_cast<const uint8_t*>(array->buffer);
    std::vector<uint8_t> after(bytes, bytes + before.size());
    EXPECT_NE(after, before) << type;
    for (size_t i = 0; i < 40; ++i) {
      // All bytes of an element must equal its first one. The sort below works on single bytes and
      // would hide an element put together from two others.
      EXPECT_EQ(std::count(bytes + i * size, bytes + (i + 1) * size, bytes[i * size]), static_cast<std::ptrdiff_t>(size));
    }
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << type;
  }
}

TEST_F(ArrayShuffle, TooFewElementsDrawNothing) {
  OwnedArray single(ArrayOf<int32_t>(kArrayInt32, {4}));
  OwnedArray empty(CreateArray(1, kArrayInt32, -1));
  // Six elements, but only one along the first dimension. Such an array is expected to stay in
  // order and draw nothing, like the single, empty and dimensionless ones.
  OwnedArray column(CreateArray(2, kArrayInt32, 0, 5));
  OwnedArray scalar(CreateArray(0, kArrayInt32));
  for (int i = 0; i < 6; ++i) static_cast<int32_t*>(column->buffer)[i] = i;
  for (Array* array : {single.a, empty.a, column.a, scalar.a}) {
    // Seeding anew for each array keeps the check on one from depending on the draw made by the
    // check before it.
    RndSeed(9);
    ShuffleArray(array);
    EXPECT_TRUE(DrewNothingSince(9));
  }
  EXPECT_EQ(ElementsOf<int32_t>(column.a), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(ElementsOf<int32_t>(single.a), (std::vector<int32_t>{4}));
}

// All elements of a two-dimensional array form one run: each can land anywhere.
TEST_F(ArrayShuffle, ATwoByThreeArrayMixesRowsAndColumns) {
  std::set<int32_t> landed;
  OwnedArray array(CreateArray(2, kArrayInt32, 1, 2));
  for (int32_t seed = 1; seed <= 200; ++seed) {
    std::vector<int32_t> values = {0, 1, 2, 3, 4, 5};
    // Each seed starts from the same order, so `landed` collects where the value 0 goes from
    // position 0 in one shuffle. Over 200 seeds it must reach all six positions.
    std::memcpy(array->buffer, values.data(), sizeof(int32_t) * 6);
    RndSeed(seed);
    ShuffleArray(array.a);
    std::vector<int32_t> after = ElementsOf<int32_t>(array.a);
    landed.insert(static_cast<int32_t>(std::find(after.begin(), after.end(), 0) - after.begin()));
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, values);
  }
  EXPECT_EQ(landed, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ArrayShuffle, StringsKeepTheirCounts) {
  OwnedString texts[8];
  OwnedArray array(CreateArray(3, kArrayString, 1, 1, 1));
  for (int i = 0; i < 8; ++i) {
    texts[i].s = MakeString("t" + std::to_string(i));
    // Writing straight to the buffer bypasses the setter, so the array's count on each text has to
    // be added by hand.
    static_cast<StringRecord**>(array->buffer)[i] = RuntimeLockString(texts[i].s);
  }
  ShuffleArray(array.a);
  std::vector<StringRecord*> after = ElementsOf<StringRecord*>(array.a);
  for (const OwnedString& text : texts) {
    // One count is the test's and one the array's. Together with finding each pointer exactly
    // once, this shows that the shuffle moves pointers without locking or releasing.
    EXPECT_EQ(text.s->count, 2u);
    EXPECT_EQ(std::count(after.begin(), after.end(), text.s), 1);
  }
}

struct Triple {
  uint8_t bytes[3];
};

TEST_F(ArrayShuffle, StructuresMoveWhole) {
  // Bounds (4, 1) give 5 * 2 = 10 elements of 3 bytes, the 30 bytes filled below, with k in each
  // byte of element k.
  auto* array = AsArray(RuntimeCreateStructureArray(nullptr, 2, sizeof(Triple), 4, 1));
  auto* bytes = static_cast<uint8_t*>(array->buffer);
  for (int i = 0; i < 30; ++i) bytes[i] = static_cast<uint8_t>(i / 3);
  RndSeed(3);
  ShuffleArray(array);
  std::vector<uint8_t> firsts;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(bytes[3 * i], bytes[3 * i + 1]);
    EXPECT_EQ(bytes[3 * i], bytes[3 * i + 2]);
    firsts.push_back(bytes[3 * i]);
  }
  std::vector<uint8_t> sorted = firsts;
  std::sort(sorted.begin(), sorted.end());
  std::vector<uint8_t> expected(10);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(sorted, expected);
  // The sorted check would also pass if nothing had moved; this one makes sure that something did.
  EXPECT_NE(firsts, expected);
  RuntimeUnlockArray(array);
}

TEST(ArrayPermutation, PositionIGetsTheElementAtPermutationI) {
  // The scratch bytes are passed uninitialised and reused between calls, so the function cannot
  // rely on what they hold on entry.
  uint8_t visited[4];
  char letters[] = {'a', 'b', 'c'};
  // The entries are sources, not targets: position 0 takes letter 2, position 1 letter 0 and
  // position 2 letter 1, so abc becomes cab. Read the other way round, the list would give bca.
  const int32_t rotate[] = {2, 0, 1};
  EXPECT_TRUE(ArrayApplyPermutation(letters, 1, rotate, 3, visited));
  EXPECT_EQ(std::string(letters, 3), "cab");
  const int32_t identity[] = {0, 1, 2};
  EXPECT_TRUE(ArrayApplyPermutation(letters, 1, identity, 3, visited));
  EXPECT_EQ(std::string(letters, 3), "cab");

  int16_t halves[] = {10, 11, 12, 13};
  int32_t words[] = {10, 11, 12, 13};
  double wide[] = {10, 11, 12, 13};
  // Two separate swaps: finishing the cycle through 0 and 1 must not end the work before 2 and 3
  // are exchanged. The calls below repeat this for elements of 2, 4 and 8 bytes.
  const int32_t twoCycles[] = {1, 0, 3, 2};
  EXPECT_TRUE(ArrayApplyPermutation(halves, 2, twoCycles, 4, visited));
  EXPECT_TRUE(ArrayApplyPermutation(words, 4, twoCycles, 4, visited));
  EXPECT_TRUE(ArrayApplyPermutation(wide, 8, twoCycles, 4, visited));
  EXPECT_EQ(std::vector<int16_t>(halves, halves + 4), (std::vector<int16_t>{11, 10, 13, 12}));
  EXPECT_EQ(std::vector<int32_t>(words, words + 4), (std::vector<int32_t>{11, 10, 13, 12}));
  EXPECT_EQ(std::vector<double>(wide, wide + 4), (std::vector<double>{11, 10, 13, 12}));
  // This call has to report false and leave the letters alone, so a caller can still move the
  // elements another way.
  EXPECT_FALSE(ArrayApplyPermutation(letters, 3, rotate, 1, visited));
  EXPECT_EQ(std::string(letters, 3), "cab");
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// One draw of Rnd's 20 bits reaches only every other position of 2^21; the
// top positions of so large an array must reach odd ones too.
TEST(ArrayShuffleDraws, LargeArraysReachEveryPosition) {
  const uint32_t count = 1u << 21;
  RndSeed(11);
  bool reachedOdd = false;
  ArrayShuffleDraw(count, [&](uint32_t p, uint32_t j) {
    // In a lambda a failed ASSERT returns from that one call only, so the remaining draws still
    // run. The partner may equal p, which leaves the element in place.
    ASSERT_LE(j, p);
    if (p >= count - 64 && j % 2 == 1) reachedOdd = true;
  });
  EXPECT_TRUE(reachedOdd);
}

TEST(ArrayShuffleDraws, SmallArraysKeepOneDrawPerPosition) {
  RndSeed(4);
  std::vector<uint32_t> drawn;
  ArrayShuffleDraw(50, [&](uint32_t, uint32_t j) { drawn.push_back(j); });
  RndSeed(4);
  // Positions run from 49 down to 1, and position 0 has no choice left. The factor p + 1 makes p
  // itself reachable: a draw of 0.5 at p = 49 gives 25. Changing this formula or the order would
  // change what a seeded program sees.
  for (uint32_t p = 49, i = 0; p > 0; --p, ++i) EXPECT_EQ(drawn[i], static_cast<uint32_t>(rnd() * (p + 1.0)));
}

}  // namespace
}  // namespace kq::test
