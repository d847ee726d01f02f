#include <cmath>

#include "lang/NumberText.h"

namespace kq {
namespace {

constexpr int32_t kModeAutomatic = -1;
constexpr int32_t kModeExponent = 0;
constexpr int32_t kModeSignificant = 1;

// Digits before the point of a finite magnitude of at least 1; 0 otherwise.
int32_t IntegerDigitCount(double value) {
  double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) return 0;
  int32_t count = 0;
  while (magnitude >= 1) {
    magnitude = Rounded(magnitude / 10);
    ++count;
  }
  return count;
}

bool WantsExponent(double value) {
  const double magnitude = std::fabs(value);
  return magnitude > 1000000 || (magnitude < 0.00001 && magnitude != 0);
}

std::string SignificantDigitsText(double value, int32_t digits) {
  const int32_t integerDigits = IntegerDigitCount(value);
  const int32_t decimals = integerDigits > digits ? 0 : digits - integerDigits;
  std::string text = NumberToFixedOrExp(true, decimals, value);
  if (decimals != 0) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

std::string DoubleText(double value, int32_t mode, int32_t digits) {
  if (mode == kModeAutomatic) mode = WantsExponent(value) ? kModeExponent : kModeSignificant;
  if (mode == kModeSignificant) return SignificantDigitsText(value, digits);
  if (mode == kModeExponent) return NumberToFixedOrExp(false, digits, value);
  return NumberToFixedOrExp(true, digits, value);
}

}  // namespace

TULOstring DoubleToString(double value, int32_t mode, int32_t digits) {
  if (value == 0) value = 0;
  const std::string text = DoubleText(value, mode, digits);
  return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingASCII);
}

TULOstring StringStrDouble(double value) { return DoubleToString(value, kModeAutomatic, 7); }

TULOstring StringStrSingle(float value) { return StringStrDouble(value); }

}  // namespace kq
