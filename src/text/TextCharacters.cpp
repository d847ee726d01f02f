#include "text/TextCharacters.h"

#include <algorithm>

#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

bool IsUTF32(TextEncodingCode encoding) {
  return encoding == kEncodingUTF32 || encoding == kEncodingUTF32LE || encoding == kEncodingUTF32BE;
}

bool IsUTF16(TextEncodingCode encoding) {
  return encoding == kEncodingUTF16 || encoding == kEncodingUTF16BE || encoding == kEncodingUTF16LE;
}

bool IsBigEndian(TextEncodingCode encoding) { return encoding == kEncodingUTF16BE || encoding == kEncodingUTF32BE; }

// Bytes of one character in fixed-width text; 0 for UTF-8.
uint32_t UnitBytes(TextEncodingCode encoding) {
  if (encoding == kEncodingUTF8) return 0;
  if (IsUTF16(encoding)) return 2;
  if (IsUTF32(encoding)) return 4;
  return 1;
}

// Byte offset after n characters from the start, or before the last n
// characters when fromEnd is set; never past the text.
uint32_t ByteOffsetOf(TULOstring text, int32_t n, bool fromEnd) {
  const uint32_t length = StringLength(text);
  if (n <= 0) return fromEnd ? length : 0;
  const uint32_t unit = UnitBytes(StringEncoding(text));
  if (unit) {
    const uint32_t whole = length / unit;
    const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(n), whole);
    return fromEnd ? (whole - count) * unit : count * unit;
  }
  const uint8_t* begin = StringBytes(&text);
  const uint8_t* cursor = fromEnd ? begin + length : begin;
  if (fromEnd) {
    UTF8RetreatChars(&cursor, begin, n);
  } else {
    UTF8AdvanceChars(&cursor, begin + length, n);
  }
  return static_cast<uint32_t>(cursor - begin);
}

TULOstring BytesBetween(TULOstring text, uint32_t from, uint32_t to) {
  return StringFromBytes(StringBytes(&text) + from, to - from, text ? text->encoding : kEncodingASCII);
}

}  // namespace

int32_t TextCharacterCount(TULOstring text) {
  const uint32_t unit = UnitBytes(StringEncoding(text));
  if (unit) return static_cast<int32_t>(StringLength(text) / unit);
  int32_t count = 0;
  TextCharacterCursor cursor(text);
  uint32_t code;
  while (cursor.Next(&code)) ++count;
  return count;
}

TULOstring TextFirstCharacters(TULOstring text, int32_t n) {
  return BytesBetween(text, 0, ByteOffsetOf(text, n, false));
}

TULOstring TextLastCharacters(TULOstring text, int32_t n) {
  // A stray byte at the end of fixed-width text stays with the last character.
  return BytesBetween(text, ByteOffsetOf(text, n, true), StringLength(text));
}

TextCharacterCursor::TextCharacterCursor(TULOstring text)
    : mCursor(StringBytes(&text)), mEnd(mCursor + StringLength(text)), mEncoding(StringEncoding(text)) {}

bool TextCharacterCursor::Next(uint32_t* code) {
  const uint32_t unit = UnitBytes(mEncoding);
  if (unit == 0) {
    if (mCursor >= mEnd) return false;
    *code = UTF8NextChar(&mCursor, mEnd);
    return true;
  }
  if (static_cast<uint32_t>(mEnd - mCursor) < unit) return false;
  uint32_t value = 0;
  for (uint32_t i = 0; i < unit; ++i) {
    const uint32_t byte = mCursor[IsBigEndian(mEncoding) ? i : unit - 1 - i];
    value = (value << 8) | byte;
  }
  mCursor += unit;
  *code = value;
  return true;
}

}  // namespace kq
