// Lengths and single characters, in bytes and in characters.
#include "lang/StringFunctions.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

bool IsContinuationByte(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The test takes the whole code, not the byte cut from it: StringChr stores 321 as byte 65 yet
// marks it unspecified. A negative code becomes a huge unsigned number and is unspecified too.
TextEncodingCode EncodingOfOneByte(uint32_t code) { return code < 0x80 ? kEncodingASCII : kEncodingUnspecified; }

}  // namespace

int32_t StringLen(TULOstring s) { return static_cast<int32_t>(StringLength(s)); }

int32_t StringDBCSLen(TULOstring s) {
  const uint32_t length = StringLength(s);
  switch (StringEncoding(s)) {
    case kEncodingUTF8: {
      const uint8_t* bytes = StringBytes(&s);
      int32_t characters = 0;
      // Every byte but a continuation byte starts a character, so C3 A9 counts once. Nothing is
      // decoded, and ill-formed text still gets a count.
      for (uint32_t i = 0; i < length; ++i) characters += IsContinuationByte(bytes[i]) ? 0 : 1;
      return characters;
    }
    case kEncodingUTF16:
      // An odd last byte is not counted: 5 bytes give 2.
      return static_cast<int32_t>(length / 2);
    default:
      return static_cast<int32_t>(length);
  }
}

int32_t StringAsc(TULOstring s) { return s ? StringBytes(&s)[0] : 0; }

// A lone byte of UTF-16 text reads as a unit with a zero high byte: the record ends in zeros.
int32_t StringDBCSAsc(TULOstring s) {
  if (!s) return 0;
  switch (s->encoding) {
    case kEncodingUTF8:
      return static_cast<int32_t>(UTF8DecodeChar(StringBytes(&s), StringBytes(&s) + s->length));
    case kEncodingUTF16:
      return StringUTF16Text(&s)[0];
    default:
      return StringBytes(&s)[0];
  }
}

TULOstring StringChr(int32_t code) {
  const auto byte = static_cast<uint8_t>(code);
  return StringFromBytes(&byte, 1, EncodingOfOneByte(static_cast<uint32_t>(code)));
}

TULOstring StringDBCSChr(int32_t code) {
  if (code < 256) {
    const auto byte = static_cast<uint8_t>(code);
    return StringFromBytes(&byte, 1, code >= 0 ? EncodingOfOneByte(static_cast<uint32_t>(code)) : kEncodingUnspecified);
  }
  // The high byte goes first, so 0x8140 becomes 81 then 40; bits above the low 16 are dropped.
  const uint8_t bytes[] = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
  return StringFromBytes(bytes, 2, kEncodingUnspecified);
}

}  // namespace kq
