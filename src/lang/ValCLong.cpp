/*
 * Reads a signed 64-bit integer from the start of a text. runCLong converts the text to ASCII so
 * that ParseLong can work byte by byte, and releases the converted copy only after the parse.
 */
#include "lang/NumberText.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

// The value of c as a digit, or -1 when it is none.
int32_t DigitValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The base a "&" prefix letter selects, or 0 for none.
int32_t RadixOf(uint8_t letter) {
  switch (letter) {
    case 'b':
    case 'B':
      return 2;
    case 'h':
    case 'H':
      return 16;
    case 'o':
    case 'O':
      return 8;
    default:
      return 0;
  }
}

// Takes either a "&" prefix or a minus sign, not both: "-&h10" gives 0.
int64_t ParseLong(const uint8_t* p, const uint8_t* end) {
  int32_t base = 10;
  bool negative = false;
  if (p < end && *p == '&') {
    base = p + 1 < end ? RadixOf(p[1]) : 0;
    if (base == 0) return 0;
    p += 2;
  } else if (p < end && *p == '-') {
    negative = true;
    ++p;
  }
  uint64_t value = 0;
  for (; p < end; ++p) {
    const int32_t digit = DigitValue(*p);
    // DigitValue accepts hex digits in any base, so the base is checked here: "&o18" stops at the
    // 8 and gives 1.
    if (digit < 0 || digit >= base) break;
    // Unsigned arithmetic wraps without undefined behavior, so "&hFFFFFFFFFFFFFFFF" becomes -1.
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  return static_cast<int64_t>(negative ? 0 - value : value);
}

}  // namespace

int64_t runCLong(TULOstring s) {
  if (StringLength(s) == 0) return 0;
  TULOstring text = ConvertStringEncoding(s, kEncodingASCII);
  const uint8_t* bytes = StringBytes(&text);
  const int64_t value = ParseLong(bytes, bytes + StringLength(text));
  StringRelease(text);
  return value;
}

}  // namespace kq
