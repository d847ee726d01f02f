// The numeric helpers that compiled code calls instead of inlining them:
// conversions between the numeric types, 64-bit and Currency arithmetic and
// approximate floating-point equality. Currency is a signed 64-bit count of
// units of 1/10000.
#pragma once

#include <cstdint>

namespace kq {

using Currency = int64_t;

constexpr int64_t kCurrencyScale = 10000;

// The FPU computes in extended precision and returns st(0) as it stands,
// while a caller may widen it without storing it first: a store to memory
// is what rounds a result to its type.
template <typename Real>
Real Rounded(Real value) {
  volatile Real stored = value;
  return stored;
}

// Truncates toward zero; NaN and values outside Int64 give 0x8000000000000000,
// as the FPU's integer store does.
int64_t TruncateToInt64(long double value);

// Exported. The names say source and target.
double RuntimeCvtSInt64ToReal64(int64_t value);
float RuntimeCvtInt64ToReal32(int64_t value);
double RuntimeCvtUInt32ToReal64(uint32_t value);
float RuntimeCvtUInt32ToReal32(uint32_t value);
double RuntimeCvtUInt64ToReal64(uint64_t value);
float RuntimeCvtUInt64ToReal32(uint64_t value);
Currency RuntimeCvtSInt32ToCurrency(int32_t value);
Currency RuntimeCvtUInt32ToCurrency(uint32_t value);
Currency RuntimeCvtSInt64ToCurrency(int64_t value);
Currency RuntimeCvtUInt64ToCurrency(uint64_t value);
uint32_t RuntimeCvtReal32ToUInt32(float value);
uint32_t RuntimeCvtReal64ToUInt32(double value);
int64_t RuntimeCvtReal32ToSInt64(float value);
uint64_t RuntimeCvtReal32ToUInt64(float value);
int64_t RuntimeCvtReal64ToSInt64(double value);
uint64_t RuntimeCvtReal64ToUInt64(double value);
// Nearest unit, halves away from zero.
Currency RuntimeCvtReal32ToCurrency(float value);
Currency RuntimeCvtReal64ToCurrency(double value);
int32_t RuntimeCvtCurrencyToSInt32(Currency value);
uint32_t RuntimeCvtCurrencyToUInt32(Currency value);
int64_t RuntimeCvtCurrencyToSInt64(Currency value);
uint64_t RuntimeCvtCurrencyToUInt64(Currency value);
double RuntimeCvtCurrencyToReal64(Currency value);

// Exported. A zero divisor gives a pseudo-random value instead of a fault,
// and the minimum Int64 divided by -1 gives itself (remainder 0).
int64_t RuntimeMulSInt64(int64_t a, int64_t b);
uint64_t RuntimeMulUInt64(uint64_t a, uint64_t b);
int64_t RuntimeDivSInt64(int64_t a, int64_t b);
int64_t RuntimeModSInt64(int64_t a, int64_t b);
uint64_t RuntimeDivUInt64(uint64_t a, uint64_t b);
uint64_t RuntimeModUInt64(uint64_t a, uint64_t b);

// Exported. Results truncate toward zero; a zero divisor gives rand() units.
Currency RuntimeMulCurrency(Currency a, Currency b);
Currency RuntimeDivCurrency(Currency a, Currency b);

// Exported. True when the values lie at most maxUlps representable values
// apart; maxUlps outside 1 to 4194303 is reported and still used.
bool RuntimeDoubleAlmostEquals(double a, double b, int32_t maxUlps);
bool RuntimeSingleAlmostEquals(float a, float b, int32_t maxUlps);

}  // namespace kq
