/*
 * Multiplies, divides and takes remainders of 64-bit integers, with an answer of its own where C++
 * leaves the result undefined: a random number for a zero divisor, a wrapped result for signed
 * overflow.
 */
#include <cstdlib>
#include <limits>

#include "lang/Numeric.h"

namespace kq {
namespace {

constexpr long double kTwoTo63 = 9223372036854775808.0L;

// Truncates modulo 2^64, as the FPU's unsigned conversion does.
uint64_t TruncateToUInt64(long double value) {
  // The upper half is moved down into signed range and back: 2^63 + 5 converts as 5, then regains
  // 2^63.
  if (value < kTwoTo63) return static_cast<uint64_t>(TruncateToInt64(value));
  return static_cast<uint64_t>(TruncateToInt64(value - kTwoTo63)) + static_cast<uint64_t>(kTwoTo63);
}

// What a zero divisor gives: a random point of [0, scale].
uint64_t RandomUpTo(long double scale) {
  double fraction = std::rand() / 2147483647.0;
  return TruncateToUInt64(fraction * scale);
}

// This quotient would be 2^63, one above the largest int64_t, so both signed callers must test for
// it before dividing.
bool IsMinimumOverMinusOne(int64_t a, int64_t b) { return a == std::numeric_limits<int64_t>::min() && b == -1; }

}  // namespace

// The low 64 bits of a product are the same for signed and unsigned operands, and unsigned
// overflow is defined.
int64_t RuntimeMulSInt64(int64_t a, int64_t b) {
  return static_cast<int64_t>(RuntimeMulUInt64(static_cast<uint64_t>(a), static_cast<uint64_t>(b)));
}

uint64_t RuntimeMulUInt64(uint64_t a, uint64_t b) { return a * b; }

int64_t RuntimeDivSInt64(int64_t a, int64_t b) {
  if (b == 0) return static_cast<int64_t>(RandomUpTo(kTwoTo63));
  if (IsMinimumOverMinusOne(a, b)) return a;
  return a / b;
}

int64_t RuntimeModSInt64(int64_t a, int64_t b) {
  if (b == 0) return static_cast<int64_t>(RandomUpTo(kTwoTo63));
  if (IsMinimumOverMinusOne(a, b)) return 0;
  return a % b;
}

uint64_t RuntimeDivUInt64(uint64_t a, uint64_t b) { return b == 0 ? RandomUpTo(2 * kTwoTo63) : a / b; }

uint64_t RuntimeModUInt64(uint64_t a, uint64_t b) { return b == 0 ? RandomUpTo(2 * kTwoTo63) : a % b; }

}  // namespace kq
