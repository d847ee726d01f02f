#include "kernel/strings/Unicode.h"
#include "kernel/strings/UnicodeCaseMapper.h"

namespace kq {
namespace {

constexpr uint32_t kEncodedCharRoom = 5;  // four bytes and the NUL that UTF8EncodeChar adds

// A capital sigma at the character, lower-cased to mapped, as the word's end makes it.
uint32_t SigmaInWord(uint32_t mapped, const uint8_t* text, const uint8_t* character, const uint8_t* after,
                     const uint8_t* end) {
  const bool before = CasedLetterNext([&](uint32_t* codePoint) {
    if (character <= text) return false;
    UTF8RetreatChars(&character, text, 1);
    *codePoint = UTF8DecodeChar(character, end);
    return true;
  });
  const bool following = CasedLetterNext([&](uint32_t* codePoint) {
    if (after >= end) return false;
    *codePoint = UTF8NextChar(&after, end);
    return true;
  });
  return FinalSigmaOf(mapped, before, following);
}

void MapUTF8(const uint8_t* text, uint32_t byteLength, CaseMapping mapping, uint8_t** out, uint32_t* outLength) {
  if (!out && !outLength) return;
  uint8_t* result = new uint8_t[byteLength + kEncodedCharRoom]();
  uint32_t used = 0;
  CaseMapper mapper(mapping);
  const uint8_t* end = text + byteLength;
  for (const uint8_t* p = text; p < end;) {
    const uint8_t* character = p;
    const uint32_t decoded = UTF8NextChar(&p, end);
    uint32_t mapped = mapper.Map(decoded);
    if (decoded == kCapitalSigma && mapped == kSmallSigma) mapped = SigmaInWord(mapped, text, character, p, end);
    if (used > byteLength) break;
    // An ill-formed byte has no case: it is kept as it is rather than turned
    // into a replacement character, so mapping loses nothing.
    if (p - character == 1 && decoded == kUTF8Replacement) {
      result[used++] = *character;
      continue;
    }
    used += UTF8EncodeChar(mapped, result + used);
  }
  if (out) {
    *out = result;
  } else {
    delete[] result;
  }
  if (outLength) *outLength = used;
}

}  // namespace

void UTF8ToLowerBuffer(const uint8_t* text, uint32_t byteLength, uint8_t** out, uint32_t* outLength) {
  MapUTF8(text, byteLength, CaseMapping::kLower, out, outLength);
}

void UTF8ToUpperBuffer(const uint8_t* text, uint32_t byteLength, uint8_t** out, uint32_t* outLength) {
  MapUTF8(text, byteLength, CaseMapping::kUpper, out, outLength);
}

void UTF8ToTitleBuffer(const uint8_t* text, uint32_t byteLength, uint8_t** out, uint32_t* outLength) {
  MapUTF8(text, byteLength, CaseMapping::kTitle, out, outLength);
}

int UnicodeCompareUTF8(const uint8_t* a, uint32_t byteLengthA, const uint8_t* b, uint32_t byteLengthB,
                       bool ignoreCase) {
  const uint8_t* endA = a + byteLengthA;
  const uint8_t* endB = b + byteLengthB;
  // ASCII bytes are whole characters: they need no decoding.
  for (; a < endA && b < endB && (*a | *b) < 0x80; ++a, ++b) {
    if (int order = CompareCodePoints(*a, *b, ignoreCase)) return order;
  }
  while (a < endA && b < endB) {
    uint32_t charA = UTF8NextChar(&a, endA);
    uint32_t charB = UTF8NextChar(&b, endB);
    if (int order = CompareCodePoints(charA, charB, ignoreCase)) return order;
  }
  // The text with characters left is the longer one, whatever its bytes: a
  // character and its other case may differ in encoded length.
  if (a < endA) return 1;
  if (b < endB) return -1;
  return CompareLengths(byteLengthA, byteLengthB);
}

bool UTF8HasNoCasedLetters(const uint8_t* text, uint32_t byteLength) {
  const uint8_t* end = text + byteLength;
  while (text < end) {
    uint32_t c = UTF8NextChar(&text, end);
    if (c <= 0xFFFF && (UnicodeLowerIndex(static_cast<uint16_t>(c)) >= 0 ||
                        UnicodeUpperIndex(static_cast<uint16_t>(c)) >= 0)) {
      return false;
    }
  }
  return true;
}

}  // namespace kq
