#include "kernel/strings/StringRecord.h"

#include "lang/TextEncodingClass.h"

namespace kq {
namespace {

// The code point's bytes, most significant first, without leading zero bytes (0 keeps one).
TULOstring ByteEncodingChr(uint32_t codePoint, TextEncodingCode code) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(codePoint >> 24), static_cast<uint8_t>(codePoint >> 16),
                            static_cast<uint8_t>(codePoint >> 8), static_cast<uint8_t>(codePoint)};
  uint32_t first = 0;
  while (first < 3 && bytes[first] == 0) ++first;
  return StringFromBytes(bytes + first, 4 - first, code);
}

}  // namespace

// The UTF-16 and UTF-32 forms of one byte order take their units in host
// order; every other Unicode form is the code point's UTF-8 text converted to
// the object's code, so the bytes always match the tag.
TULOstring TextEncodingChr(TextEncodingObject* encoding, uint32_t codePoint) {
  if (!encoding) return nullptr;
  const TextEncodingCode code = encoding->code;
  if (!IsUnicodeFamily(code)) return ByteEncodingChr(codePoint, code);
  if (encoding->format == 3) return StringFromBytes(&codePoint, 4, code);
  if (encoding->format == 0) {
    const auto unit = static_cast<uint16_t>(codePoint);
    return StringFromBytes(&unit, 2, code);
  }
  return StringFromCodePoint(codePoint, code);
}

}  // namespace kq
