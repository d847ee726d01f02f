/*
 * Runs the length, cut, case and comparison functions of strings over tables of cases. A row's
 * bytes and encoding become an Argument, whose handle goes to the function under test, and a
 * string that comes back passes through Take, which yields its bytes, encoding and nil flag for
 * comparison. The same contents recur under several encodings, because the encoding decides which
 * bytes form a character and which letters have another case. Failures are reported with EXPECT
 * macros that name the row, so the remaining rows still run.
 */
#include "lang/StringFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "lang/StringTestSupport.h"

namespace kq::test {
namespace {

// The four characters take 1, 2, 1 and 3 bytes and so begin at bytes 1, 2, 4 and 5 of 7. The
// literal is split before "b" because b is a hex digit and would otherwise join the escape \xA9.
const std::string kMixedUTF8 = "a\xC3\xA9" "b\xE2\x82\xAC";  // a, e acute, b, euro sign

TEST(StringLengthTest, BytesAndCharacters) {
  struct Case {
    std::string bytes;
    TextEncodingCode encoding;
    // Bytes C3 A9 show the difference: as UTF-8 they are 2 bytes but 1 character, U+00E9, while as
    // Latin-1 they are 2 characters, the first being C3. UTF-16 text stores the low byte first, so
    // U+20AC has the first byte AC.
    int32_t length, characters, firstByte, firstCharacter;
  } cases[] = {
      {"", kEncodingASCII, 0, 0, 0, 0},
      {"A", kEncodingASCII, 1, 1, 65, 65},
      {"\xC3\xA9", kEncodingUTF8, 2, 1, 0xC3, 0xE9},
      {kMixedUTF8, kEncodingUTF8, 7, 4, 'a', 'a'},
      {"\xE2\x82", kEncodingUTF8, 2, 1, 0xE2, 0xFFFD},  // cut short: ill-formed
      {UTF16Bytes(u"\u20ACb"), kEncodingUTF16, 4, 2, 0xAC, 0x20AC},
      {"\xC3\xA9", kEncodingLatin1, 2, 2, 0xC3, 0xC3},
      {"\xC3\xA9", kEncodingUnspecified, 2, 2, 0xC3, 0xC3},
  };
  for (const Case& c : cases) {
    Argument s(c.bytes, c.encoding);
    EXPECT_EQ(StringLen(s.s), c.length) << c.bytes;
    EXPECT_EQ(StringDBCSLen(s.s), c.characters) << c.bytes;
    EXPECT_EQ(StringAsc(s.s), c.firstByte) << c.bytes;
    EXPECT_EQ(StringDBCSAsc(s.s), c.firstCharacter) << c.bytes;
  }
}

// StringChr keeps the low 8 bits of the code: 0x141 gives 0x41, "A". StringDBCSChr writes two
// bytes, high byte first, for large codes: 16706 is 0x4142, "AB", and 0x12345 loses its top bits
// to give 23 45. The encoding follows the code and not the byte, so the "A" made from 0x141 is not
// marked ASCII.
TEST(StringLengthTest, ChrMarksOnlyASCIICodes) {
  struct Case {
    std::function<TULOstring(int32_t)> chr;
    int32_t code;
    // Code 0 must give a string of one NUL byte, which is built by count because a C literal would
    // end at the NUL and be empty.
    std::string bytes;
    TextEncodingCode encoding;
  } cases[] = {
      {StringChr, 65, "A", kEncodingASCII},        {StringChr, 0, std::string(1, '\0'), kEncodingASCII},
      {StringChr, 200, "\xC8", kEncodingUnspecified}, {StringChr, -1, "\xFF", kEncodingUnspecified},
      {StringChr, 0x141, "A", kEncodingUnspecified},  {StringDBCSChr, 65, "A", kEncodingASCII},
      {StringDBCSChr, 200, "\xC8", kEncodingUnspecified}, {StringDBCSChr, -191, "A", kEncodingUnspecified},
      {StringDBCSChr, 16706, "AB", kEncodingUnspecified}, {StringDBCSChr, 0x12345, "\x23\x45", kEncodingUnspecified},
  };
  for (const Case& c : cases) {
    TextResult result = Take(c.chr(c.code));
    EXPECT_EQ(result.bytes, c.bytes) << c.code;
    EXPECT_EQ(result.encoding, c.encoding) << c.code;
  }
}

struct CutCase {
  const char* what;
  std::function<TULOstring(TULOstring)> cut;
  std::string source;
  TextEncodingCode encoding;
  // Rows whose cut leaves nothing expect the nil handle, and not merely a string without bytes.
  bool nil;
  std::string expected;
};

void ExpectCuts(const std::vector<CutCase>& cases) {
  for (const CutCase& c : cases) {
    Argument s(c.source, c.encoding);
    TextResult result = Take(c.cut(s.s));
    EXPECT_EQ(result.nil, c.nil) << c.what;
    EXPECT_EQ(result.bytes, c.expected) << c.what;
    // A cut keeps the encoding of its source. With a nil result there is no text whose encoding
    // could be compared.
    if (!result.nil) {
      EXPECT_EQ(result.encoding, c.encoding) << c.what;
    }
  }
}

// Positions start at 1, and a cut covers start to start + count - 1, limited to the text. Mid from
// 0 for 3 covers positions 0, 1 and 2, of which 0 does not exist, so "ab" is left. INT_MIN with
// count INT_MAX ends before position 1 and gives nil; taking 1 from that start in 32 bits would
// overflow.
TEST(StringCutTest, ByteFormsCountBytesFromOne) {
  const TextEncodingCode ascii = kEncodingASCII;
  ExpectCuts({
      {"Mid from 0 loses the missing byte", [](TULOstring s) { return StringMid3(s, 0, 3); }, "abcdef", ascii, false,
       "ab"},
      {"Mid past the end", [](TULOstring s) { return StringMid3(s, 5, 2); }, "abc", ascii, true, ""},
      {"Mid running over the end", [](TULOstring s) { return StringMid3(s, 2, 100); }, "abcdef", ascii, false,
       "bcdef"},
      {"Mid at the lowest start", [](TULOstring s) { return StringMid3(s, INT_MIN, INT_MAX); }, "abc", ascii, true,
       ""},
      {"Mid with count 0", [](TULOstring s) { return StringMid3(s, 1, 0); }, "abc", ascii, true, ""},
      {"Mid2", [](TULOstring s) { return StringMid2(s, 3); }, "abcdef", ascii, false, "cdef"},
      {"Mid2 before the start", [](TULOstring s) { return StringMid2(s, INT_MIN); }, "abc", ascii, false, "abc"},
      {"Mid2 past the end", [](TULOstring s) { return StringMid2(s, 4); }, "abc", ascii, true, ""},
      {"Left", [](TULOstring s) { return StringLeft(s, 2); }, "abc", ascii, false, "ab"},
      {"Left 0", [](TULOstring s) { return StringLeft(s, 0); }, "abc", ascii, true, ""},
      {"Right", [](TULOstring s) { return StringRight(s, 2); }, "abc", ascii, false, "bc"},
      {"Right beyond the length", [](TULOstring s) { return StringRight(s, INT_MAX); }, "abc", ascii, false, "abc"},
      {"Left cuts UTF-8 bytes", [](TULOstring s) { return StringLeft(s, 1); }, "\xC3\xA9", kEncodingUTF8, false,
       "\xC3"},
  });
}

// The limits are those of the byte forms, but counted in code points: Mid3 from 2 for 2 takes
// bytes 2 to 4, the two bytes of e acute and "b". An ill-formed sequence counts as a character and
// is copied unchanged, so E2 82 at the end of a text survives the cut as it was.
TEST(StringCutTest, CharacterFormsOfUTF8CountCodePoints) {
  const TextEncodingCode utf8 = kEncodingUTF8;
  ExpectCuts({
      {"Left", [](TULOstring s) { return StringDBCSLeft(s, 2); }, kMixedUTF8, utf8, false, "a\xC3\xA9"},
      {"Left of all", [](TULOstring s) { return StringDBCSLeft(s, INT_MAX); }, kMixedUTF8, utf8, false, kMixedUTF8},
      {"Left 0", [](TULOstring s) { return StringDBCSLeft(s, 0); }, kMixedUTF8, utf8, true, ""},
      {"Right", [](TULOstring s) { return StringDBCSRight(s, 2); }, kMixedUTF8, utf8, false, "b\xE2\x82\xAC"},
      {"Right of all", [](TULOstring s) { return StringDBCSRight(s, 9); }, kMixedUTF8, utf8, false, kMixedUTF8},
      {"Right -1", [](TULOstring s) { return StringDBCSRight(s, -1); }, kMixedUTF8, utf8, true, ""},
      {"Mid2", [](TULOstring s) { return StringDBCSMid2(s, 2); }, kMixedUTF8, utf8, false, "\xC3\xA9" "b\xE2\x82\xAC"},
      {"Mid2 from 0", [](TULOstring s) { return StringDBCSMid2(s, 0); }, kMixedUTF8, utf8, false, kMixedUTF8},
      {"Mid2 past the end", [](TULOstring s) { return StringDBCSMid2(s, 5); }, kMixedUTF8, utf8, true, ""},
      {"Mid3", [](TULOstring s) { return StringDBCSMid3(s, 2, 2); }, kMixedUTF8, utf8, false, "\xC3\xA9" "b"},
      {"Mid3 from 0", [](TULOstring s) { return StringDBCSMid3(s, 0, 3); }, kMixedUTF8, utf8, false, "a\xC3\xA9"},
      {"Mid3 from -1 for 2", [](TULOstring s) { return StringDBCSMid3(s, -1, 2); }, kMixedUTF8, utf8, true, ""},
      {"Mid3 at the lowest start", [](TULOstring s) { return StringDBCSMid3(s, INT_MIN, INT_MAX); }, kMixedUTF8,
       utf8, true, ""},
      {"Mid3 past the end", [](TULOstring s) { return StringDBCSMid3(s, 5, 1); }, kMixedUTF8, utf8, true, ""},
      {"Mid3 over a cut sequence", [](TULOstring s) { return StringDBCSMid3(s, 2, 5); }, "a\xE2\x82", utf8, false,
       "\xE2\x82"},
  });
}

// A UTF-16 position counts units of two bytes: Mid3 from 2 for 2 in "abcd" takes bytes 3 to 6 of
// 8. Starts and counts of INT_MAX are included because doubling them to bytes does not fit in 32
// bits. In Latin-1 a character is one byte, so position 2 is the second byte.
TEST(StringCutTest, CharacterFormsOfUTF16CountUnitsAndOthersBytes) {
  const std::string abcd = UTF16Bytes(u"abcd");
  const TextEncodingCode utf16 = kEncodingUTF16;
  ExpectCuts({
      {"Left", [](TULOstring s) { return StringDBCSLeft(s, 1); }, abcd, utf16, false, UTF16Bytes(u"a")},
      {"Left of all", [](TULOstring s) { return StringDBCSLeft(s, INT_MAX); }, abcd, utf16, false, abcd},
      {"Right", [](TULOstring s) { return StringDBCSRight(s, 2); }, abcd, utf16, false, UTF16Bytes(u"cd")},
      {"Mid2", [](TULOstring s) { return StringDBCSMid2(s, 2); }, abcd, utf16, false, UTF16Bytes(u"bcd")},
      {"Mid2 far", [](TULOstring s) { return StringDBCSMid2(s, INT_MAX); }, abcd, utf16, true, ""},
      {"Mid3", [](TULOstring s) { return StringDBCSMid3(s, 2, 2); }, abcd, utf16, false, UTF16Bytes(u"bc")},
      {"Mid3 from 0", [](TULOstring s) { return StringDBCSMid3(s, 0, 2); }, abcd, utf16, false, UTF16Bytes(u"a")},
      {"Latin-1 Mid3", [](TULOstring s) { return StringDBCSMid3(s, 2, 1); }, "\xE0\xE9\xEE", kEncodingLatin1, false,
       "\xE9"},
      {"nil", [](TULOstring s) { return StringDBCSMid2(s, 1); }, "", kEncodingASCII, true, ""},
  });
}

TEST(StringCutTest, WholeCutsShareTheRecord) {
  Argument s(kMixedUTF8, kEncodingUTF8);
  // Counts of 100 exceed both the 7 bytes and the 4 characters, and Mid2 from 1 skips nothing, so
  // each cut is the whole text. The handle returned is the source's own with a further reference,
  // which the loop must release while the Argument keeps its own.
  for (TULOstring cut : {StringLeft(s.s, 100), StringDBCSLeft(s.s, 100), StringDBCSMid2(s.s, 1)}) {
    EXPECT_EQ(cut, s.s);
    StringRelease(cut);
  }
}

// A mapping may change bytes but not the encoding of the text. The UTF-16 title row parts its
// words with U+3000, so a word break need not be an ASCII space.
TEST(StringCaseTest, MapsByEncoding) {
  struct Case {
    std::function<TULOstring(TULOstring)> map;
    std::string source;
    TextEncodingCode encoding;
    std::string expected;
  } cases[] = {
      {StringUCase, "\xC3\xA0" "bc", kEncodingUTF8, "\xC3\x80" "BC"},
      {StringLCase, "\xC3\x80" "BC", kEncodingUTF8, "\xC3\xA0" "bc"},
      {StringUCase, UTF16Bytes(u"\u00E0b"), kEncodingUTF16, UTF16Bytes(u"\u00C0B")},
      {StringLCase, UTF16Bytes(u"\u0391B"), kEncodingUTF16, UTF16Bytes(u"\u03B1b")},
      {StringUCase, "aBc", kEncodingASCII, "ABC"},
      {StringLCase, "aBc", kEncodingASCII, "abc"},
      // Single-byte text changes the letters that UTF-8 text does, as
      // Python's "caf\u00e9".upper() and .lower() then .encode(encoding).
      {StringUCase, "caf\xE9", kEncodingLatin1, "CAF\xC9"},
      {StringLCase, "CAF\xC9", kEncodingLatin1, "caf\xE9"},
      {StringUCase, "\x9C" "uvre", 0x0500, "\x8C" "UVRE"},  // Windows-1252 oeuvre
      {StringUCase, "caf\x8E", kEncodingMacRoman, "CAF\x83"},
      {StringLCase, "\xC1\xC2", 0x0205, "\xE1\xE2"},  // ISO 8859-5, Cyrillic
      // One whose capital the encoding cannot hold keeps its case.
      {StringUCase, "\xFF", kEncodingLatin1, "\xFF"},
      // Text of no stated encoding changes its ASCII letters only.
      {StringUCase, "a\xE9", kEncodingUnspecified, "A\xE9"},
      {StringTitleCase, "hELLO wORLD", kEncodingUTF8, "Hello World"},
      {StringTitleCase, UTF16Bytes(u"hELLO\u3000wORLD"), kEncodingUTF16, UTF16Bytes(u"Hello\u3000World")},
  };
  for (const Case& c : cases) {
    Argument s(c.source, c.encoding);
    TextResult result = Take(c.map(s.s));
    EXPECT_EQ(result.bytes, c.expected) << c.source;
    EXPECT_EQ(result.encoding, c.encoding) << c.source;
  }
  // A nil handle is valid input and comes back as nil.
  EXPECT_TRUE(Take(StringUCase(nullptr)).nil);
  EXPECT_TRUE(Take(StringTitleCase(nullptr)).nil);
}

// As Python's str.lower(), str.upper() and str.title(): sigma ends a word as
// final sigma, whose capital is sigma's, in UTF-8 and UTF-16 text alike.
TEST(StringCaseTest, GreekFinalSigma) {
  // Lowering depends on the neighbours of a sigma. It becomes final after a letter when no letter
  // follows, so a full stop, a digit or a combining accent after it leaves it final, while a
  // further letter makes it U+03C3. A sigma with no letter before it, alone or between spaces,
  // also lowers to U+03C3. A source that is already final stays so when lowered.
  const struct {
    std::u16string source, lower, upper, title;
  } cases[] = {
      {u"\u03c3\u03af\u03c3\u03c5\u03c6\u03bf\u03c2", u"\u03c3\u03af\u03c3\u03c5\u03c6\u03bf\u03c2",
       u"\u03a3\u038a\u03a3\u03a5\u03a6\u039f\u03a3", u"\u03a3\u03af\u03c3\u03c5\u03c6\u03bf\u03c2"},
      {u"\u03a3\u038a\u03a3\u03a5\u03a6\u039f\u03a3", u"\u03c3\u03af\u03c3\u03c5\u03c6\u03bf\u03c2",
       u"\u03a3\u038a\u03a3\u03a5\u03a6\u039f\u03a3", u"\u03a3\u03af\u03c3\u03c5\u03c6\u03bf\u03c2"},
      {u"\u03a3", u"\u03c3", u"\u03a3", u"\u03a3"},
      {u"\u03c2", u"\u03c2", u"\u03a3", u"\u03a3"},
      {u"\u0391\u03a3 \u0392\u03a3", u"\u03b1\u03c2 \u03b2\u03c2", u"\u0391\u03a3 \u0392\u03a3",
       u"\u0391\u03c2 \u0392\u03c2"},
      {u"\u0391\u03a3\u0391", u"\u03b1\u03c3\u03b1", u"\u0391\u03a3\u0391", u"\u0391\u03c3\u03b1"},
      {u"\u0391\u03a3.", u"\u03b1\u03c2.", u"\u0391\u03a3.", u"\u0391\u03c2."},
      {u"\u0391\u03a31", u"\u03b1\u03c21", u"\u0391\u03a31", u"\u0391\u03c21"},
      {u"\u0391\u03a3\u0301", u"\u03b1\u03c2\u0301", u"\u0391\u03a3\u0301", u"\u0391\u03c2\u0301"},
      {u"ab\u03a3", u"ab\u03c2", u"AB\u03a3", u"Ab\u03c2"},
      {u" \u03a3 ", u" \u03c3 ", u" \u03a3 ", u" \u03a3 "},
  };
  for (const auto& c : cases) {
    for (const bool utf8 : {true, false}) {
      // Source and expected texts go through the same conversion, so one table serves both
      // encodings and a row needs to be changed in one place only.
      const auto bytes = [&](const std::u16string& text) { return utf8 ? UTF8Bytes(text) : UTF16Bytes(text); };
      const TextEncodingCode encoding = utf8 ? kEncodingUTF8 : kEncodingUTF16;
      Argument s(bytes(c.source), encoding);
      EXPECT_EQ(Take(StringLCase(s.s)).bytes, bytes(c.lower)) << UTF8Bytes(c.source) << " utf8 " << utf8;
      EXPECT_EQ(Take(StringUCase(s.s)).bytes, bytes(c.upper)) << UTF8Bytes(c.source) << " utf8 " << utf8;
      EXPECT_EQ(Take(StringTitleCase(s.s)).bytes, bytes(c.title)) << UTF8Bytes(c.source) << " utf8 " << utf8;
    }
  }
  // As their casefold() is, final sigma is sigma to comparisons that ignore case.
  Argument finalSigma("\xCF\x82", kEncodingUTF8);
  Argument capital("\xCE\xA3", kEncodingUTF8);
  // CF 82 is U+03C2 and CE A3 is U+03A3. Lowering both would not make them equal, since a lone
  // capital sigma lowers to U+03C3; they meet only when the comparison treats the three sigmas as
  // one letter.
  EXPECT_EQ(RuntimeStringCompare(finalSigma.s, capital.s), 0);
}

// As Python's str.title() over words parted by white space.
TEST(StringCaseTest, TitleCaseOfSingleByteText) {
  // Both the word breaks and the capitals depend on the encoding: in Latin-1, A0 parts words and
  // E9 becomes C9. In Mac Roman, 8E is a letter inside its word and stays small. The separator
  // itself is copied, as the tab row shows.
  const struct {
    std::string source;
    TextEncodingCode encoding;
    std::string expected;
  } cases[] = {
      {"hello world", kEncodingASCII, "Hello World"},
      {"hELLO\twORLD", kEncodingASCII, "Hello\tWorld"},
      {"\xE9lan vital", kEncodingLatin1, "\xC9lan Vital"},
      {"\xE9LAN\xA0VITAL", kEncodingLatin1, "\xC9lan\xA0Vital"},  // a no-break space parts words too
      {"caf\x8E au lait", kEncodingMacRoman, "Caf\x8E Au Lait"},
  };
  for (const auto& c : cases) {
    Argument s(c.source, c.encoding);
    TextResult result = Take(StringTitleCase(s.s));
    EXPECT_EQ(result.bytes, c.expected) << c.source;
    EXPECT_EQ(result.encoding, c.encoding) << c.source;
  }
}

// A single-byte text matches its other case in the letters of its encoding.
TEST(StringCaseTest, SearchAndComparisonIgnoreTheCaseOfEverySingleByteLetter) {
  // Positions count from 1, and 0 means no match. C9 and E9 are a pair of cases in Latin-1, but in
  // text of unspecified encoding they are just two different bytes, so the last row finds nothing.
  const struct {
    std::string text, find;
    TextEncodingCode encoding;
    int32_t position;
  } cases[] = {
      {"CAF\xC9", "\xE9", kEncodingLatin1, 4},
      {"\x8C" "UVRE", "\x9C", 0x0500, 1},
      {"CAF\x83", "\x8E", kEncodingMacRoman, 4},
      {"a\xC9", "\xE9", kEncodingUnspecified, 0},
  };
  for (const auto& c : cases) {
    Argument text(c.text, c.encoding);
    Argument find(c.find, c.encoding);
    EXPECT_EQ(StringInStr(1, text.s, find.s), c.position) << c.text;
  }
  Argument lower("caf\xE9", kEncodingLatin1);
  Argument upper("CAF\xC9", kEncodingLatin1);
  EXPECT_EQ(RuntimeStringCompare(lower.s, upper.s), 0);
  Argument separator("\xC9", kEncodingLatin1);
  Argument fields("a\xE9" "b\xC9" "c", kEncodingLatin1);
  // The separator C9 also matches E9, so the text splits at both bytes into "a", "b" and "c". A
  // split that respected case would count 2 fields.
  EXPECT_EQ(StringCountFields(fields.s, separator.s), 3);
}

TEST(StringCompareTest, StrCompBytesAndText) {
  struct Case {
    std::string a;
    TextEncodingCode encodingA;
    std::string b;
    TextEncodingCode encodingB;
    // Mode 0 compares the bytes as they are, and mode 1 first brings both texts to one encoding. E
    // acute as UTF-8 (C3 A9) and as Latin-1 (E9) is therefore equal in mode 1 but gives -1 in mode
    // 0, because C3 is below E9. Neither mode ignores case: "a" follows "A" in mode 1 too.
    int32_t mode, expected;
  } cases[] = {
      {"a", kEncodingASCII, "B", kEncodingASCII, 0, 1},
      {"a", kEncodingASCII, "B", kEncodingASCII, 1, 1},
      {"a", kEncodingASCII, "A", kEncodingASCII, 1, 1},
      {"abc", kEncodingASCII, "abd", kEncodingASCII, 0, -1},
      {"ab", kEncodingASCII, "abc", kEncodingASCII, 0, -1},
      {"\xFF", kEncodingLatin1, "a", kEncodingLatin1, 0, 1},  // unsigned
      {"abc", kEncodingASCII, "abc", kEncodingASCII, 0, 0},
      {"\xC3\xA9", kEncodingUTF8, "\xE9", kEncodingLatin1, 1, 0},  // one encoding first
      {"\xC3\xA9", kEncodingUTF8, "\xE9", kEncodingLatin1, 0, -1},
      {UTF16Bytes(u"ab"), kEncodingUTF16, "ab", kEncodingASCII, 1, 0},
      {"", kEncodingASCII, "a", kEncodingASCII, 0, -1},
      {"a", kEncodingASCII, "", kEncodingASCII, 1, 1},
      {"", kEncodingASCII, "", kEncodingASCII, 1, 0},
  };
  for (const Case& c : cases) {
    Argument a(c.a, c.encodingA);
    Argument b(c.b, c.encodingB);
    EXPECT_EQ(StringStrCompare(a.s, b.s, c.mode), c.expected) << c.a << " / " << c.b << " mode " << c.mode;
  }
}

// Here "a" comes before "B", whereas StringStrCompare puts it after, because case is ignored.
// Texts of different encodings are compared by their characters, and a text that begins another
// comes first.
TEST(StringCompareTest, OperatorsIgnoreCase) {
  struct Case {
    std::string a;
    TextEncodingCode encodingA;
    std::string b;
    TextEncodingCode encodingB;
    int32_t expected;
  } cases[] = {
      {"a", kEncodingASCII, "A", kEncodingASCII, 0},
      {"a", kEncodingASCII, "B", kEncodingASCII, -1},
      {"abc", kEncodingASCII, "AB", kEncodingASCII, 1},
      {"\xC3\xA9", kEncodingUTF8, "\xC3\x89", kEncodingUTF8, 0},
      {"\xC3\xA9", kEncodingUTF8, "\xC9", kEncodingLatin1, 0},
      {UTF16Bytes(u"abc"), kEncodingUTF16, "ABD", kEncodingASCII, -1},
      {"", kEncodingASCII, "a", kEncodingASCII, -1},
      {"", kEncodingASCII, "", kEncodingASCII, 0},
  };
  for (const Case& c : cases) {
    Argument a(c.a, c.encodingA);
    Argument b(c.b, c.encodingB);
    EXPECT_EQ(RuntimeStringCompare(a.s, b.s), c.expected) << c.a << " / " << c.b;
    // Swapping the operands must reverse the sign and leave 0 as it is. Sorting with this
    // comparison relies on that, also when the two encodings differ.
    EXPECT_EQ(RuntimeStringCompare(b.s, a.s), -c.expected) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace kq::test
