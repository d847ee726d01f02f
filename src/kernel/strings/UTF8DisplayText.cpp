/*
 * Checks or repairs UTF-8 text for display. Both passes decode one character at a time and put it
 * to the same test, so the check accepts exactly the text that the repair would copy unchanged.
 * The check also skips plain ASCII four bytes at a time.
 */
#include "kernel/strings/UTF8DisplayText.h"

#include <cstring>

#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr char kReplacementBytes[] = "\xEF\xBF\xBD";

// A decoded U+FFFD of one byte stands for an ill-formed byte.
bool Displayable(uint32_t code, const uint8_t* start, const uint8_t* next) {
  if (code == kUTF8Replacement) return next - start == 3;
  // The decoder lets surrogates and values up to 0x1FFFFF through, so they have to be turned away
  // here.
  return code != 0 && code <= kLastCodePoint && (code < 0xD800 || code > 0xDFFF);
}

// Four ASCII bytes, none of them NUL.
bool PlainASCIIWord(const uint8_t* text) {
  uint32_t word;
  std::memcpy(&word, text, sizeof word);
  // Without a NUL no byte borrows from its neighbour; the lowest zero byte wraps to 0xFF and shows
  // its high bit, while the unsubtracted word catches bytes from 0x80 up.
  return ((word | (word - 0x01010101u)) & 0x80808080u) == 0;
}

}  // namespace

bool UTF8IsDisplayable(const uint8_t* text, uint32_t length) {
  const uint8_t* end = text + length;
  for (const uint8_t* cursor = text; cursor < end;) {
    if (end - cursor >= 4 && PlainASCIIWord(cursor)) {
      cursor += 4;
      continue;
    }
    const uint8_t* start = cursor;
    const uint32_t code = UTF8NextChar(&cursor, end);
    if (!Displayable(code, start, cursor)) return false;
  }
  return true;
}

std::string UTF8DisplayText(const uint8_t* text, uint32_t length) {
  std::string out;
  // Only a first guess: an ill-formed byte grows from one byte to three.
  out.reserve(length);
  const uint8_t* end = text + length;
  for (const uint8_t* cursor = text; cursor < end;) {
    const uint8_t* start = cursor;
    const uint32_t code = UTF8NextChar(&cursor, end);
    if (Displayable(code, start, cursor)) {
      out.append(reinterpret_cast<const char*>(start), static_cast<size_t>(cursor - start));
    } else {
      out.append(kReplacementBytes);
    }
  }
  return out;
}

}  // namespace kq
