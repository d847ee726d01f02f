/*
 * Turns a scaled integer amount into decimal text by splitting its digits: the last four are the
 * fraction, those before them the integer part. For example, 12500 becomes "1.25".
 */
#include <cinttypes>
#include <cstdio>
#include <string>

#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/NumberText.h"

namespace kq {

constexpr size_t kFractionDigits = 4;

TULOstring StringStrCurrency(Currency value) {
  const bool negative = value < 0;
  // Unsigned, so that the most negative value keeps its magnitude.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char digits[32];
  std::snprintf(digits, sizeof digits, "%" PRIu64, magnitude);
  std::string integerPart = "0";
  std::string fraction;
  if (magnitude >= static_cast<uint64_t>(kCurrencyScale)) {
    const std::string text = digits;
    // From the scale upwards there are digits left before the last four, which the check below
    // confirms.
    integerPart = text.substr(0, text.size() - kFractionDigits);
    if (integerPart.empty()) ReportFailure("../Common/basicstr", __LINE__, "integerPart.Length() > 0");
    fraction = text.substr(text.size() - kFractionDigits);
  } else {
    // Zeros in front keep small amounts in place: 50 becomes "000050", its last four digits are
    // "0050", and without trailing zeros the result is "0.005".
    const std::string padded = std::string("0000") + digits;
    fraction = padded.substr(padded.size() - kFractionDigits);
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string result = (negative ? "-" : "") + integerPart;
  if (!fraction.empty()) result += "." + fraction;
  return StringFromBytes(result.data(), static_cast<uint32_t>(result.size()), kEncodingASCII);
}

}  // namespace kq
