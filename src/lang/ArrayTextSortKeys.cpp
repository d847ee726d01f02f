#include "lang/ArrayTextSortKeys.h"

#include <cstdint>
#include <cstdlib>

#include "kernel/strings/TextEncodingCodes.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

bool IsASCII(const uint8_t* text, uint32_t length) {
  uint8_t bits = 0;
  for (uint32_t i = 0; i < length; ++i) bits |= text[i];
  return bits < 0x80;
}

uint8_t ASCIICapital(uint8_t c) { return static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c); }

// Writes the capitals of the text's characters to out, or only counts their
// bytes when out is null; decoding and mapping are those of the comparison.
uint32_t Fold(const uint8_t* text, uint32_t length, uint8_t* out) {
  if (IsASCII(text, length)) {
    if (out) {
      for (uint32_t i = 0; i < length; ++i) out[i] = ASCIICapital(text[i]);
    }
    return length;
  }
  uint8_t encoded[5];
  uint32_t used = 0;
  const uint8_t* end = text + length;
  for (const uint8_t* p = text; p < end;) {
    const int bytes = UTF8EncodeChar(UnicodeToUpper(UTF8NextChar(&p, end)), out ? out + used : encoded);
    used += static_cast<uint32_t>(bytes);
  }
  return used;
}

// Texts of one encoding other than UTF-8 and UTF-16 are compared byte by
// byte with their ASCII letters folded to lower case. Over ASCII bytes
// outside the gap between the two cases' letters ("[\]^_`") that order is
// the order of the capitals in the UTF-8 keys.
bool FoldsAsUTF8(const uint8_t* text, uint32_t length) {
  bool outside = false;
  for (uint32_t i = 0; i < length; ++i) outside |= text[i] >= 0x80 || static_cast<uint8_t>(text[i] - '[') <= '`' - '[';
  return !outside;
}

// Whether every text can be folded: all UTF-8, or all in one encoding that
// compares bytes and all folding as UTF-8 texts do.
bool Foldable(const TULOstring* texts, int32_t count) {
  TextEncodingCode encoding = kEncodingUTF8;
  bool first = true;
  for (int32_t i = 0; i < count; ++i) {
    if (!texts[i]) continue;
    if (first) encoding = texts[i]->encoding;
    if (texts[i]->encoding != encoding) return false;
    first = false;
  }
  if (encoding == kEncodingUTF8) return true;
  if (encoding == kEncodingUTF16) return false;
  for (int32_t i = 0; i < count; ++i) {
    TULOstring text = texts[i];
    if (text && !FoldsAsUTF8(StringBytes(&text), text->length)) return false;
  }
  return true;
}

constexpr uint32_t kKeyAlignment = alignof(ArrayTextSortKey);

uint32_t KeySize(uint32_t foldedLength) {
  const uint32_t size = sizeof(ArrayTextSortKey) + foldedLength;
  return (size + kKeyAlignment - 1) / kKeyAlignment * kKeyAlignment;
}

uint64_t PrefixOf(const ArrayTextSortKey* key) {
  const uint8_t* folded = key->Folded();
  uint64_t prefix = 0;
  for (uint32_t i = 0; i < 8; ++i) prefix = prefix << 8 | (i < key->foldedLength ? folded[i] : 0);
  return prefix;
}

}  // namespace

ArrayTextSortKeys::ArrayTextSortKeys(const TULOstring* texts, int32_t count) {
  if (!Foldable(texts, count)) return;
  uint64_t blockSize = 0;
  for (int32_t i = 0; i < count; ++i) {
    const TULOstring text = texts[i];
    if (text) blockSize += KeySize(Fold(StringBytes(&text), text->length, nullptr));
  }
  if (blockSize > UINT32_MAX / 2 || uint64_t(count) + 1 > SIZE_MAX / sizeof(ArrayTextSortSlot)) return;
  // Encoding a character appends a NUL, which the last key may leave one byte
  // past its end.
  mBlock = static_cast<uint8_t*>(std::malloc(blockSize + 1));
  auto* slots = static_cast<ArrayTextSortSlot*>(std::malloc(sizeof(ArrayTextSortSlot) * (size_t(count) + 1)));
  if (!mBlock || !slots) {
    std::free(slots);
    return;
  }
  uint8_t* next = mBlock;
  for (int32_t i = 0; i < count; ++i) {
    TULOstring text = texts[i];
    slots[i] = {0, 0, nullptr, nullptr};
    if (!text) continue;
    auto* key = reinterpret_cast<ArrayTextSortKey*>(next);
    key->text = text;
    key->byteLength = text->length;
    key->foldedLength = Fold(StringBytes(&text), text->length, next + sizeof(ArrayTextSortKey));
    slots[i] = {PrefixOf(key), key->foldedLength, key, text};
    next += KeySize(key->foldedLength);
  }
  mSlots = slots;
}

ArrayTextSortKeys::~ArrayTextSortKeys() {
  std::free(mSlots);
  std::free(mBlock);
}

}  // namespace kq
