#include "text/TextCharacters.h"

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

// Byte offset after n characters from the start, never past the text; a
// stray byte at the end of fixed-width text goes with the last character.
// UTF-8 is walked by the decoder, the way the characters are counted (a
// continuation byte after an ill-formed lead is a character of its own).
uint32_t ByteOffsetOf(TULOstring text, int64_t n) {
  const uint32_t length = StringLength(text);
  if (n <= 0) return 0;
  const uint32_t unit = UnitBytes(StringEncoding(text));
  if (unit) return n >= length / unit ? length : static_cast<uint32_t>(n) * unit;
  const uint8_t* begin = StringBytes(&text);
  const uint8_t* cursor = begin;
  for (int64_t i = 0; i < n && cursor < begin + length; ++i) UTF8NextChar(&cursor, begin + length);
  return static_cast<uint32_t>(cursor - begin);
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

TULOstring TextCharacters(TULOstring text, int32_t from, int32_t count) {
  const uint32_t begin = ByteOffsetOf(text, from);
  const uint32_t end = ByteOffsetOf(text, int64_t{from < 0 ? 0 : from} + (count < 0 ? 0 : count));
  if (end <= begin) return nullptr;
  return StringFromBytes(StringBytes(&text) + begin, end - begin, text->encoding);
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
