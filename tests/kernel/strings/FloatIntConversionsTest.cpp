/*
 * Checks conversions between floating point and 32-bit integers. Fractions are cut towards zero,
 * and whatever cannot be represented, infinity and NaN included, gives the smallest int32_t.
 */
#include "kernel/strings/FloatIntConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kq {
namespace {

// This is also a proper result: -2147483648.9 truncates to it, so the value alone does not prove
// an overflow.
constexpr int32_t kOutOfRange = std::numeric_limits<int32_t>::min();

TEST(FloatIntConversions, TruncateTowardsZeroAndMarkWhatDoesNotFit) {
  const struct {
    double value;
    int32_t expected;
  } cases[] = {
      {-2.7, -2},
      {2.7, 2},
      {-0.5, 0},
      {2147483647.9, 2147483647},
      {-2147483648.9, -2147483647 - 1},
      {2147483648.0, kOutOfRange},
      {-2147483649.0, kOutOfRange},
      {1e300, kOutOfRange},
      {-HUGE_VAL, kOutOfRange},
      {std::nan(""), kOutOfRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FPToInt(c.value), c.expected);
  }
}

TEST(FloatIntConversions, SingleTruncatesLikeDouble) {
  EXPECT_EQ(SingleToInt(-2.7f), -2);
  EXPECT_EQ(SingleToInt(16777216.0f), 16777216);
  EXPECT_EQ(SingleToInt(3e9f), kOutOfRange);
  EXPECT_EQ(SingleToInt(std::nanf("")), kOutOfRange);
}

TEST(FloatIntConversions, IntToFPIsExact) {
  // Written as a subtraction because 2147483648 does not fit in an int.
  EXPECT_EQ(IntToFP(-2147483647 - 1), -2147483648.0);
  EXPECT_EQ(IntToFP(7), 7.0);
}

}  // namespace
}  // namespace kq
