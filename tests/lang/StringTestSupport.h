// Strings for the string function tests: inputs made from bytes and an
// encoding, results read and given back in one step.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kernel/strings/StringRecord.h"
#include "kernel/strings/TextEncoding.h"
#include "lang/Fields.h"
#include "lang/StringFunctions.h"
#include "support/OwnedString.h"

namespace kq::test {

struct TextResult {
  bool nil;
  std::string bytes;
  TextEncodingCode encoding;
};

// Reads a returned string and releases the caller's reference.
inline TextResult Take(TULOstring s) {
  TextResult result{s == nullptr, BytesOf(s), StringEncoding(s)};
  StringRelease(s);
  return result;
}

// The bytes of UTF-16 text in the run-time's (little-endian) order.
inline std::string UTF16Bytes(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The UTF-8 bytes of text of the Basic Multilingual Plane.
inline std::string UTF8Bytes(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    if (unit < 0x80) {
      bytes += static_cast<char>(unit);
    } else if (unit < 0x800) {
      bytes += static_cast<char>(0xC0 | unit >> 6);
      bytes += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      bytes += static_cast<char>(0xE0 | unit >> 12);
      bytes += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return bytes;
}

// The encoding conversion keeps its last source and result; a conversion of
// another string makes it let go of them.
inline void ForgetLastConversion() {
  TULOstring other = MakeString("other", kEncodingLatin1);
  StringRelease(ConvertStringEncoding(other, kEncodingUTF16));
  StringRelease(other);
}

// NthField and InStr remember the last text they searched; a search of
// another text makes them let go of it.
inline void ForgetLastSearches() {
  TULOstring other = MakeString("other,source", kEncodingUTF8);
  TULOstring comma = MakeString(",");
  StringRelease(StringNthFieldB(other, comma, 1));
  StringInStr(2, other, comma);
  // The patterns made ready for single-byte and UTF-16 text are held too.
  TULOstring bytes = MakeString("other,source");
  StringInStr(1, bytes, comma);
  TULOstring units = MakeString(std::string("o\0,\0", 4), kEncodingUTF16);
  TULOstring unitComma = MakeString(std::string(",\0", 2), kEncodingUTF16);
  StringInStr(1, units, unitComma);
  for (TULOstring s : {unitComma, units, bytes, comma, other}) StringRelease(s);
}

// An argument that must come back with only the test's own reference.
struct Argument : OwnedString {
  explicit Argument(const std::string& bytes, TextEncodingCode encoding = kEncodingASCII)
      : OwnedString(MakeString(bytes, encoding)) {}
  ~Argument() {
    ForgetLastConversion();
    ForgetLastSearches();
    if (s) {
      EXPECT_EQ(s->count, 1u) << "an argument kept or lost a reference: " << BytesOf(s);
    }
  }
};

}  // namespace kq::test
