#include <strings.h>

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "lang/NumberText.h"

namespace kq {
namespace {

char LocaleDecimalByte() {
  const char* thousands = nullptr;
  const char* decimal = nullptr;
  LocaleNumberSeparatorTexts(&thousands, &decimal);
  return decimal[0];
}

bool EndsWithNaN(const char* text, size_t length) {
  return length >= 3 && strcasecmp(text + length - 3, "nan") == 0;
}

// "-" followed only by "0" and "." is a negative zero, shown without its sign.
bool IsSignedZero(const char* text, size_t length) {
  if (length < 2 || text[0] != '-') return false;
  return std::all_of(text + 1, text + length, [](char c) { return c == '0' || c == '.'; });
}

}  // namespace

PrintedNumber::PrintedNumber(bool fixed, int32_t digits, double value) {
  if (value == 0) value = 0;
  // A negative precision would make printf ignore it and print six decimals.
  const int32_t precision = std::max(0, fixed ? digits : digits - 1);
  if (PrintDirectly(fixed, precision, value)) {
    Tidy(fixed, '.');
    return;
  }
  Print(fixed ? "%.*f" : "%.*e", precision, value);
  Tidy(fixed, LocaleDecimalByte());
}

// std::to_chars writes the text printf writes in the C locale for a finite
// value, rounded from the value's exact decimal expansion to nearest, ties to
// even, at a fraction of printf's cost. printf follows the rounding mode of
// the moment, so under another mode it is left to printf, as are the texts
// too long for the buffer.
bool PrintedNumber::PrintDirectly(bool fixed, int32_t precision, double value) {
  if (!std::isfinite(value) || std::fegetround() != FE_TONEAREST) return false;
  const std::chars_format form = fixed ? std::chars_format::fixed : std::chars_format::scientific;
  const std::to_chars_result printed = std::to_chars(mShort, mShort + sizeof mShort - 1, value, form, precision);
  if (printed.ec != std::errc()) return false;
  *printed.ptr = '\0';
  mLength = static_cast<size_t>(printed.ptr - mShort);
  return true;
}

// Most texts fit the buffer in the object; the fixed form of a large value or
// a large precision runs past any fixed buffer and is printed again.
void PrintedNumber::Print(const char* format, int32_t precision, double value) {
  const int length = std::snprintf(mShort, sizeof mShort, format, precision, value);
  if (length < 0) return;
  mLength = static_cast<size_t>(length);
  if (mLength < sizeof mShort) return;
  mLong.assign(mLength, '\0');
  std::snprintf(mLong.data(), mLength + 1, format, precision, value);
  mText = mLong.data();
}

// Every operation only removes or replaces bytes, so it works in place.
void PrintedNumber::Tidy(bool fixed, char decimal) {
  char* end = mText + mLength;
  if (!fixed) {
    // printf writes one exponent; its leading zeros go.
    char* sign = std::find(mText, end, 'e');
    if (sign != end) ++sign;
    if (sign != end && (*sign == '+' || *sign == '-')) {
      char* zerosEnd = std::find_if(sign + 1, end, [](char c) { return c != '0'; });
      end = std::copy(zerosEnd, end, sign + 1);
    }
  }
  char* point = std::find(mText, end, decimal);
  if (point != end) *point = '.';
  while (mText != end && *mText != '\0' && std::strchr(" \t\r\n", *mText)) ++mText;
  mLength = static_cast<size_t>(end - mText);
  *end = '\0';
  if (EndsWithNaN(mText, mLength)) {
    std::memcpy(mText, "NaN", 4);
    mLength = 3;
  }
  if (IsSignedZero(mText, mLength)) {
    ++mText;
    --mLength;
  }
}

std::string NumberToFixedOrExp(bool fixed, int32_t digits, double value) {
  const PrintedNumber printed(fixed, digits, value);
  return std::string(printed.Text(), printed.Length());
}

}  // namespace kq
