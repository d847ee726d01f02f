#include <cctype>

#include "kernel/strings/StringUtils.h"
#include "kernel/application/Utility.h"
#include "lang/NumberText.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipDigits(const char* p, bool* sawDigit) {
  for (; IsDigit(*p); ++p) *sawDigit = true;
  return p;
}

// Blanks, a signed number with an optional fraction and exponent, then only
// blanks. Only what the C reader takes into the value counts as the number:
// a "," or a "d" exponent ends it there, and so does an "e" without digits,
// so text with them is not a whole number.
bool IsWholeNumber(const char* p) {
  while (IsBlank(*p)) ++p;
  if (*p == '+' || *p == '-') ++p;
  bool sawDigit = false;
  p = SkipDigits(p, &sawDigit);
  if (*p == '.') p = SkipDigits(p + 1, &sawDigit);
  if (!sawDigit) return false;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    bool exponentDigit = false;
    p = SkipDigits(p, &exponentDigit);
    if (!exponentDigit) return false;
  }
  while (IsBlank(*p)) ++p;
  return *p == '\0';
}

// "&h", "&o" or "&b" and digits; the 32-bit value is taken as signed. The
// letter alone has no digits to give a value, so it is no number.
double RadixLiteral(const uint8_t* bytes, int32_t length, bool* error) {
  const uint8_t* digits = bytes + 2;
  const int32_t count = length - 2;
  if (count == 0 && error) *error = true;
  switch (std::tolower(bytes[1])) {
    case 'h':
      return static_cast<int32_t>(HexBytesToInt(digits, count, error));
    case 'o':
      return static_cast<int32_t>(OctalBytesToInt(digits, count, error));
    case 'b':
      return static_cast<int32_t>(BinaryBytesToInt(digits, count, error));
    default:
      if (error) *error = true;
      return 0;
  }
}

// The number in single-byte or UTF-8 text, read in place.
double ParseNumberText(TULOstring text, bool* error) {
  const char* chars = StringRecordCString(text);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(chars);
  const int32_t length = static_cast<int32_t>(StringLength(text));
  if (length >= 2 && bytes[0] == '&') return RadixLiteral(bytes, length, error);
  const double value = ParseDoubleC(chars);
  if (error && !IsWholeNumber(chars)) *error = true;
  return value;
}

}  // namespace

double StringParseNumber(TULOstring s, bool* error) {
  if (!s) {
    if (error) *error = true;
    return 0;
  }
  if (!IsUnicodeFamily(StringEncoding(s))) return ParseNumberText(s, error);
  TULOstring text = StringToUTF8(s);
  const double value = ParseNumberText(text, error);
  StringRelease(text);
  return value;
}

double StringVal(TULOstring s) { return StringParseNumber(s, nullptr); }

}  // namespace kq
