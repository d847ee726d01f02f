// Accelerator markers in captions: "&" marks the mnemonic, "&&" is a plain "&".
#include "lang/StringFunctions.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

// Copies the text without its markers into out and returns the count of units
// kept; *mnemonicAt becomes the index in text of the last marked unit, or -1.
// UTF-16 text is scanned in 16-bit units, all other text in bytes.
template <typename Unit>
uint32_t StripMarkers(const Unit* text, uint32_t count, Unit* out, int64_t* mnemonicAt) {
  uint32_t kept = 0;
  *mnemonicAt = -1;
  for (uint32_t i = 0; i < count; ++i) {
    if (text[i] == '&') {
      if (++i == count) break;
      if (text[i] != '&') *mnemonicAt = i;
    }
    out[kept++] = text[i];
  }
  return kept;
}

uint32_t MnemonicOf(TULOstring s, int64_t at) {
  if (at < 0) return 0;
  const uint8_t* text = StringBytes(&s);
  switch (s->encoding) {
    case kEncodingUTF8:
      return UTF8DecodeChar(text + at, text + s->length);
    case kEncodingUTF16:
      return StringUTF16Text(&s)[at];
    default:
      return text[at];
  }
}

}  // namespace

void StringConvertAmpersands(TULOstring* s, uint32_t* mnemonic) {
  TULOstring source = *s;
  if (mnemonic) *mnemonic = 0;
  if (!source) return;
  TULOstring stripped = StringFromBytes(nullptr, source->length, source->encoding);
  if (!stripped) return;
  int64_t mnemonicAt;
  uint32_t kept;
  uint32_t scanned = source->length;
  if (source->encoding == kEncodingUTF16) {
    scanned &= ~1u;
    kept = 2 * StripMarkers(StringUTF16Text(&source), source->length / 2,
                            reinterpret_cast<uint16_t*>(StringBytes(&stripped)), &mnemonicAt);
  } else {
    kept = StripMarkers(StringBytes(&source), source->length, StringBytes(&stripped), &mnemonicAt);
  }
  if (mnemonic) *mnemonic = MnemonicOf(source, mnemonicAt);
  if (kept == scanned) {
    StringRelease(stripped);
    return;
  }
  if (kept == 0) {
    StringRelease(stripped);
    stripped = nullptr;
  } else {
    StringRecordTruncate(stripped, kept);
  }
  *s = stripped;
  StringRelease(source);
}

TULOstring CaptionWithConvertedAmpersands(TULOstring caption) {
  TULOstring converted = StringShare(caption);
  StringConvertAmpersands(&converted, nullptr);
  return converted;
}

}  // namespace kq
