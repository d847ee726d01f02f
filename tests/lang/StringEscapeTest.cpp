/*
 * Checks the conversion of text to and from backslash escapes, and the removal of ampersand
 * markers from captions. Escapes are tested in both directions from one table, then with malformed
 * input and with all 256 byte values. The caption tests cover the in-place conversion, which also
 * reports the mnemonic as a code point, and the variant that returns a string and leaves its
 * argument unchanged. Results are compared by bytes, encoding and whether they are nil.
 */
#include <gtest/gtest.h>

#include "lang/StringFunctions.h"
#include "lang/StringTestSupport.h"

namespace kq::test {
namespace {

TEST(StringEscapeTest, EncodesControlsQuotesAndHighBytes) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"\xFF\t\"", "\\xFF\\t\\\""},
      {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
      {"'?\\", "\\'\\?\\\\"},
      {std::string("\x01\x7F\0", 3), "\\x01\\x7F\\x00"},
      {"az ~", "az ~"},
  };
  // Encoded text is marked ASCII, as bytes above 0x7E come out as hex escapes. Decoded text is
  // marked UTF-8 although its input here is ASCII.
  for (const auto& c : cases) {
    Argument s(c.text, kEncodingUTF8);
    const TextResult escaped = Take(EncodeBackslashEscapeString(s.s));
    EXPECT_EQ(escaped.bytes, c.escaped);
    EXPECT_EQ(escaped.encoding, kEncodingASCII);
    Argument back(c.escaped, kEncodingASCII);
    const TextResult decoded = Take(DecodeBackslashEscapeString(back.s));
    EXPECT_EQ(decoded.bytes, c.text);
    EXPECT_EQ(decoded.encoding, kEncodingUTF8);
  }
  EXPECT_TRUE(Take(EncodeBackslashEscapeString(nullptr)).nil);
  EXPECT_TRUE(Take(DecodeBackslashEscapeString(nullptr)).nil);
}

// An unknown escape loses its backslash and keeps the character, so \q gives q. A backslash at the
// very end stays. \x without two hex digits after it falls back to a plain x, followed by whatever
// digit there was.
TEST(StringEscapeTest, DecodesLooseEscapesWithoutReadingPastTheText) {
  const struct {
    std::string escaped, text;
  } cases[] = {
      {"\\x41\\x4a\\x4A", "AJJ"},
      {"\\q\\\"", "q\""},
      {"a\\", "a\\"},
      {"\\x4", "x4"},
      {"\\x", "x"},
  };
  for (const auto& c : cases) {
    Argument s(c.escaped, kEncodingASCII);
    EXPECT_EQ(Take(DecodeBackslashEscapeString(s.s)).bytes, c.text) << c.escaped;
  }
}

TEST(StringEscapeTest, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // Appended one by one because the text contains a NUL, which would end a C string.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  Argument s(all, kEncodingUnspecified);
  TULOstring escaped = EncodeBackslashEscapeString(s.s);
  EXPECT_EQ(Take(DecodeBackslashEscapeString(escaped)).bytes, all);
  // The decoder was given the raw string, so the test still owns it and releases it here.
  StringRelease(escaped);
}

// A doubled ampersand becomes one literal ampersand, and a single one is removed and marks the
// next character. Pairs are matched from the left, so &&&x gives &x with mnemonic x. With several
// markers the last one wins, as a&b&c reports c.
TEST(StringAmpersandTest, RemovesMarkersAndFindsTheMnemonic) {
  const struct {
    std::string caption;
    TextEncodingCode encoding;
    std::string converted;
    uint32_t mnemonic;
  } cases[] = {
      {"Save &As && Quit", kEncodingASCII, "Save As & Quit", 'A'},
      {"a&b&c", kEncodingASCII, "abc", 'c'},
      {"&&&x", kEncodingASCII, "&x", 'x'},
      {"x&&", kEncodingASCII, "x&", 0},
      {"End&", kEncodingASCII, "End", 0},
      {"&", kEncodingASCII, "", 0},
      {"&\xC3\x89t\xC3\xA9", kEncodingUTF8, "\xC3\x89t\xC3\xA9", 0xC9},
      {UTF16Bytes(u"&\u0100t&&"), kEncodingUTF16, UTF16Bytes(u"\u0100t&"), 0x100},
      {"&\xC9", kEncodingLatin1, "\xC9", 0xC9},
  };
  for (const auto& c : cases) {
    TULOstring s = MakeString(c.caption, c.encoding);
    // Starts at a value that no case expects, so a mnemonic of 0 shows that the call wrote it.
    uint32_t mnemonic = 99;
    StringConvertAmpersands(&s, &mnemonic);
    const TextResult converted = Take(s);
    EXPECT_EQ(converted.bytes, c.converted) << c.caption;
    // A caption that becomes empty, such as a lone ampersand, comes back as nil, which has no
    // encoding to compare.
    EXPECT_EQ(converted.nil, c.converted.empty()) << c.caption;
    if (!converted.nil) {
      EXPECT_EQ(converted.encoding, c.encoding) << c.caption;
    }
    EXPECT_EQ(mnemonic, c.mnemonic) << c.caption;
  }
}

TEST(StringAmpersandTest, CaptionWithoutMarkersIsKept) {
  Argument caption("Plain", kEncodingASCII);
  TULOstring same = CaptionWithConvertedAmpersands(caption.s);
  EXPECT_EQ(same, caption.s);
  // The very same string comes back when there is nothing to convert, yet the result carries a
  // reference of its own that must be released.
  StringRelease(same);
  TULOstring nil = nullptr;
  uint32_t mnemonic = 99;
  StringConvertAmpersands(&nil, &mnemonic);
  EXPECT_EQ(nil, nullptr);
  EXPECT_EQ(mnemonic, 0u);
}

TEST(StringAmpersandTest, CaptionCopyLeavesTheCaptionAlone) {
  Argument caption("&Open", kEncodingASCII);
  EXPECT_EQ(Take(CaptionWithConvertedAmpersands(caption.s)).bytes, "Open");
  EXPECT_EQ(BytesOf(caption.s), "&Open");
}

}  // namespace
}  // namespace kq::test
