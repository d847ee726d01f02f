/*
 * Exercises the byte search, splitting, radix and percent coding helpers on kernel strings.
 * Helpers that return a string hand over a reference, which Str takes and gives back when it goes
 * out of scope, so results can be checked inline without leaking. The splitting tests go through a
 * fixture that keeps one array of pieces for the whole test and turns it into plain texts for
 * comparison. Where a helper reports a failed assertion, the test reads the recorder's list
 * afterwards, so the expected counts need that list to be empty at the start.
 */
#include "kernel/strings/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AssertRecorder.h"

namespace kq {
namespace {

// Owns one reference for the length of a test.
class Str {
 public:
  // Takes over the caller's reference and adds none, so a string passed here must not be released
  // again elsewhere.
  explicit Str(TULOstring s) : s_(s) {}
  Str(const std::string& text, TextEncodingCode encoding)
      : s_(StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), encoding)) {}
  ~Str() { StringRelease(s_); }
  Str(const Str&) = delete;
  Str& operator=(const Str&) = delete;
  TULOstring get() const { return s_; }
  // Built from pointer and length, so a NUL inside the string does not cut the text short.
  std::string text() const { return std::string(StringCStringConst(&s_), StringLength(s_)); }

 private:
  TULOstring s_;
};

// Str cannot be copied, so returning it by value relies on C++17 building the result directly in
// the caller's object.
Str Ascii(const std::string& text) { return Str(text, kEncodingASCII); }

class SplitTest : public testing::Test {
 protected:
  ~SplitTest() override {
    for (uint32_t i = 0; i < pieces.Count(); ++i) StringRelease(pieces[i]);
  }

  // Hands the same array to each call, so a second Split in one test passes in the first one's
  // pieces. Nil entries become "<nil>" to keep them apart from empty strings.
  std::vector<std::string> Split(const Str& s, uint32_t separator) {
    StringSplitByChar(s.get(), separator, &pieces);
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < pieces.Count(); ++i) {
      TULOstring piece = pieces[i];
      if (!piece) {
        texts.push_back("<nil>");
        continue;
      }
      EXPECT_EQ(piece->encoding, kEncodingUTF8);
      texts.emplace_back(StringCStringConst(&piece), StringLength(piece));
    }
    return texts;
  }

  SimpleVector<TULOstring> pieces;
};

using Texts = std::vector<std::string>;

TEST(StringFindBytes, SearchesFromStart) {
  Str haystack = Ascii("abcab");
  Str needle = Ascii("ab");
  // Offsets count from zero, and a negative start searches from the beginning. From 1 the match at
  // 0 is out of reach, so the next one, at 3, is found.
  EXPECT_EQ(StringFindBytes(-3, haystack.get(), needle.get()), 0);
  EXPECT_EQ(StringFindBytes(1, haystack.get(), needle.get()), 3);
  // A nil needle matches at the start offset itself, but a nil haystack gives -1 even for a nil
  // needle.
  EXPECT_EQ(StringFindBytes(2, haystack.get(), nullptr), 2);
  EXPECT_EQ(StringFindBytes(0, nullptr, needle.get()), -1);
  EXPECT_EQ(StringFindBytes(0, nullptr, nullptr), -1);
}

TEST_F(SplitTest, EmptyPiecesStayAsNil) {
  EXPECT_EQ(Split(Ascii("a,,b"), ','), (Texts{"a", "<nil>", "b"}));
  EXPECT_EQ(Split(Ascii(",a"), ','), (Texts{"<nil>", "a"}));
  EXPECT_EQ(Split(Ascii(","), ','), (Texts{"<nil>"}));
}

// A separator closes the piece before it, and what follows the last one counts only if it has
// bytes. So "," gives one nil piece, not two.
TEST_F(SplitTest, SeparatorAtTheEndAddsNoPiece) {
  EXPECT_EQ(Split(Ascii("a,"), ','), (Texts{"a"}));
  EXPECT_EQ(Split(Ascii("abc"), ','), (Texts{"abc"}));
}

TEST_F(SplitTest, EmptyTextGivesNoPieces) {
  EXPECT_TRUE(Split(Str(nullptr), ',').empty());
}

TEST_F(SplitTest, ReplacesAndReleasesEarlierPieces) {
  Split(Ascii("x;y;z"), ';');
  EXPECT_EQ(Split(Ascii("q"), ';'), (Texts{"q"}));
}

TEST_F(SplitTest, TextIsConvertedToUTF8First) {
  Str latin1("\xE9;\xFC", kEncodingLatin1);
  EXPECT_EQ(Split(latin1, ';'), (Texts{"\xC3\xA9", "\xC3\xBC"}));
}

TEST_F(SplitTest, WholeMultiByteSeparatorIsLeftOut) {
  Str text("a\xC3\xA9" "b\xC3\xA9", kEncodingUTF8);
  // The separator is a code point: 0xE9 is the two bytes C3 A9 in UTF-8, and both must be dropped.
  // Being below 256, it raises no report.
  EXPECT_EQ(Split(text, 0xE9), (Texts{"a", "b"}));
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(SplitTest, SeparatorAbove255IsReported) {
  Str text("a\xE2\x82\xAC" "b", kEncodingUTF8);
  // The report does not stop the work: the text is still split at the three-byte character.
  EXPECT_EQ(Split(text, 0x20AC), (Texts{"a", "b"}));
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].sourcePath, "Universal/StringUtils");
  EXPECT_EQ(test::Asserts().reports[0].line, 50);
  EXPECT_EQ(test::Asserts().reports[0].condition, "(unsigned long)sepChar <= 255");
}

// 0xFFFFFFFF has 32 bits, ten octal digits of three bits and two bits over, hence a leading 3
// before ten sevens.
TEST(RadixText, DigitsWithoutLeadingZeros) {
  struct Case {
    TULOstring (*format)(uint32_t);
    uint32_t value;
    const char* expected;
  } cases[] = {
      {HexText, 255, "FF"},     {HexText, 0, "0"},       {HexText, 0xDEADBEEF, "DEADBEEF"},
      {OctalText, 8, "10"},     {OctalText, 0xFFFFFFFF, "37777777777"},
      {BinaryText, 5, "101"},   {BinaryText, 0, "0"},
  };
  for (const Case& c : cases) {
    Str text(c.format(c.value));
    EXPECT_EQ(text.text(), c.expected);
    EXPECT_EQ(StringEncoding(text.get()), kEncodingASCII);
  }
}

// The second argument picks the width to which the value is cut before formatting: 0x1234567890
// with type 5 keeps 32 bits and loses its leading 12. Types outside the known range, here 8 and
// -1, give nil.
TEST(RadixText, TypedValuesUseTheirWidth) {
  EXPECT_EQ(Str(BinaryTextOfType(static_cast<uint64_t>(-1), 0)).text(), "11111111");
  EXPECT_EQ(Str(HexTextOfType(static_cast<uint64_t>(-2), 2)).text(), "FFFE");
  EXPECT_EQ(Str(HexTextOfType(0x1234567890ull, 5)).text(), "34567890");
  EXPECT_EQ(Str(HexTextOfType(static_cast<uint64_t>(-1), 6)).text(), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Str(OctalTextOfType(static_cast<uint64_t>(-1), 7)).text(), "1777777777777777777777");
  EXPECT_EQ(HexTextOfType(1, 8), nullptr);
  EXPECT_EQ(HexTextOfType(1, -1), nullptr);
}

// The hex reader goes on counting letters past F, so "1G" is 1 * 16 + 16 = 32 and "z" is 35,
// without an error. The octal and binary readers flag a digit beyond their base and return what
// came before it: "18" gives 1.
TEST(RadixBytesToInt, DigitsAndErrors) {
  struct Case {
    uint32_t (*parse)(const uint8_t*, int32_t, bool*);
    const char* digits;
    uint32_t value;
    bool error;
  } cases[] = {
      {HexBytesToInt, "ff", 255, false},     {HexBytesToInt, "1G", 32, false},     {HexBytesToInt, "1-0", 16, true},  {HexBytesToInt, "z", 35, false},
      {HexBytesToInt, "FFFFFFFF", 0xFFFFFFFF, false},                           {OctalBytesToInt, "17", 15, false},
      {OctalBytesToInt, "18", 1, true},      {BinaryBytesToInt, "1011", 11, false}, {BinaryBytesToInt, "12", 1, true},
  };
  for (const Case& c : cases) {
    bool error = false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.digits);
    EXPECT_EQ(c.parse(bytes, static_cast<int32_t>(std::string(c.digits).size()), &error), c.value) << c.digits;
    EXPECT_EQ(error, c.error) << c.digits;
  }
}

// Null input or a count of zero or less reads as 0 and is no error. The error pointer may be null
// even when a bad digit is met.
TEST(RadixBytesToInt, NothingToRead) {
  bool error = false;
  EXPECT_EQ(HexBytesToInt(nullptr, 4, &error), 0u);
  EXPECT_EQ(HexBytesToInt(reinterpret_cast<const uint8_t*>("12"), 0, &error), 0u);
  EXPECT_EQ(OctalBytesToInt(reinterpret_cast<const uint8_t*>("12"), -1, nullptr), 0u);
  EXPECT_EQ(BinaryBytesToInt(reinterpret_cast<const uint8_t*>("1x"), 2, nullptr), 1u);
  EXPECT_FALSE(error);
}

// Works byte by byte, so FF is escaped although it is no valid UTF-8. The tilde is escaped too,
// although RFC 3986 counts it as unreserved.
TEST(PercentCoding, EncodeEscapesAllButUnreservedBytes) {
  Str encoded(StringPercentEncode(Ascii("a b").get()));
  EXPECT_EQ(encoded.text(), "a%20b");
  Str mixed(StringPercentEncode(Str("Az09-_./~\xFF", kEncodingUTF8).get()));
  EXPECT_EQ(mixed.text(), "Az09-_.%2F%7E%FF");
  EXPECT_EQ(StringPercentEncode(nullptr), nullptr);
}

TEST(PercentCoding, DecodeGivesTheBytesBackInTheGivenEncoding) {
  Str decoded(StringPercentDecode(Ascii("a%20b").get(), kEncodingUTF8));
  EXPECT_EQ(decoded.text(), "a b");
  EXPECT_EQ(StringEncoding(decoded.get()), kEncodingUTF8);
  EXPECT_EQ(Str(StringPercentDecode(Ascii("%c3%A9").get(), kEncodingUTF8)).text(), "\xC3\xA9");
}

// A percent sign without two hex digits after it is copied alone, and reading resumes at the very
// next byte. In "%%41" the first sign stays and "%41" still becomes "A".
TEST(PercentCoding, DecodeKeepsIncompleteEscapes) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {{"100%", "100%"}, {"%4", "%4"}, {"%zz1", "%zz1"}, {"%%41", "%A"}, {"%41%", "A%"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Str(StringPercentDecode(Ascii(c.text).get(), kEncodingASCII)).text(), c.expected) << c.text;
  }
  EXPECT_EQ(StringPercentDecode(nullptr, kEncodingUTF8), nullptr);
}

}  // namespace
}  // namespace kq
