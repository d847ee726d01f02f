/*
 * Converts between the numeric types and Currency. Conversions from floating point go through
 * TruncateToInt64 or RoundToInt64, which share one range test and one out-of-range result. Results
 * that may be inexact in floating point pass through Rounded.
 */
#include <cmath>
#include <limits>

#include "lang/Numeric.h"

namespace kq {
namespace {

// Both bounds are exclusive; the lower one is one below the minimum, so -2^63 itself passes.
bool InInt64Range(long double value) {
  // Written so that NaN fails the test as well.
  return value > -9223372036854775809.0L && value < 9223372036854775808.0L;
}

// llround takes halves away from zero: 2.5 units give 3, -2.5 give -3. The range test comes first
// because llround's result is unspecified outside Int64.
int64_t RoundToInt64(double value) {
  return InInt64Range(value) ? std::llround(value) : std::numeric_limits<int64_t>::min();
}

}  // namespace

// The test must precede the cast, which is undefined for NaN or a value that does not fit.
int64_t TruncateToInt64(long double value) {
  return InInt64Range(value) ? static_cast<int64_t>(value) : std::numeric_limits<int64_t>::min();
}

double RuntimeCvtSInt64ToReal64(int64_t value) { return Rounded(static_cast<double>(value)); }

float RuntimeCvtInt64ToReal32(int64_t value) { return Rounded(static_cast<float>(value)); }

// No Rounded needed: a double's 53 significant bits hold 32-bit integers exactly.
double RuntimeCvtUInt32ToReal64(uint32_t value) { return value; }

float RuntimeCvtUInt32ToReal32(uint32_t value) { return Rounded(static_cast<float>(value)); }

double RuntimeCvtUInt64ToReal64(uint64_t value) { return Rounded(static_cast<double>(value)); }

float RuntimeCvtUInt64ToReal32(uint64_t value) { return Rounded(static_cast<float>(value)); }

// Widened before multiplying, as 2147483647 * 10000 needs more than 32 bits.
Currency RuntimeCvtSInt32ToCurrency(int32_t value) { return int64_t{value} * kCurrencyScale; }

Currency RuntimeCvtUInt32ToCurrency(uint32_t value) { return int64_t{value} * kCurrencyScale; }

// Unsigned multiplication wraps where signed overflow would be undefined, and the low 64 bits are
// the same: -1 still gives -10000.
Currency RuntimeCvtSInt64ToCurrency(int64_t value) { return RuntimeCvtUInt64ToCurrency(static_cast<uint64_t>(value)); }

Currency RuntimeCvtUInt64ToCurrency(uint64_t value) { return static_cast<Currency>(value * kCurrencyScale); }

// Going through Int64 keeps 4294967295.0 intact and turns -1.0 into 0xFFFFFFFF; NaN gives 0, the
// low half of the out-of-range result.
uint32_t RuntimeCvtReal32ToUInt32(float value) { return static_cast<uint32_t>(TruncateToInt64(value)); }

uint32_t RuntimeCvtReal64ToUInt32(double value) { return static_cast<uint32_t>(TruncateToInt64(value)); }

int64_t RuntimeCvtReal32ToSInt64(float value) { return TruncateToInt64(value); }

uint64_t RuntimeCvtReal32ToUInt64(float value) { return static_cast<uint64_t>(TruncateToInt64(value)); }

int64_t RuntimeCvtReal64ToSInt64(double value) { return TruncateToInt64(value); }

uint64_t RuntimeCvtReal64ToUInt64(double value) { return static_cast<uint64_t>(TruncateToInt64(value)); }

// Scaled as a double, where a float's 24 significant bits times 10000 stay exact, so the only
// rounding is the one to whole units.
Currency RuntimeCvtReal32ToCurrency(float value) { return RoundToInt64(static_cast<double>(value) * kCurrencyScale); }

Currency RuntimeCvtReal64ToCurrency(double value) { return RoundToInt64(value * kCurrencyScale); }

// The division drops the fraction toward zero, so -15000 units (-1.5) give -1; the cast then keeps
// the low 32 bits.
int32_t RuntimeCvtCurrencyToSInt32(Currency value) { return static_cast<int32_t>(value / kCurrencyScale); }

uint32_t RuntimeCvtCurrencyToUInt32(Currency value) { return static_cast<uint32_t>(value / kCurrencyScale); }

int64_t RuntimeCvtCurrencyToSInt64(Currency value) { return value / kCurrencyScale; }

uint64_t RuntimeCvtCurrencyToUInt64(Currency value) { return static_cast<uint64_t>(value / kCurrencyScale); }

double RuntimeCvtCurrencyToReal64(Currency value) { return Rounded(value / static_cast<double>(kCurrencyScale)); }

}  // namespace kq
