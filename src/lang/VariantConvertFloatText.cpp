// The text of a boxed Single or Double: seventeen significant digits in
// exponent form with a two-digit exponent at least, trailing zeros of the
// mantissa and a zero exponent dropped.
#include <cstdio>
#include <string>

#include "lang/VariantConvert.h"

namespace kq {
namespace {

bool IsZeroExponent(const std::string& exponent) {
  return (exponent.size() == 3 && exponent[2] == '0') || (exponent.size() == 4 && exponent.compare(2, 2, "00") == 0);
}

std::string ShortenedMantissa(std::string mantissa) {
  if (mantissa.find('.') == std::string::npos) return mantissa;
  mantissa.erase(mantissa.find_last_not_of('0') + 1);
  if (mantissa.back() == '.') mantissa += '0';
  return mantissa;
}

}  // namespace

TULOstring FloatVariantText(double value) {
  char full[64];
  std::snprintf(full, sizeof full, "%.16e", value);
  const std::string text(full);
  const size_t e = text.rfind('e');
  if (e == std::string::npos) return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingASCII);
  const std::string exponent = text.substr(e);
  const std::string shortened = ShortenedMantissa(text.substr(0, e)) + (IsZeroExponent(exponent) ? "" : exponent);
  return StringFromBytes(shortened.data(), static_cast<uint32_t>(shortened.size()), kEncodingASCII);
}

}  // namespace kq
