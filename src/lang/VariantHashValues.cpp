/*
 * Computes the hash numbers for raw words, Doubles and text. TextHash first lets TextHashInPlace
 * read the bytes where they lie and converts to UTF-8 only when that declines. The ASCII shortcuts
 * must give exactly what the general decode, upper-case and encode loop gives, or the same text
 * would hash differently by encoding.
 */
#include <cmath>
#include <cstring>

#include "kernel/strings/StringRecordText.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/Unicode.h"
#include "lang/VariantHash.h"

namespace kq {
namespace {

constexpr double kTwoTo32 = 4294967296.0;

uint32_t RotateLeft16(uint32_t word) { return (word << 16) | (word >> 16); }

uint32_t WordAt(const uint8_t* bytes, uint32_t index) {
  uint32_t word;
  // Copying the bytes avoids any need for the address to be aligned.
  std::memcpy(&word, bytes + 4 * index, sizeof word);
  return word;
}

bool IsWellFormedUTF8(const uint8_t* text, uint32_t length) {
  const uint8_t* end = text + length;
  for (const uint8_t* p = text; p < end;) {
    const uint8_t* start = p;
    // A replacement character that used up a single byte marks malformed input; a genuine U+FFFD
    // takes three bytes and passes.
    if (UTF8NextChar(&p, end) == kUTF8Replacement && p - start == 1) return false;
  }
  return true;
}

// Text of no stated encoding is UTF-8 when it reads as such, else Latin-1.
TULOstring UTF8FormOf(TULOstring text) {
  // Each branch returns a reference that the caller must release, whether shared or new.
  if (text->encoding == kEncodingUTF8) return StringShare(text);
  if (text->encoding == kEncodingUnspecified) {
    if (IsWellFormedUTF8(StringBytes(&text), text->length)) return StringShare(text);
    // The same bytes are labelled Latin-1 first, so that StringToUTF8 has a definite encoding to
    // convert from.
    TULOstring latin1 = StringFromBytes(StringBytes(&text), text->length, kEncodingLatin1);
    TULOstring utf8 = StringToUTF8(latin1);
    StringRelease(latin1);
    return utf8;
  }
  return StringToUTF8(text);
}

// ASCII upper-cases within ASCII and encodes as itself. The capital is taken
// without a branch: under emulation each one ends a block of translated code.
uint32_t HashASCIICapital(uint32_t h, uint8_t c) {
  // For "a" the difference is 0, below 26, so 32 is subtracted and 65 is hashed. For "A" the
  // difference wraps to 224 as a byte, and nothing is subtracted.
  return h * 31 + (c - (static_cast<uint32_t>(static_cast<uint8_t>(c - 'a') < 26) << 5));
}

bool FourASCIIBytes(const uint8_t* p) {
  uint32_t word;
  std::memcpy(&word, p, sizeof word);
  // Tests the top bit of four bytes at once; the byte order does not matter.
  return (word & 0x80808080u) == 0;
}

uint32_t HashFourASCIICapitals(uint32_t h, const uint8_t* p) {
  return HashASCIICapital(HashASCIICapital(HashASCIICapital(HashASCIICapital(h, p[0]), p[1]), p[2]), p[3]);
}

uint32_t HashUpperCasedUTF8(const uint8_t* text, uint32_t length) {
  uint32_t h = 0;
  const uint8_t* end = text + length;
  for (const uint8_t* p = text; p < end;) {
    // The length is checked first, so the four-byte read cannot pass the end.
    if (end - p >= 4 && FourASCIIBytes(p)) {
      h = HashFourASCIICapitals(h, p);
      p += 4;
      continue;
    }
    if (*p < 0x80) {
      h = HashASCIICapital(h, *p++);
      continue;
    }
    uint8_t encoded[5];
    const int n = UTF8EncodeChar(UnicodeToUpper(UTF8NextChar(&p, end)), encoded);
    // Bytes of 0x80 and up are added as negative numbers: 0xC3 adds -61, wrapping in 32 bits.
    for (int i = 0; i < n; ++i)
      h = h * 31 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(encoded[i])));
  }
  return h;
}

// False at the first byte that is not ASCII.
bool HashASCIIText(const uint8_t* text, uint32_t length, uint32_t* hash) {
  uint32_t h = 0;
  const uint8_t* end = text + length;
  const uint8_t* p = text;
  for (; end - p >= 4; p += 4) {
    // Leaves before the hash is stored, so the caller's variable is unchanged on failure.
    if (!FourASCIIBytes(p)) return false;
    h = HashFourASCIICapitals(h, p);
  }
  for (; p < end; ++p) {
    if (*p >= 0x80) return false;
    h = HashASCIICapital(h, *p);
  }
  *hash = h;
  return true;
}

// Encodings that read ASCII bytes as UTF-8 does: text of them holding only
// ASCII is its own UTF-8 form. Literals of the application are ASCII.
bool ReadsASCIIAsUTF8(TextEncodingCode encoding) {
  return encoding == kEncodingASCII || encoding == kEncodingLatin1 || encoding == kEncodingUnspecified;
}

}  // namespace

uint32_t WordHash(const void* bytes, uint32_t byteCount) {
  const auto* words = static_cast<const uint8_t*>(bytes);
  const uint32_t count = byteCount / 4;
  // Fewer than four bytes hash to 0, and bytes after the last whole word are ignored.
  if (count == 0) return 0;
  uint32_t h = RotateLeft16(WordAt(words, 0));
  for (uint32_t i = count - 1; i >= 1; --i) h ^= WordAt(words, i);
  return h;
}

uint32_t NumberHash(double value) {
  // Replaces every NaN by one bit pattern, since their bytes may differ.
  if (std::isnan(value)) value = NAN;
  if (std::isfinite(value) && value == std::trunc(value)) {
    // The remainder stays within 2 to the 32nd in size, so even 1e300 fits the integer cast. It
    // keeps its sign: -1 becomes 0xFFFFFFFF, as in an Int32, and negative zero hashes like zero.
    const auto low = static_cast<int64_t>(std::fmod(value, kTwoTo32));
    return WholeNumberHash(static_cast<uint32_t>(low));
  }
  return WordHash(&value, sizeof value);
}

bool TextHashInPlace(TULOstring text, uint32_t* hash) {
  if (StringLength(text) == 0) {
    *hash = 0;
    return true;
  }
  const uint8_t* bytes = StringRecordText(text);
  if (text->encoding == kEncodingUTF8) {
    *hash = HashUpperCasedUTF8(bytes, text->length);
    return true;
  }
  return ReadsASCIIAsUTF8(text->encoding) && HashASCIIText(bytes, text->length, hash);
}

uint32_t TextHash(TULOstring text) {
  uint32_t inPlace;
  if (TextHashInPlace(text, &inPlace)) return inPlace;
  // Reached, for example, by Latin-1 text with an accented letter, whose bytes are not its UTF-8
  // form.
  TULOstring utf8 = UTF8FormOf(text);
  const uint32_t h = HashUpperCasedUTF8(StringBytes(&utf8), StringLength(utf8));
  StringRelease(utf8);
  return h;
}

}  // namespace kq
