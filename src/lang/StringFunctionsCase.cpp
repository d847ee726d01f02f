// Lower, upper and title case of whole strings.
#include "lang/StringFunctions.h"
#include "lang/StringFunctionsTables.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

using UTF8Mapping = void (*)(const uint8_t*, uint32_t, uint8_t**, uint32_t*);
using UTF16Mapping = uint16_t* (*)(const uint16_t*, uint32_t);

// The mapping allocates the buffer, which must come from new[] to suit the delete[] here, and sets
// its own length, as a character's other case can take a different number of bytes.
TULOstring MapUTF8(TULOstring s, UTF8Mapping map) {
  uint8_t* mapped = nullptr;
  uint32_t length = 0;
  map(StringBytes(&s), s->length, &mapped, &length);
  TULOstring result = StringFromBytes(mapped, length, kEncodingUTF8);
  delete[] mapped;
  return result;
}

TULOstring MapUTF16(TULOstring s, UTF16Mapping map) {
  uint16_t* mapped = map(StringUTF16Text(&s), s->length);
  // Rounds down to whole 16-bit units, so an odd last byte is dropped: 5 bytes give 4.
  TULOstring result = StringFromBytes(mapped, s->length / 2 * 2, kEncodingUTF16);
  delete[] mapped;
  return result;
}

enum class ByteMapping { kLower, kUpper, kTitle };

// Each byte through its encoding's case table; title case upper-cases the
// first letter of each word and lower-cases the rest, as in Unicode text.
TULOstring MapBytes(TULOstring s, ByteMapping mapping) {
  // One byte maps to one byte, so the result has the source's length and encoding and is filled in
  // place.
  TULOstring result = StringFromBytes(nullptr, s->length, s->encoding);
  if (!result) return nullptr;
  const ByteCaseTable& table = ByteCaseTableFor(s->encoding);
  const uint8_t* source = StringBytes(&s);
  uint8_t* target = StringBytes(&result);
  bool atWordStart = true;
  for (uint32_t i = 0; i < s->length; ++i) {
    const uint8_t byte = source[i];
    const bool upper = mapping == ByteMapping::kUpper || (mapping == ByteMapping::kTitle && atWordStart);
    target[i] = upper ? table.upper[byte] : table.lower[byte];
    // Looks at the source byte, not the mapped one. If the table ends words at a space, "heLLo
    // woRLD" becomes "Hello World".
    atWordStart = table.endsWord[byte];
  }
  return result;
}

// Picks one of three mappings by the text's encoding, so callers must pass three that stand for
// the same case. Nil stays nil.
TULOstring ChangeCase(TULOstring s, UTF8Mapping utf8, UTF16Mapping utf16, ByteMapping bytes) {
  if (!s) return nullptr;
  switch (s->encoding) {
    case kEncodingUTF8:
      return MapUTF8(s, utf8);
    case kEncodingUTF16:
      return MapUTF16(s, utf16);
    default:
      return MapBytes(s, bytes);
  }
}

}  // namespace

TULOstring StringLCase(TULOstring s) {
  return ChangeCase(s, UTF8ToLowerBuffer, UnicodeBufferToLower, ByteMapping::kLower);
}

TULOstring StringUCase(TULOstring s) {
  return ChangeCase(s, UTF8ToUpperBuffer, UnicodeBufferToUpper, ByteMapping::kUpper);
}

TULOstring StringTitleCase(TULOstring s) {
  return ChangeCase(s, UTF8ToTitleBuffer, UnicodeBufferToTitle, ByteMapping::kTitle);
}

}  // namespace kq
