/*
 * Searches and splits strings, writes and reads numbers in base 2, 8 and 16, and does percent
 * coding. The number functions are thin fronts for one writer, which takes bits per digit, and one
 * reader, which takes a radix. Splitting goes through UTF-8 so that separators are matched as
 * whole characters. The percent coders get a record big enough first and then fill it in place.
 * Nothing is remembered between calls.
 */
#include "kernel/strings/StringUtils.h"

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/ByteSearch.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// 0-9, then letters as 10 to 35; -1 for anything else.
int DigitValue(uint8_t byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'A' && byte <= 'Z') return byte - 'A' + 10;
  if (byte >= 'a' && byte <= 'z') return byte - 'a' + 10;
  return -1;
}

// Hexadecimal text takes every letter as a digit (G is 16, Z is 35): applications
// have always parsed "&h1G" that way.
uint32_t RadixBytesToInt(const uint8_t* bytes, int32_t count, uint32_t radix, bool* error) {
  if (!bytes || count < 1) return 0;
  // With 36 as the limit, "1G" reads as 1 * 16 + 16 = 32.
  const uint32_t digitLimit = radix == 16 ? 36 : radix;
  uint32_t value = 0;
  for (int32_t i = 0; i < count; ++i) {
    int digit = DigitValue(bytes[i]);
    if (digit < 0 || static_cast<uint32_t>(digit) >= digitLimit) {
      // The flag is set here but not cleared anywhere, so the caller must start it at false. The
      // digits after a bad byte still count: octal "1x2" gives 1 * 8 + 2 = 10 with the flag set.
      if (error) *error = true;
      continue;
    }
    // Unsigned arithmetic wraps, so long hexadecimal text keeps its low 32 bits: "123456789" gives
    // 0x23456789.
    value = value * radix + static_cast<uint32_t>(digit);
  }
  return value;
}

// bitsPerDigit 1, 3 or 4: binary, octal or hexadecimal.
TULOstring RadixText(uint64_t value, unsigned bitsPerDigit) {
  // Room for the longest case, 64 binary digits, and the closing zero. Digits are written
  // backwards from the end, lowest first.
  char digits[65];
  char* first = digits + sizeof digits - 1;
  *first = 0;
  const uint64_t mask = (1u << bitsPerDigit) - 1;
  // The test comes after the first digit so that 0 gives "0" and not an empty string.
  do {
    *--first = kHexDigits[value & mask];
    value >>= bitsPerDigit;
  } while (value);
  return StringFromLiteral(first);
}

TULOstring RadixTextOfType(uint64_t value, int32_t type, unsigned bitsPerDigit) {
  if (type < 0 || type > 7) return nullptr;
  // Types come in signed and unsigned pairs of one width: 0 and 1 give 8 bits, 2 and 3 give 16, 4
  // and 5 give 32, 6 and 7 give 64.
  const unsigned bits = 8u << (type / 2);
  // The mask drops the sign extension of a negative value: -1 as type 0 becomes 0xFF, "FF" in
  // hexadecimal. A shift by 64 is undefined in C++, so the full width goes unmasked.
  if (bits < 64) value &= (uint64_t{1} << bits) - 1;
  return RadixText(value, bitsPerDigit);
}

bool StaysUnescaped(uint8_t byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '_' || byte == '.';
}

int HexDigitValue(uint8_t byte) {
  // Unlike the number readers, percent coding refuses G to Z, which DigitValue gives as 16 to 35.
  int digit = DigitValue(byte);
  return digit < 16 ? digit : -1;
}

void ReleaseAll(SimpleVector<TULOstring>* strings) {
  // The vector holds bare pointers, so their references are given back before it is emptied.
  for (uint32_t i = 0; i < strings->Count(); ++i) StringRelease((*strings)[i]);
  strings->Clear();
}

void AppendPiece(SimpleVector<TULOstring>* pieces, const uint8_t* begin, const uint8_t* end) {
  TULOstring piece = StringFromBytes(begin, static_cast<uint32_t>(end - begin), kEncodingUTF8);
  // The vector takes over the piece's reference; when Append answers false it is given back here.
  if (!pieces->Append(piece)) StringRelease(piece);
}

}  // namespace

int32_t StringFindBytes(int32_t start, TULOstring haystack, TULOstring needle) {
  return FindBytesFrom(start, StringBytes(&haystack), static_cast<int32_t>(StringLength(haystack)),
                       StringBytes(&needle), static_cast<int32_t>(StringLength(needle)));
}

void StringSplitByChar(TULOstring s, uint32_t separator, SimpleVector<TULOstring>* pieces) {
  if (separator > 255) ReportFailure("Universal/StringUtils", 50, "(unsigned long)sepChar <= 255");
  if (!pieces) return;
  ReleaseAll(pieces);
  // A separator such as 0xE9 is two bytes in UTF-8, so characters are decoded and compared, not
  // bytes. The cursors below point into this record, which is therefore released last.
  TULOstring text = StringToUTF8(s);
  const uint8_t* cursor = StringBytes(&text);
  const uint8_t* const end = cursor + StringLength(text);
  const uint8_t* pieceStart = cursor;
  // The whole separator character is left out, whatever its UTF-8 length.
  while (cursor < end) {
    const uint8_t* characterStart = cursor;
    if (UTF8NextChar(&cursor, end) != separator) continue;
    AppendPiece(pieces, pieceStart, characterStart);
    pieceStart = cursor;
  }
  // "a,,b," gives "a", nil and "b": after the last comma pieceStart equals end and nothing is
  // added.
  if (pieceStart < end) AppendPiece(pieces, pieceStart, end);
  StringRelease(text);
}

TULOstring BinaryText(uint32_t value) { return RadixText(value, 1); }

TULOstring OctalText(uint32_t value) { return RadixText(value, 3); }

TULOstring HexText(uint32_t value) { return RadixText(value, 4); }

TULOstring BinaryTextOfType(uint64_t value, int32_t type) { return RadixTextOfType(value, type, 1); }

TULOstring OctalTextOfType(uint64_t value, int32_t type) { return RadixTextOfType(value, type, 3); }

TULOstring HexTextOfType(uint64_t value, int32_t type) { return RadixTextOfType(value, type, 4); }

uint32_t HexBytesToInt(const uint8_t* bytes, int32_t count, bool* error) {
  return RadixBytesToInt(bytes, count, 16, error);
}

uint32_t OctalBytesToInt(const uint8_t* bytes, int32_t count, bool* error) {
  return RadixBytesToInt(bytes, count, 8, error);
}

uint32_t BinaryBytesToInt(const uint8_t* bytes, int32_t count, bool* error) {
  return RadixBytesToInt(bytes, count, 2, error);
}

TULOstring StringPercentDecode(TULOstring s, TextEncodingCode encoding) {
  const uint32_t length = StringLength(s);
  // Decoding never lengthens the text, so a record of the source's length is enough.
  TULOstring decoded = StringFromBytes(nullptr, length, encoding);
  if (!decoded) return nullptr;
  const uint8_t* from = StringBytes(&s);
  uint8_t* to = StringBytes(&decoded);
  uint32_t written = 0;
  for (uint32_t i = 0; i < length; ++i) {
    // Both digits must lie inside the text and be valid, else the "%" is copied as it stands:
    // "a%41%zz" becomes "aA%zz", and a final "%4" is unchanged.
    int high = i + 2 < length && from[i] == '%' ? HexDigitValue(from[i + 1]) : -1;
    int low = high >= 0 ? HexDigitValue(from[i + 2]) : -1;
    if (low >= 0) {
      to[written++] = static_cast<uint8_t>(high << 4 | low);
      i += 2;
    } else {
      to[written++] = from[i];
    }
  }
  StringRecordTruncate(decoded, written);
  return decoded;
}

TULOstring StringPercentEncode(TULOstring s) {
  const uint32_t length = StringLength(s);
  const uint8_t* from = StringBytes(&s);
  // Each escaped byte takes three, so the total can pass 32 bits and is counted in 64. "a b" needs
  // 3 + 2 = 5 bytes for "a%20b".
  uint64_t encodedLength = length;
  for (uint32_t i = 0; i < length; ++i) encodedLength += StaysUnescaped(from[i]) ? 0 : 2;
  if (encodedLength > UINT32_MAX) return nullptr;
  TULOstring encoded = StringFromBytes(nullptr, static_cast<uint32_t>(encodedLength), kEncodingASCII);
  if (!encoded) return nullptr;
  uint8_t* to = StringBytes(&encoded);
  // This pass must use the same test as the count above, or the writing would not end exactly at
  // the end of the record.
  for (uint32_t i = 0; i < length; ++i) {
    if (StaysUnescaped(from[i])) {
      *to++ = from[i];
      continue;
    }
    *to++ = '%';
    *to++ = kHexDigits[from[i] >> 4];
    *to++ = kHexDigits[from[i] & 0xF];
  }
  return encoded;
}

}  // namespace kq
