/*
 * Checks the runtime's math functions at the edges of their domains, its rounding, Max and Min
 * over two values plus an optional array, and the random generator. The generator keeps its state
 * between calls, so each Rnd test seeds it before drawing.
 */
#include "lang/MathFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lang/ArrayTestSupport.h"

namespace kq::test {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kPi = 3.14159265358979323846;

TEST(MathFunctions, DomainEdges) {
  EXPECT_TRUE(std::isnan(RuntimeACos(1.5)));
  EXPECT_TRUE(std::isnan(RuntimeASin(-1.0000001)));
  EXPECT_DOUBLE_EQ(RuntimeACos(-1), kPi);
  EXPECT_DOUBLE_EQ(RuntimeASin(1), kPi / 2);
  EXPECT_TRUE(std::isnan(RuntimeSqrt(-1)));
  EXPECT_TRUE(std::isinf(RuntimeLog(0)));
  EXPECT_DOUBLE_EQ(RuntimeLog(RuntimeExp(2)), 2);
  EXPECT_DOUBLE_EQ(RuntimeATan2(1, -1), 3 * kPi / 4);
  EXPECT_DOUBLE_EQ(RuntimeATan(1), kPi / 4);
  EXPECT_DOUBLE_EQ(RuntimePow(2, 10), 1024);
  EXPECT_DOUBLE_EQ(RuntimeCos(kPi), -1);
  // kPi is a rounded value, so its sine is tiny but not exactly zero.
  EXPECT_NEAR(RuntimeSin(kPi), 0, 1e-15);
  EXPECT_NEAR(RuntimeTan(kPi / 4), 1, 1e-15);
}

TEST(MathFunctions, SignAbsAndRounding) {
  EXPECT_EQ(RuntimeSign(kNaN), 0);
  EXPECT_EQ(RuntimeSign(-0.5), -1);
  EXPECT_EQ(RuntimeSign(0), 0);
  EXPECT_EQ(RuntimeSign(1e-300), 1);
  EXPECT_EQ(RuntimeAbs(-3.5), 3.5);
  EXPECT_EQ(RuntimeAbs(2), 2);
  EXPECT_EQ(RuntimeCeil(-1.5), -1);
  EXPECT_EQ(RuntimeFloor(-1.5), -2);
  // This is 2^52 + 1, where doubles are whole numbers spaced one apart; it must come back
  // unchanged.
  EXPECT_EQ(RuntimeCeil(4503599627370497.0), 4503599627370497.0);
  EXPECT_EQ(RuntimeRound(2.5), 3);
  EXPECT_EQ(RuntimeRound(-2.5), -3);
  // The largest double below one half: adding 0.5 and taking the floor would wrongly give 1.
  EXPECT_EQ(RuntimeRound(0.49999999999999994), 0);
}

class MathMaxMin : public ArrayFixture {};

TEST_F(MathMaxMin, TakesTheExtremeOfBothValuesAndTheArray) {
  OwnedArray more(CreateArray(1, kArrayDouble, 1));
  SetElement(more.a, 5.0, 0);
  SetElement(more.a, -1.0, 1);
  // The last argument is the upper bound, so -1 makes an array without elements, and the two plain
  // values decide.
  OwnedArray empty(CreateArray(1, kArrayDouble, -1));
  EXPECT_EQ(RuntimeMax(1, 2, more.a), 5);
  EXPECT_EQ(RuntimeMin(1, 2, more.a), -1);
  EXPECT_EQ(RuntimeMax(1, 2, nullptr), 2);
  EXPECT_EQ(RuntimeMin(1, 2, nullptr), 1);
  EXPECT_EQ(RuntimeMax(3, -3, empty.a), 3);
  EXPECT_EQ(RuntimeMin(3, -3, empty.a), -3);
}

// Park and Miller's minimal standard sequence from seed 1: the 8th value is
// 1457850878, the 9th 1458777923 and the 10000th 1043618065.
TEST(Rnd, FollowsTheMinimalStandardSequenceAfterSevenWarmUpSteps) {
  // Seeding discards seven values, so the first draw is the 8th. Its low 20 bits, 330238, divided
  // by 2^20 give about 0.3149.
  RndSeed(1);
  EXPECT_EQ(rnd(), (1457850878 & 0xFFFFF) / 1048576.0);
  EXPECT_EQ(rnd(), (1458777923 & 0xFFFFF) / 1048576.0);
  double value = 0;
  // Values 8 and 9 are already drawn, so counting from 10 ends on the 10000th.
  for (int i = 10; i <= 10000; ++i) value = rnd();
  EXPECT_EQ(value, (1043618065 & 0xFFFFF) / 1048576.0);
}

TEST(Rnd, EqualSeedsGiveEqualSequencesInTheUnitInterval) {
  double first[100];
  RndSeed(20240601);
  for (double& value : first) value = rnd();
  RndSeed(20240601);
  for (double value : first) {
    EXPECT_EQ(rnd(), value);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 1);
  }
}

TEST(Rnd, ZeroSeedCountsAsOne) {
  RndSeed(1);
  double fromOne = rnd();
  // A multiplicative sequence started at zero would stay there.
  RndSeed(0);
  EXPECT_EQ(rnd(), fromOne);
}

}  // namespace
}  // namespace kq::test
