/*
 * Makes strings from numbers and from character codes, and reads a four-byte code back. Integers
 * go through DecimalString, floating-point and hexadecimal values through FormattedString, and
 * codes through BigEndianBytesString.
 */
#include "kernel/strings/ValueStrings.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

#include "kernel/strings/ByteOrder.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

// Stores all four bytes and takes the last byteCount of them, which must not exceed 4. The value
// 0x4142 with byteCount 2 is stored as 00 00 41 42 and gives the bytes 41 42.
TULOstring BigEndianBytesString(uint32_t value, uint32_t byteCount) {
  uint8_t bytes[4];
  StoreSwappedUInt32(bytes, value);
  return StringFromBytes(bytes + 4 - byteCount, byteCount, kEncodingMacRoman);
}

template <typename... Values>
TULOstring FormattedString(const char* format, Values... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return StringFromLiteral(text);
}

// Whole numbers are made as texts one per value when records are read (a
// column of numbers walked as texts); printf would parse its format for each.
template <typename Integer>
TULOstring DecimalString(Integer value) {
  // The longest 64-bit results, the largest unsigned value and the smallest signed one, take 20
  // characters, so to_chars cannot run out of room. It writes no NUL, hence the explicit length
  // below.
  char text[24];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  return StringFromBytes(text, static_cast<uint32_t>(end - text), kEncodingASCII);
}

}  // namespace

TULOstring Int32ToString(int32_t value) { return DecimalString(value); }

TULOstring Int64ToString(int64_t value) { return DecimalString(value); }

TULOstring UInt64ToString(uint64_t value) { return DecimalString(value); }

TULOstring DoubleToPrintfString(double value, bool scientific) {
  return FormattedString(scientific ? "%e" : "%g", value);
}

TULOstring UInt32ToHexString(uint32_t value) { return FormattedString("%08" PRIX32, value); }

TULOstring FourCharCodeToString(uint32_t code) { return BigEndianBytesString(code, 4); }

uint32_t StringToFourCharCode(TULOstring s) {
  // Converted before measuring, because the length of 4 must hold in the target encoding. The
  // converted string is released only after its bytes are read.
  TULOstring converted = ConvertStringEncoding(s, kEncodingMacRoman);
  uint32_t code = StringLength(converted) == 4 ? ReadUInt32BE(StringBytes(&converted)) : 0;
  StringRelease(converted);
  return code;
}

TULOstring UInt16ToCharString(uint16_t value) { return BigEndianBytesString(value, 2); }

TULOstring UInt32ToCharString(uint32_t value) { return BigEndianBytesString(value, 4); }

}  // namespace kq
