#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "lang/NumberText.h"

namespace kq {
namespace {

// Every "e+0" and "e-0" loses its zero, so the exponent keeps no leading zeros.
void DropExponentZeros(std::string& text) {
  for (const char* marker : {"e+0", "e-0"}) {
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker)) text.erase(at + 2, 1);
  }
}

char LocaleDecimalByte() {
  const char* thousands = nullptr;
  const char* decimal = nullptr;
  LocaleNumberSeparatorTexts(&thousands, &decimal);
  return decimal[0];
}

// Most texts fit the buffer on the stack; the fixed form of a large value or
// a large precision runs past any fixed buffer and is printed again.
std::string PrintfText(const char* format, int32_t precision, double value) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
  if (length < 0) return std::string();
  if (static_cast<size_t>(length) < sizeof buffer) return std::string(buffer, static_cast<size_t>(length));
  std::string text(static_cast<size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format, precision, value);
  return text;
}

bool EndsWithNaN(const std::string& text) {
  return text.size() >= 3 && strcasecmp(text.c_str() + text.size() - 3, "nan") == 0;
}

// "-" followed only by "0" and "." is a negative zero, shown without its sign.
bool IsSignedZero(const std::string& text) {
  return text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos;
}

}  // namespace

std::string NumberToFixedOrExp(bool fixed, int32_t digits, double value) {
  if (value == 0) value = 0;
  // A negative precision would make printf ignore it and print six decimals.
  const int32_t precision = std::max(0, fixed ? digits : digits - 1);
  std::string text = PrintfText(fixed ? "%.*f" : "%.*e", precision, value);
  if (!fixed) DropExponentZeros(text);
  const size_t decimal = text.find(LocaleDecimalByte());
  if (decimal != std::string::npos) text[decimal] = '.';
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  if (EndsWithNaN(text)) text = "NaN";
  if (IsSignedZero(text)) text.erase(0, 1);
  return text;
}

}  // namespace kq
