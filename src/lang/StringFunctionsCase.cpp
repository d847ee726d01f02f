// Lower, upper and title case of whole strings.
#include <cctype>

#include "lang/StringFunctions.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

using UTF8Mapping = void (*)(const uint8_t*, uint32_t, uint8_t**, uint32_t*);
using UTF16Mapping = uint16_t* (*)(const uint16_t*, uint32_t);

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
  TULOstring result = StringFromBytes(mapped, s->length / 2 * 2, kEncodingUTF16);
  delete[] mapped;
  return result;
}

TULOstring MapBytes(TULOstring s, int (*map)(int)) {
  TULOstring result = StringFromBytes(nullptr, s->length, s->encoding);
  if (!result) return nullptr;
  const uint8_t* source = StringBytes(&s);
  uint8_t* target = StringBytes(&result);
  for (uint32_t i = 0; i < s->length; ++i) target[i] = static_cast<uint8_t>(map(source[i]));
  return result;
}

// Without a byte mapping, text in other encodings comes back as it is.
TULOstring ChangeCase(TULOstring s, UTF8Mapping utf8, UTF16Mapping utf16, int (*bytes)(int)) {
  if (!s) return nullptr;
  switch (s->encoding) {
    case kEncodingUTF8:
      return MapUTF8(s, utf8);
    case kEncodingUTF16:
      return MapUTF16(s, utf16);
    default:
      return bytes ? MapBytes(s, bytes) : StringShare(s);
  }
}

}  // namespace

TULOstring StringLCase(TULOstring s) { return ChangeCase(s, UTF8ToLowerBuffer, UnicodeBufferToLower, tolower); }

TULOstring StringUCase(TULOstring s) { return ChangeCase(s, UTF8ToUpperBuffer, UnicodeBufferToUpper, toupper); }

// Only Unicode text knows where words begin.
TULOstring StringTitleCase(TULOstring s) { return ChangeCase(s, UTF8ToTitleBuffer, UnicodeBufferToTitle, nullptr); }

}  // namespace kq
