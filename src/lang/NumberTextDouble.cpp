#include <cmath>

#include "lang/NumberText.h"

namespace kq {
namespace {

constexpr int32_t kModeAutomatic = -1;
constexpr int32_t kModeExponent = 0;
constexpr int32_t kModeSignificant = 1;

// Digits before the point of a finite magnitude of at least 1, as dividing
// by ten once per digit counts them, each quotient rounded to a double.
int32_t DividedDigitCount(double magnitude) {
  int32_t count = 0;
  while (magnitude >= 1) {
    magnitude = Rounded(magnitude / 10);
    ++count;
  }
  return count;
}

// The bits of the powers of ten from 1 to 1e15, all exact doubles. The bits
// of positive doubles order as their values do, so comparing them needs no
// floating-point operation.
constexpr uint64_t kPowerOfTenBits[] = {
    __builtin_bit_cast(uint64_t, 1e0),  __builtin_bit_cast(uint64_t, 1e1),  __builtin_bit_cast(uint64_t, 1e2),
    __builtin_bit_cast(uint64_t, 1e3),  __builtin_bit_cast(uint64_t, 1e4),  __builtin_bit_cast(uint64_t, 1e5),
    __builtin_bit_cast(uint64_t, 1e6),  __builtin_bit_cast(uint64_t, 1e7),  __builtin_bit_cast(uint64_t, 1e8),
    __builtin_bit_cast(uint64_t, 1e9),  __builtin_bit_cast(uint64_t, 1e10), __builtin_bit_cast(uint64_t, 1e11),
    __builtin_bit_cast(uint64_t, 1e12), __builtin_bit_cast(uint64_t, 1e13), __builtin_bit_cast(uint64_t, 1e14),
    __builtin_bit_cast(uint64_t, 1e15)};
constexpr int32_t kLastPower = sizeof kPowerOfTenBits / sizeof kPowerOfTenBits[0] - 1;

// Digits before the point of a finite magnitude of at least 1; 0 otherwise.
// Below 1e15 the table gives the divisions' count: fifteen rounded divisions
// stray from the exact quotients by under 2e-15 of their size, so they could
// only cross 1 elsewhere within about twenty units in the last place of a
// power of ten, and there they were checked to agree one by one.
int32_t IntegerDigitCount(double value) {
  const uint64_t magnitude = __builtin_bit_cast(uint64_t, value) & ~(uint64_t{1} << 63);
  if (magnitude < kPowerOfTenBits[0]) return 0;
  if (magnitude >= kPowerOfTenBits[kLastPower]) return std::isfinite(value) ? DividedDigitCount(std::fabs(value)) : 0;
  int32_t count = 1;
  while (magnitude >= kPowerOfTenBits[count]) ++count;
  return count;
}

bool WantsExponent(double value) {
  const double magnitude = std::fabs(value);
  return magnitude > 1000000 || (magnitude < 0.00001 && magnitude != 0);
}

// Significant digits in fixed form, without trailing zeros after the point.
TULOstring SignificantDigitsString(double value, int32_t digits) {
  const int32_t integerDigits = IntegerDigitCount(value);
  const int32_t decimals = integerDigits > digits ? 0 : digits - integerDigits;
  const PrintedNumber printed(true, decimals, value);
  const char* text = printed.Text();
  size_t length = printed.Length();
  if (decimals != 0) {
    while (length != 0 && text[length - 1] == '0') --length;
    if (length != 0 && text[length - 1] == '.') --length;
  }
  return StringFromBytes(text, static_cast<uint32_t>(length), kEncodingASCII);
}

TULOstring PrintedString(bool fixed, int32_t digits, double value) {
  const PrintedNumber printed(fixed, digits, value);
  return StringFromBytes(printed.Text(), static_cast<uint32_t>(printed.Length()), kEncodingASCII);
}

}  // namespace

TULOstring DoubleToString(double value, int32_t mode, int32_t digits) {
  if (value == 0) value = 0;
  if (mode == kModeAutomatic) mode = WantsExponent(value) ? kModeExponent : kModeSignificant;
  if (mode == kModeSignificant) return SignificantDigitsString(value, digits);
  return PrintedString(mode != kModeExponent, digits, value);
}

TULOstring StringStrDouble(double value) { return DoubleToString(value, kModeAutomatic, 7); }

TULOstring StringStrSingle(float value) { return StringStrDouble(value); }

}  // namespace kq
