/*
 * Pins down how string bytes move between text encodings: the charset names given to iconv, the
 * conversions themselves, the choice of a common encoding for two strings, and the splitting of
 * encoding codes. Most tests build a source with MakeString, convert it, and compare raw bytes and
 * the encoding label, since a right label on wrong bytes would otherwise pass. Conversions that
 * cannot run are recognised by getting the source record itself back. Repeated conversions of one
 * record share a cached result, so the order of calls in a test can decide which record comes
 * back.
 */
#include "kernel/strings/TextEncoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using Owned = test::OwnedString;

// Little-endian units: each ASCII byte is followed by its zero high byte, so "ab" becomes 61 00 62
// 00. Only right for characters below 0x80.
std::string Units16(const std::string& ascii) {
  std::string bytes;
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

// The same in four bytes a character, low byte first and without a byte order mark.
std::string Units32(const std::string& ascii) {
  std::string bytes;
  for (char c : ascii) bytes += std::string{c, '\0', '\0', '\0'};
  return bytes;
}

TEST(TextEncodingTest, CharsetNames) {
  struct Case {
    TextEncodingCode code;
    const char* name;
  };
  const Case cases[] = {
      {kEncodingMacRoman, "MAC"},   {kEncodingUTF16, "UTF-16LE"},     {kEncodingUTF32, "UTF-32LE"},
      {kEncodingLatin1, "ISO_8859-1"}, {0x0A02, "KOI8-R"},           {kEncodingUnspecified, "UTF-8"},
      {kEncodingUTF16BE, "UTF-16BE"}, {0x020F, "ISO_8859-15:1998"}, {0x020A, nullptr},
      {0x0101, nullptr},             {0x12345678, nullptr},
  };
  for (const Case& c : cases) {
    const char* name = IconvNameForEncoding(c.code);
    if (c.name) {
      EXPECT_STREQ(name, c.name) << std::hex << c.code;
    } else {
      EXPECT_EQ(name, nullptr) << std::hex << c.code;
    }
  }
}

// Tries each name on the iconv of the machine running the test, so a platform whose iconv lacks
// one of these charsets fails here.
TEST(TextEncodingTest, EveryCharsetNameIsKnownToIconv) {
  int named = 0;
  const auto check = [&named](TextEncodingCode code) {
    const char* name = IconvNameForEncoding(code);
    // The unspecified code answers "UTF-8" as a fallback, so it is left out of the count of real
    // names.
    if (!name || code == kEncodingUnspecified) return;
    ++named;
    iconv_t converter = iconv_open(name, "UTF-8");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << name;
    // iconv_open signals failure with -1, not null, and such a value must not be passed to
    // iconv_close.
    if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
  };
  for (TextEncodingCode code = 0; code < 0x1000; ++code) check(code);
  // Covers the codes that carry a format in their top byte. It starts at 1 because 0 would give
  // plain kEncodingUTF16 again.
  for (uint32_t high = 1; high < 256; ++high) check(high << 24 | kEncodingUTF16);
  // Pins the number of codes with a name, so adding or removing a charset name means changing this
  // figure as well.
  EXPECT_EQ(named, 59);
}

struct ConversionCase {
  const char* name;
  std::string bytes;
  TextEncodingCode from;
  TextEncodingCode to;
  std::string expected;
};

TEST(TextEncodingTest, Conversions) {
  const ConversionCase cases[] = {
      {"ASCII relabelled as UTF-8", "abc", kEncodingASCII, kEncodingUTF8, "abc"},
      {"ASCII relabelled as Latin-1", "abc", kEncodingASCII, kEncodingLatin1, "abc"},
      {"ASCII to EBCDIC", "abc", kEncodingASCII, 0x0C01, "\x81\x82\x83"},
      {"ASCII to UTF-16 without a mark", "ab", kEncodingASCII, kEncodingUTF16, Units16("ab")},
      {"Latin-1 to UTF-8", "abc\xE9", kEncodingLatin1, kEncodingUTF8, "abc\xC3\xA9"},
      {"Latin-1 to UTF-32 without a mark", "ab", kEncodingLatin1, kEncodingUTF32, Units32("ab")},
      {"UTF-8 to UTF-16BE", "a", kEncodingUTF8, kEncodingUTF16BE, std::string("\0a", 2)},
      {"UTF-8 to KOI8-R", "\xD0\x96", kEncodingUTF8, 0x0A02, "\xF6"},
      {"invalid UTF-8 byte", "a\xFF" "b", kEncodingUTF8, kEncodingLatin1, "a?b"},
      {"invalid last byte", "ab\xC3", kEncodingUTF8, kEncodingLatin1, "ab?"},
      {"unrepresentable character", "a\xE2\x82\xAC", kEncodingUTF8, kEncodingLatin1, "a?"},
      {"one question mark a character", "caf\xC3\xA9 \xE2\x82\xAC" "5", kEncodingUTF8, kEncodingLatin1, "caf\xE9 ?5"},
      {"unrepresentable four-byte character", "\xF0\x9F\x98\x80x", kEncodingUTF8, kEncodingLatin1, "?x"},
      {"overlong form a byte at a time", "\xC0\xAF" "b", kEncodingUTF8, kEncodingLatin1, "??b"},
      {"sequence cut short a byte at a time", "a\xE2\x82", kEncodingUTF8, kEncodingLatin1, "a??"},
      {"question mark in UTF-16", "a\xFF", kEncodingUTF8, kEncodingUTF16, Units16("a?")},
      {"question mark in UTF-32", "\xFF\xFF", kEncodingUTF8, kEncodingUTF32, Units32("??")},
      {"question mark in EBCDIC", "\xFF", kEncodingUTF8, 0x0C01, "\x6F"},
      {"lone surrogate skipped whole", std::string("a\0\x00\xD8" "b\0", 6), kEncodingUTF16, kEncodingUTF8, "a?b"},
      {"odd UTF-16 tail", std::string("a\0b", 3), kEncodingUTF16, kEncodingUTF8, "a?"},
      {"output beyond four bytes per byte", "\xD7", kEncodingLatin1, 0x0820, "\x1B$B!_\x1B(B"},
      {"shift state closed before a question mark", "\xD7\xFF", kEncodingLatin1, 0x0820, "\x1B$B!_\x1B(B?"},
  };
  for (const ConversionCase& c : cases) {
    Owned source(MakeString(c.bytes, c.from));
    Owned converted(ConvertStringEncoding(source.s, c.to));
    EXPECT_EQ(BytesOf(converted.s), c.expected) << c.name;
    EXPECT_EQ(StringEncoding(converted.s), c.to) << c.name;
    // The source must keep its bytes and label. Even for ASCII to UTF-8, where the bytes are the
    // same, the new label therefore has to go on a separate record.
    EXPECT_EQ(BytesOf(source.s), c.bytes) << c.name;
    EXPECT_EQ(source.s->encoding, c.from) << c.name;
  }
}

// The escapes stand once around the whole run, not around each character, so 1000 input bytes give
// 3 + 2000 + 3 = 2006.
TEST(TextEncodingTest, ManyLongCharactersGrowTheOutput) {
  const std::string times(1000, '\xD7');
  Owned source(MakeString(times, kEncodingLatin1));
  Owned converted(ConvertStringEncoding(source.s, 0x0820));
  std::string expected = "\x1B$B";
  for (size_t i = 0; i < times.size(); ++i) expected += "!_";
  expected += "\x1B(B";
  EXPECT_EQ(BytesOf(converted.s), expected);
  // Looks past the string's length on purpose: four zero bytes must follow the text inside the
  // converted buffer.
  EXPECT_EQ(std::memcmp(StringCString(&converted.s) + expected.size(), "\0\0\0\0", 4), 0);
}

// Compares pointers, not texts: when no conversion is possible or needed, the very same record
// comes back and keeps its label.
TEST(TextEncodingTest, ConversionsThatCannotRunLeaveTheSource) {
  struct Case {
    const char* name;
    TextEncodingCode from;
    TextEncodingCode to;
  };
  const Case cases[] = {
      {"target without a name", kEncodingLatin1, 0x020A},
      {"source without a name", 0x020A, kEncodingUTF8},
      {"unspecified target", kEncodingLatin1, kEncodingUnspecified},
      {"unspecified source", kEncodingUnspecified, kEncodingUTF8},
      {"same encoding", kEncodingLatin1, kEncodingLatin1},
  };
  for (const Case& c : cases) {
    Owned source(MakeString("ab\xE9", c.from));
    Owned converted(ConvertStringEncoding(source.s, c.to));
    EXPECT_EQ(converted.s, source.s) << c.name;
    EXPECT_EQ(source.s->encoding, c.from) << c.name;
  }
  EXPECT_EQ(ConvertStringEncoding(nullptr, kEncodingUTF8), nullptr);
}

// Calls the iconv layer directly with a source code that has no charset name. It too answers with
// the source record, and with nil for nil.
TEST(TextEncodingTest, IconvConversionReturnsTheSourceWhenItCannotRun) {
  Owned source(MakeString("ab", kEncodingLatin1));
  Owned same(IconvConvertString(source.s, 0x020A, kEncodingUTF8));
  EXPECT_EQ(same.s, source.s);
  EXPECT_EQ(source.s->count, 2u);
  EXPECT_EQ(IconvConvertString(nullptr, kEncodingLatin1, kEncodingUTF8), nullptr);
}

// The cache answers only while the last conversion still matches. Converting the same record to
// UTF-16 displaces the UTF-8 result, so the next request for UTF-8 makes a new record with the
// same bytes.
TEST(TextEncodingTest, RepeatedConversionOfOneRecordComesFromTheCache) {
  Owned source(MakeString("\xE9", kEncodingLatin1));
  Owned first(ConvertStringEncoding(source.s, kEncodingUTF8));
  Owned second(ConvertStringEncoding(source.s, kEncodingUTF8));
  EXPECT_EQ(first.s, second.s);
  Owned other(ConvertStringEncoding(source.s, kEncodingUTF16));
  EXPECT_EQ(BytesOf(other.s), std::string("\xE9\0", 2));
  Owned again(ConvertStringEncoding(source.s, kEncodingUTF8));
  EXPECT_NE(again.s, first.s);
  EXPECT_EQ(BytesOf(again.s), "\xC3\xA9");
}

// Without the flag, only equal encodings meet, or ASCII with one that holds ASCII bytes unchanged,
// such as UTF-8 or Latin-1; UTF-16 does not qualify. With it, a Unicode side becomes the meeting
// place, UTF-8 is chosen over UTF-16, and two different non-Unicode encodings meet in UTF-8.
// kEncodingUnspecified means there is no common encoding.
TEST(TextEncodingTest, Compatibility) {
  struct Case {
    TextEncodingCode a;
    TextEncodingCode b;
    bool allow;
    TextEncodingCode expected;
  };
  const Case cases[] = {
      {kEncodingLatin1, kEncodingLatin1, false, kEncodingLatin1},
      {kEncodingASCII, kEncodingUTF8, false, kEncodingUTF8},
      {kEncodingUTF8, kEncodingASCII, false, kEncodingUTF8},
      {kEncodingASCII, kEncodingLatin1, false, kEncodingLatin1},
      {kEncodingLatin1, kEncodingASCII, false, kEncodingLatin1},
      {kEncodingASCII, kEncodingUTF16, false, kEncodingUnspecified},
      {kEncodingLatin1, 0x202, false, kEncodingUnspecified},
      {kEncodingLatin1, 0x202, true, kEncodingUTF8},
      {kEncodingUTF16, kEncodingLatin1, true, kEncodingUTF16},
      {kEncodingUTF16, kEncodingUTF8, true, kEncodingUTF8},
      {kEncodingASCII, kEncodingUTF16, true, kEncodingUTF16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextEncodingsCompatible(c.a, c.b, c.allow), c.expected)
        << std::hex << c.a << ", " << c.b << ", " << c.allow;
  }
}

TEST(TextEncodingTest, BringingTwoStringsToOneEncoding) {
  Owned latin(MakeString("\xE9", kEncodingLatin1));
  Owned wide(MakeString(Units16("a"), kEncodingUTF16));
  // Kept as an address for comparison only; it holds no reference, so it must not be read after
  // the call below.
  TULOstring original = latin.s;
  // Takes handles because it swaps in the converted record: the Latin-1 string is replaced by its
  // UTF-16 form, while the one already in UTF-16 keeps its bytes.
  EXPECT_EQ(CompareStringsAcrossEncodings(&latin.s, &wide.s), kEncodingUTF16);
  EXPECT_NE(latin.s, original);
  EXPECT_EQ(BytesOf(latin.s), std::string("\xE9\0", 2));
  EXPECT_EQ(BytesOf(wide.s), Units16("a"));

  // A nil string goes along with the other side's encoding in either position, and two nils meet
  // in ASCII.
  Owned nil;
  EXPECT_EQ(CompareStringsAcrossEncodings(&nil.s, &wide.s), kEncodingUTF16);
  EXPECT_EQ(CompareStringsAcrossEncodings(&wide.s, &nil.s), kEncodingUTF16);
  Owned otherNil;
  EXPECT_EQ(CompareStringsAcrossEncodings(&nil.s, &otherNil.s), kEncodingASCII);
}

// Two ways to fail: raw has no known encoding, and unnamed has a code without a charset name to
// convert from. In both cases the answer is kEncodingUnspecified and the strings stay unconverted.
TEST(TextEncodingTest, StringsThatCannotMeetStayAsTheyWere) {
  Owned latin(MakeString("\xE9", kEncodingLatin1));
  Owned raw(MakeString("\xE9", kEncodingUnspecified));
  Owned unnamed(MakeString("\xE9", 0x020A));
  TULOstring latinRecord = latin.s;
  EXPECT_EQ(CompareStringsAcrossEncodings(&latin.s, &raw.s), kEncodingUnspecified);
  EXPECT_EQ(latin.s, latinRecord);
  EXPECT_EQ(CompareStringsAcrossEncodings(&unnamed.s, &latin.s), kEncodingUnspecified);
  EXPECT_EQ(BytesOf(unnamed.s), "\xE9");
  EXPECT_EQ(unnamed.s->encoding, 0x020Au);
}

// A null handle is a caller's mistake and is reported, unlike a handle to a nil string, which is
// accepted. The call still returns after the report.
TEST(TextEncodingTest, MissingHandlePointerIsReported) {
  Owned s(MakeString("a"));
  EXPECT_EQ(CompareStringsAcrossEncodings(nullptr, &s.s), kEncodingUnspecified);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].sourcePath, "../Universal/TextEncodingUtil");
  EXPECT_EQ(test::Asserts().reports[0].condition, "s1 and s2");
}

// System and default encoding differ, UTF-8 against Latin-1, so converting to the system encoding
// turns E9 into C3 A9.
TEST(TextEncodingTest, SystemAndDefaultEncodings) {
  EXPECT_EQ(SystemTextEncoding(), kEncodingUTF8);
  EXPECT_EQ(DefaultTextEncoding(), kEncodingLatin1);
  Owned name(MakeString("ISO-8859-1"));
  EXPECT_EQ(TextEncodingForName(name.s), kEncodingUTF8);
  EXPECT_EQ(TextEncodingForName(nullptr), kEncodingUTF8);

  Owned latin(MakeString("\xE9", kEncodingLatin1));
  Owned system(ConvertStringToSystemEncoding(latin.s));
  EXPECT_EQ(BytesOf(system.s), "\xC3\xA9");
}

// The Unicode codes share base 0x100 and differ in the format. A code that is not one of them
// comes back whole as the base, as 0x12345678 does.
TEST(TextEncodingTest, Split) {
  struct Case {
    TextEncodingCode code;
    uint32_t base;
    uint32_t format;
  };
  const Case cases[] = {
      {kEncodingUTF16, 0x100, 0},   {kEncodingUTF8, 0x100, 2},    {kEncodingUTF32, 0x100, 3},
      {kEncodingUTF16BE, 0x100, 4}, {kEncodingUTF16LE, 0x100, 5}, {kEncodingUTF32BE, 0x100, 6},
      {kEncodingUTF32LE, 0x100, 7}, {kEncodingLatin1, 0x201, 0},  {0x12345678, 0x12345678, 0},
  };
  for (const Case& c : cases) {
    // Start at 1 so that the expected zeros show the outputs were really written.
    uint32_t base = 1, variant = 1, format = 1;
    TextEncodingSplit(c.code, &base, &variant, &format);
    EXPECT_EQ(base, c.base) << std::hex << c.code;
    EXPECT_EQ(variant, 0u);
    EXPECT_EQ(format, c.format) << std::hex << c.code;
  }
}

// Swaps in pairs and leaves an odd last byte where it is: 01 02 03 04 05 becomes 02 01 04 03 05.
// The result is a new record, and the source is not touched.
TEST(TextEncodingTest, SwapUTF16Units) {
  Owned s(MakeString("\x01\x02\x03\x04\x05", kEncodingUTF16));
  Owned swapped(SwapUTF16Units(s.s));
  EXPECT_EQ(BytesOf(swapped.s), "\x02\x01\x04\x03\x05");
  EXPECT_EQ(BytesOf(s.s), "\x01\x02\x03\x04\x05");
  EXPECT_EQ(SwapUTF16Units(nullptr), nullptr);
}

}  // namespace
}  // namespace kq
