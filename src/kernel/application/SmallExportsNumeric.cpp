// The classification of numeric literals: "&h", "&o" and "&b" literals, and
// decimal literals without a sign.
#include <cctype>

#include "kernel/application/SmallExportsNumeric.h"

namespace kq {

namespace {

constexpr int32_t kNotNumeric = 0;
constexpr int32_t kIntegerLiteral = 1;
constexpr int32_t kFloatingLiteral = 2;

bool IsRadixDigit(char c, char radix) {
  switch (radix) {
    case 'h':
      return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    case 'o':
      return c >= '0' && c <= '7';
    default:
      return c == '0' || c == '1';
  }
}

// text[0] is '&'. A radix letter with no digit after it is no number.
int32_t RadixLiteralType(const char* text, const char* end) {
  if (end - text < 3) return kNotNumeric;
  const char radix = static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])));
  if (radix != 'h' && radix != 'o' && radix != 'b') return kNotNumeric;
  for (const char* c = text + 2; c < end; ++c) {
    if (!IsRadixDigit(*c, radix)) return kNotNumeric;
  }
  return kIntegerLiteral;
}

bool IsDigit(const char* c, const char* end) { return c < end && *c >= '0' && *c <= '9'; }

// Digits, an optional "." with fraction digits, an optional exponent that
// needs at least one digit; some digit must come before the exponent.
int32_t DecimalLiteralType(const char* text, const char* end) {
  const char* c = text;
  double value = 0;
  bool anyDigit = false;
  bool floating = false;
  for (; IsDigit(c, end); ++c, anyDigit = true) value = value * 10 + (*c - '0');
  if (c < end && *c == '.') {
    floating = true;
    for (++c; IsDigit(c, end); ++c) anyDigit = true;
  }
  if (!anyDigit) return kNotNumeric;
  if (c < end && (*c == 'e' || *c == 'E')) {
    floating = true;
    ++c;
    if (c < end && (*c == '+' || *c == '-')) ++c;
    if (!IsDigit(c, end)) return kNotNumeric;
    while (IsDigit(c, end)) ++c;
  }
  if (c != end) return kNotNumeric;
  return floating || value > 2147483647.0 ? kFloatingLiteral : kIntegerLiteral;
}

}  // namespace

int32_t RuntimeTypeOfNumeric(TULOstring text) {
  const char* begin = reinterpret_cast<const char*>(StringBytes(&text));
  const char* end = begin + StringLength(text);
  if (begin == end) return kNotNumeric;
  if (*begin == '&') return RadixLiteralType(begin, end);
  return DecimalLiteralType(begin, end);
}

}  // namespace kq
