/*
 * Checks the numeric runtime against hand-worked results: conversions between floating point,
 * integers and Currency, 64-bit and Currency arithmetic, and comparison by representable values.
 * Currency is held as an integer count of ten-thousandths, so 15000 stands for 1.5. Three
 * conversions are looked up by name through the relocation entries, while the rest are called
 * directly. The zero-divisor tests share the global state of rand with the code under test, so
 * they reseed it just before each call. The last tests also read the assertion recorder, whose
 * counts hold only if it starts each test empty.
 */
#include "lang/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "kernel/loader/RelocEntry.h"
#include "support/AssertRecorder.h"

namespace kq::test {
namespace {

constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr uint64_t kMaxU64 = std::numeric_limits<uint64_t>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Compiled code links by name; the 32-bit truncations share the kernel's own.
template <typename Function>
Function Linked(const char* name) {
  // The cast checks nothing, so the function type given by the caller must match the real
  // signature behind the name. An unknown name yields nullptr.
  RelocEntry* entry = RelocEntryFindFirst(name);
  return entry ? reinterpret_cast<Function>(entry->code) : nullptr;
}

TEST(NumericConversion, FloatingToInt32TruncatesTowardZero) {
  auto fromDouble = Linked<int32_t (*)(double)>("RuntimeCvtReal64ToSInt32");
  auto fromSingle = Linked<int32_t (*)(float)>("RuntimeCvtReal32ToSInt32");
  auto toDouble = Linked<double (*)(int32_t)>("RuntimeCvtSInt32ToReal64");
  // Stops the test here if a name was not found, since the lines below call through these
  // pointers.
  ASSERT_TRUE(fromDouble && fromSingle && toDouble);
  EXPECT_EQ(fromDouble(-2.9), -2);
  EXPECT_EQ(fromDouble(2.9), 2);
  EXPECT_EQ(fromSingle(-7.5f), -7);
  EXPECT_EQ(toDouble(-5), -5.0);
}

TEST(NumericConversion, FloatingToWiderIntegers) {
  EXPECT_EQ(RuntimeCvtReal64ToUInt32(4294967301.0), 5u);  // low 32 bits of the 64-bit truncation
  // -1.5 truncates to -1, whose low 32 bits are all ones.
  EXPECT_EQ(RuntimeCvtReal64ToUInt32(-1.5), 0xFFFFFFFFu);
  EXPECT_EQ(RuntimeCvtReal32ToUInt32(3e9f), 3000000000u);
  EXPECT_EQ(RuntimeCvtReal64ToSInt64(-123456789012.7), -123456789012);
  EXPECT_EQ(RuntimeCvtReal32ToSInt64(-2.5f), -2);
  // Unsigned targets truncate through Int64 too, so above its range lies the FPU's indefinite value.
  EXPECT_EQ(RuntimeCvtReal64ToUInt64(1.8e19), 0x8000000000000000u);
  EXPECT_EQ(RuntimeCvtReal32ToUInt64(12.9f), 12u);
  // NaN and values beyond the Int64 range give the same bit pattern, 0x8000000000000000, which
  // reads as kMin64 when signed.
  EXPECT_EQ(RuntimeCvtReal64ToSInt64(kNaN), kMin64);
  EXPECT_EQ(RuntimeCvtReal64ToSInt64(-1e300), kMin64);
}

TEST(NumericConversion, IntegersToFloatingRoundOnce) {
  EXPECT_EQ(RuntimeCvtSInt64ToReal64(kMin64), -9223372036854775808.0);
  // 16777217 is 2^24 + 1, halfway between two neighbouring Singles, and the tie goes to the even
  // one, 16777216.
  EXPECT_EQ(RuntimeCvtInt64ToReal32(16777217), 16777216.0f);
  EXPECT_EQ(RuntimeCvtUInt32ToReal64(0xFFFFFFFFu), 4294967295.0);
  EXPECT_EQ(RuntimeCvtUInt32ToReal32(0xFFFFFFFFu), 4294967296.0f);
  EXPECT_EQ(RuntimeCvtUInt64ToReal64(kMaxU64), 18446744073709551616.0);
  // Doubles just above 2^63 are 2048 apart, so the extra 1 is rounded off. The top bit must still
  // count as magnitude and not as a sign.
  EXPECT_EQ(RuntimeCvtUInt64ToReal64(0x8000000000000001u), 9223372036854775808.0);
  EXPECT_EQ(RuntimeCvtUInt64ToReal32(kMaxU64), 18446744073709551616.0f);
}

// The FPU holds results in extended precision; a Single must leave the
// function already rounded, since a caller may widen st(0) as it is.
TEST(NumericConversion, SingleResultsAreRoundedBeforeTheyReturn) {
  // A double can hold 4294967295 exactly, so storing the result in one would expose a Single
  // returned without rounding.
  double widened = RuntimeCvtUInt32ToReal32(0xFFFFFFFFu);
  EXPECT_EQ(widened, 4294967296.0);
  widened = RuntimeCvtInt64ToReal32(16777217);
  EXPECT_EQ(widened, 16777216.0);
  // Singles here are 2^40 apart, and this value lies one below the midpoint 0xFFFFFF8000000000.
  // Rounding once gives 0xFFFFFF0000000000. Going through a double first would land on the
  // midpoint, and the tie would then go up to 2^64.
  widened = RuntimeCvtUInt64ToReal32(0xFFFFFF7FFFFFFFFFu);
  EXPECT_EQ(widened, 18446742974197923840.0);
  // 2^53 + 1 has no exact double, but an extended value could carry it, so the wider variable
  // shows whether rounding took place.
  long double extended = RuntimeCvtSInt64ToReal64(9007199254740993);
  EXPECT_EQ(extended, 9007199254740992.0L);
}

TEST(NumericConversion, CurrencyScalesByTenThousand) {
  EXPECT_EQ(RuntimeCvtSInt32ToCurrency(-1), -10000);
  EXPECT_EQ(RuntimeCvtUInt32ToCurrency(0xFFFFFFFFu), 42949672950000);
  // (2^63 - 1) * 10000 is a multiple of 2^64 minus 10000, so the low 64 bits read as -10000.
  EXPECT_EQ(RuntimeCvtSInt64ToCurrency(kMax64), -10000);  // wraps in 64 bits
  EXPECT_EQ(RuntimeCvtUInt64ToCurrency(3), 30000);
  // -15000 is -1.5, and the fraction is dropped toward zero.
  EXPECT_EQ(RuntimeCvtCurrencyToSInt32(-15000), -1);
  EXPECT_EQ(RuntimeCvtCurrencyToSInt32(429496729600000), 0);  // 10 x 2^32: only the low 32 bits stay
  EXPECT_EQ(RuntimeCvtCurrencyToUInt32(-10000), 0xFFFFFFFFu);
  EXPECT_EQ(RuntimeCvtCurrencyToSInt64(-19999), -1);
  EXPECT_EQ(RuntimeCvtCurrencyToUInt64(-10000), kMaxU64);
  EXPECT_DOUBLE_EQ(RuntimeCvtCurrencyToReal64(12345), 1.2345);
}

TEST(NumericConversion, FloatingToCurrencyRoundsHalvesAwayFromZero) {
  // 0.00025 is two and a half units and becomes 3, and its negative becomes -3. 0.00024 is 2.4
  // units and becomes 2.
  EXPECT_EQ(RuntimeCvtReal64ToCurrency(0.00025), 3);
  EXPECT_EQ(RuntimeCvtReal64ToCurrency(-0.00025), -3);
  EXPECT_EQ(RuntimeCvtReal64ToCurrency(0.00024), 2);
  EXPECT_EQ(RuntimeCvtReal64ToCurrency(19.99), 199900);
  EXPECT_EQ(RuntimeCvtReal32ToCurrency(0.25f), 2500);
  EXPECT_EQ(RuntimeCvtReal64ToCurrency(kNaN), kMin64);
}

TEST(Int64Arithmetic, KeepsTheLow64BitsAndTruncates) {
  EXPECT_EQ(RuntimeMulSInt64(int64_t{1} << 32, int64_t{1} << 32), 0);
  EXPECT_EQ(RuntimeMulSInt64(-3, 5), -15);
  // (2^64 - 1) squared is 2^128 - 2^65 + 1, which leaves 1 in the low 64 bits.
  EXPECT_EQ(RuntimeMulUInt64(kMaxU64, kMaxU64), 1u);
  EXPECT_EQ(RuntimeDivSInt64(-7, 2), -3);
  // The remainder takes the sign of the dividend, so that -3 * 2 + -1 gives back -7.
  EXPECT_EQ(RuntimeModSInt64(-7, 2), -1);
  EXPECT_EQ(RuntimeModSInt64(7, -2), 1);
  // The true quotient 2^63 does not fit in Int64. A plain C++ division would be undefined here, so
  // the runtime has to produce the wrapped quotient and the remainder 0 another way.
  EXPECT_EQ(RuntimeDivSInt64(kMin64, -1), kMin64);
  EXPECT_EQ(RuntimeModSInt64(kMin64, -1), 0);
  EXPECT_EQ(RuntimeDivUInt64(kMaxU64, 2), 0x7FFFFFFFFFFFFFFFu);
  EXPECT_EQ(RuntimeModUInt64(kMaxU64, 10), 5u);
}

// rand() / 2147483647 of the whole range, taken from a known point of rand's sequence.
double ExpectedZeroDivisorResult(unsigned seed, double range) {
  std::srand(seed);
  double fraction = std::rand() / 2147483647.0;
  // Rewinds the sequence after the peek, so that the next rand() call, made by the function under
  // test, draws the same number. Nothing else may call rand() in between.
  std::srand(seed);
  return fraction * range;
}

TEST(Int64Arithmetic, ZeroDivisorGivesAValueFromTheRandomSequence) {
  const double twoTo63 = 9223372036854775808.0;
  double expected = ExpectedZeroDivisorResult(7, twoTo63);
  // The result is read as unsigned so that one with the top bit set would still count as positive.
  // The tolerance, about 9.2 million, absorbs rounding in the scaling.
  EXPECT_NEAR(static_cast<double>(static_cast<uint64_t>(RuntimeDivSInt64(7, 0))), expected, twoTo63 * 1e-12);
  expected = ExpectedZeroDivisorResult(8, twoTo63);
  EXPECT_NEAR(static_cast<double>(static_cast<uint64_t>(RuntimeModSInt64(7, 0))), expected, twoTo63 * 1e-12);
  // The unsigned operations scale the fraction to 2^64, twice the signed range.
  expected = ExpectedZeroDivisorResult(9, 2 * twoTo63);
  EXPECT_NEAR(static_cast<double>(RuntimeDivUInt64(7, 0)), expected, twoTo63 * 1e-12);
  expected = ExpectedZeroDivisorResult(10, 2 * twoTo63);
  EXPECT_NEAR(static_cast<double>(RuntimeModUInt64(7, 0)), expected, twoTo63 * 1e-12);
}

TEST(CurrencyArithmetic, MultipliesAndDividesInUnits) {
  EXPECT_EQ(RuntimeMulCurrency(15000, 20000), 30000);
  EXPECT_EQ(RuntimeMulCurrency(-15000, 20000), -30000);
  EXPECT_EQ(RuntimeMulCurrency(-1, 5000), 0);  // truncates toward zero
  // 1,000,000 times 100,000: the scaled product needs more than 64 bits.
  EXPECT_EQ(RuntimeMulCurrency(10000000000ll, 1000000000ll), 1000000000000000ll);
  EXPECT_EQ(RuntimeMulCurrency(-10000000000ll, 1000000000ll), -1000000000000000ll);
  // Multiplying by 1.0 must give the operand back, even though the magnitude of INT64_MIN has no
  // positive Int64 counterpart.
  EXPECT_EQ(RuntimeMulCurrency(INT64_MIN, 10000), INT64_MIN);
  // 1.0 / 3.0 is 10000 * 10000 / 30000 = 3333.3 units, cut to 3333.
  EXPECT_EQ(RuntimeDivCurrency(10000, 30000), 3333);
  EXPECT_EQ(RuntimeDivCurrency(-10000, 30000), -3333);
  // 59 significant bits: a double would round them, extended precision keeps them.
  EXPECT_EQ(RuntimeDivCurrency(5629499534213130000, 10000), 5629499534213130000);
}

TEST(CurrencyArithmetic, ZeroDivisorGivesRandUnits) {
  std::srand(3);
  // Widened before the multiplication, because a large rand() value times 10000 would overflow
  // int.
  int64_t expected = int64_t{std::rand()} * 10000;
  std::srand(3);
  EXPECT_EQ(RuntimeDivCurrency(50000, 0), expected);
}

TEST(AlmostEquals, CountsRepresentableValuesBetween) {
  const double one = 1.0;
  const double next = std::nextafter(one, 2.0);
  EXPECT_TRUE(RuntimeDoubleAlmostEquals(one, next, 1));
  EXPECT_FALSE(RuntimeDoubleAlmostEquals(one, std::nextafter(next, 2.0), 1));
  EXPECT_TRUE(RuntimeDoubleAlmostEquals(-1.0, std::nextafter(-1.0, -2.0), 1));
  // The two zeros differ in their sign bit yet must count as no distance apart, so raw bit
  // patterns cannot be subtracted as they are.
  EXPECT_TRUE(RuntimeDoubleAlmostEquals(0.0, -0.0, 1));
  // One step below zero and one step above it are two apart, so the count has to run on across
  // zero.
  EXPECT_TRUE(RuntimeDoubleAlmostEquals(-std::numeric_limits<double>::denorm_min(),
                                        std::numeric_limits<double>::denorm_min(), 2));
  // 4194303 is the largest maxUlps accepted without a report. The distance between 2.0 and -2.0 is
  // exactly 2^63 steps, which would wrap to a negative number in a signed 64-bit subtraction and
  // could pass for close. The Single pair below does the same at 2^31.
  EXPECT_FALSE(RuntimeDoubleAlmostEquals(2.0, -2.0, 4194303));
  EXPECT_TRUE(RuntimeSingleAlmostEquals(1.0f, std::nextafter(1.0f, 2.0f), 1));
  EXPECT_TRUE(RuntimeSingleAlmostEquals(0.0f, -0.0f, 1));
  EXPECT_FALSE(RuntimeSingleAlmostEquals(2.0f, -2.0f, 4194303));
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST(AlmostEquals, MaxUlpsOutOfRangeIsReportedAndStillUsed) {
  EXPECT_TRUE(RuntimeDoubleAlmostEquals(3.0, 3.0, 0));
  EXPECT_FALSE(RuntimeSingleAlmostEquals(1.0f, std::nextafter(1.0f, 2.0f), 0));
  // 4 * 1024 * 1024 is the first value above the permitted range, as 0 is the first below it. The
  // comparison is still carried out with it.
  EXPECT_TRUE(RuntimeDoubleAlmostEquals(1.0, std::nextafter(1.0, 2.0), 4 * 1024 * 1024));
  ASSERT_EQ(Asserts().reports.size(), 3u);
  for (const AssertReport& report : Asserts().reports) {
    EXPECT_EQ(report.sourcePath, "../Common/RuntimeNumericFoundation");
    EXPECT_EQ(report.condition, "maxUlps > 0 and maxUlps < 4 * 1024 * 1024");
  }
}

}  // namespace
}  // namespace kq::test
