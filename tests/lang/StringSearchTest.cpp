/*
 * Checks searching in strings: one-based InStr positions, the byte form that respects case, and
 * the zero-based StringFindText beneath tables and random texts. The random tests compare each
 * start position with a plain scan, ScanUTF8 for UTF-8 and strncasecmp for single-byte text. The
 * last tests walk over all matches of a text as a program's loop would, and look for long runs
 * that nearly match.
 */
#include <gtest/gtest.h>

#include <strings.h>

#include <climits>
#include <vector>

#include "kernel/strings/Unicode.h"
#include "kernel/strings/UnicodeCaseMapper.h"
#include "lang/StringFunctions.h"
#include "lang/PlainTextScan.h"
#include "lang/StringTestSupport.h"

namespace kq::test {
namespace {

struct SearchCase {
  int32_t start;
  std::string source;
  TextEncodingCode sourceEncoding;
  std::string find;
  TextEncodingCode findEncoding;
  int32_t expected;
};

TEST(StringInStrTest, IgnoresCaseInEveryEncoding) {
  const TextEncodingCode ascii = kEncodingASCII;
  const TextEncodingCode utf8 = kEncodingUTF8;
  const TextEncodingCode utf16 = kEncodingUTF16;
  // A start below 1 acts as 1, and one beyond the text finds nothing. An empty find returns the
  // start unchanged, even -7, unless the source is empty, which gives 0. Find text in another
  // encoding is converted first: CF in Latin-1 is the capital of the UTF-8 letter C3 AF, and so is
  // found as character 3.
  const SearchCase cases[] = {
      {1, "Hello", ascii, "LL", ascii, 3},
      {4, "abc", ascii, "", ascii, 4},
      {-7, "abc", ascii, "", ascii, -7},
      {1, "", ascii, "a", ascii, 0},
      {1, "", ascii, "", ascii, 0},
      {0, "abcabc", ascii, "C", ascii, 3},
      {INT_MIN, "abcabc", ascii, "C", ascii, 3},
      {4, "abcabc", ascii, "c", ascii, 6},
      {7, "abcabc", ascii, "c", ascii, 0},
      {INT_MAX, "abcabc", ascii, "c", ascii, 0},
      {1, "ab", ascii, "abc", ascii, 0},
      {1, "x\xC3\x89\xC3\xA9", utf8, "\xC3\xA9", utf8, 2},  // positions count characters
      {3, "x\xC3\x89\xC3\xA9", utf8, "\xC3\x89", utf8, 3},
      {1, "a\xC3\xA9" "b\xE2\x82\xAC", utf8, "B\xE2\x82\xAC", utf8, 3},
      {1, "na\xC3\xAFve", utf8, "\xCF", kEncodingLatin1, 3},
      {1, UTF16Bytes(u"abcABC"), utf16, UTF16Bytes(u"CA"), utf16, 3},
      // Half a unit holds no character to look for.
      {1, UTF16Bytes(u"aob"), utf16, "o", utf16, 0},
      {2, UTF16Bytes(u"xyzY"), utf16, "Y", ascii, 2},
      {3, UTF16Bytes(u"xyzY"), utf16, "Y", ascii, 4},
      {1, "\xE9t\xC9", kEncodingLatin1, "\xC9", kEncodingLatin1, 1},  // one letter ignoring case, as in UTF-8
  };
  for (const SearchCase& c : cases) {
    Argument source(c.source, c.sourceEncoding);
    Argument find(c.find, c.findEncoding);
    EXPECT_EQ(StringInStr(c.start, source.s, find.s), c.expected) << c.start << " " << c.source << " " << c.find;
    // This entry point takes the source before the start but must give the same answer.
    EXPECT_EQ(StringExtendsInStr(source.s, c.start, find.s), c.expected);
  }
}

TEST(StringInStrTest, ByteFormComparesBytesExactly) {
  const TextEncodingCode ascii = kEncodingASCII;
  // The match begins at byte 101, after 100 others, so a start of 102 must miss it. "needlf"
  // differs only in its last byte, so it fails after five that match.
  const std::string haystack = std::string(100, 'x') + "needle";
  const SearchCase cases[] = {
      {1, "Hello", ascii, "LL", ascii, 0},
      {1, "Hello", ascii, "ll", ascii, 3},
      {0, "abc", ascii, "c", ascii, 3},
      {4, "abc", ascii, "c", ascii, 0},
      {2, "abc", ascii, "", ascii, 2},
      {1, "", ascii, "", ascii, 0},
      {1, "a\xC3\xA9", kEncodingUTF8, "\xC3\xA9", kEncodingUTF8, 2},
      {1, haystack, ascii, "needle", ascii, 101},
      {1, haystack, ascii, "needlf", ascii, 0},
      {102, haystack, ascii, "needle", ascii, 0},
  };
  for (const SearchCase& c : cases) {
    Argument source(c.source, c.sourceEncoding);
    Argument find(c.find, c.findEncoding);
    EXPECT_EQ(StringInStrB(c.start, source.s, find.s), c.expected) << c.start << " " << c.find;
    EXPECT_EQ(StringExtendsInStrB(source.s, c.start, find.s), c.expected);
  }
}

TEST(StringFindTextTest, ByteOffsetsForUTF8AndUnitsForUTF16) {
  Argument utf8("a\xC3\xA9" "b", kEncodingUTF8);
  Argument b("B", kEncodingASCII);
  EXPECT_EQ(StringFindText(0, utf8.s, b.s, false), 2);
  // The flag chooses the unit of both start and result: "b" follows two characters but three
  // bytes. A negative start acts as 0.
  EXPECT_EQ(StringFindText(0, utf8.s, b.s, true), 3);
  EXPECT_EQ(StringFindText(3, utf8.s, b.s, true), 3);
  EXPECT_EQ(StringFindText(4, utf8.s, b.s, true), -1);
  EXPECT_EQ(StringFindText(-5, utf8.s, b.s, true), 3);
  Argument utf16(UTF16Bytes(u"abab"), kEncodingUTF16);
  // UTF-16 text counts units even with the flag set: from unit 2 the next "b" is unit 3, which
  // would be byte 6.
  EXPECT_EQ(StringFindText(2, utf16.s, b.s, true), 3);
}

// Texts of up to maxPieces pieces searched for up to maxFindPieces, from
// every start in characters and in bytes, against ScanUTF8.
void ExpectUTF8SearchesMatchTheScan(const Pieces& from, uint32_t seed, int rounds, int maxPieces, int maxFindPieces) {
  for (int round = 0; round < rounds; ++round) {
    // Texts have 4 to maxPieces + 3 pieces. The seed is this function's own copy, so each caller
    // gets the same texts on every run.
    const std::string text = PieceText(from, &seed, 4 + round % maxPieces);
    const std::string find = PieceText(from, &seed, 1 + round % maxFindPieces);
    Argument source(text, kEncodingUTF8);
    Argument pattern(find, kEncodingUTF8);
    for (bool byteOffsets : {false, true}) {
      // Starts run to one past the byte length, so searches that begin beyond the text are covered
      // in both units.
      for (int32_t start = 0; start <= static_cast<int32_t>(text.size()) + 1; ++start) {
        // No search returns -2, so if just one of the two leaves its end unwritten, the values
        // differ.
        int32_t expectedEnd = -2;
        int32_t end = -2;
        const int32_t expected = ScanUTF8(text, find, start, byteOffsets, &expectedEnd);
        const int32_t position = byteOffsets ? StringFindTextSpan(start, source.s, pattern.s, &end)
                                             : StringFindText(start, source.s, pattern.s, false);
        ASSERT_EQ(position, expected) << round << " start " << start << " bytes " << byteOffsets;
        // The end has to be checked separately because a match can differ in length from the find
        // text. Without a match there is no end to compare.
        if (byteOffsets && expected >= 0) {
          ASSERT_EQ(end, expectedEnd) << round << " start " << start;
        }
      }
    }
  }
}

TEST(StringFindTextTest, UTF8SearchesFindWhatAPlainScanFinds) {
  ExpectUTF8SearchesMatchTheScan(kMixedPieces, 7, 400, 40, 4);
}

TEST(StringFindTextTest, UTF8SearchesPassingOverAsciiFindWhatAPlainScanFinds) {
  ExpectUTF8SearchesMatchTheScan(kDottedPieces, 11, 300, 30, 3);
}

TEST(StringFindTextTest, UTF8SearchesPassingOverTwoByteCharactersFindWhatAPlainScanFinds) {
  ExpectUTF8SearchesMatchTheScan(kTwoBytePieces, 13, 300, 30, 3);
}

TEST(StringFindTextTest, SingleByteSearchesFindWhatAPlainScanFinds) {
  uint32_t seed = 3;
  for (int round = 0; round < 300; ++round) {
    const std::string text = PieceText(kMixedPieces, &seed, 4 + round % 30);
    const std::string find = PieceText(kMixedPieces, &seed, 1 + round % 3);
    Argument source(text, kEncodingLatin1);
    Argument pattern(find, kEncodingLatin1);
    for (int32_t start = 0; start <= static_cast<int32_t>(text.size()); ++start) {
      int32_t expected = -1;
      for (size_t at = start; expected < 0 && at + find.size() <= text.size(); ++at) {
        // In the C locale strncasecmp folds ASCII letters only, and it stops at a NUL. Pieces that
        // held a NUL or both cases of an accented Latin-1 letter could make this scan and the
        // search disagree.
        if (strncasecmp(text.c_str() + at, find.c_str(), find.size()) == 0) expected = static_cast<int32_t>(at);
      }
      ASSERT_EQ(StringFindText(start, source.s, pattern.s, true), expected) << round << " start " << start;
    }
  }
}

// InStr loops over every match, each search starting after the last match,
// in every encoding; a second text in between changes nothing.
TEST(StringInStrTest, LoopsOverMatchesFindEveryMatchInEveryEncoding) {
  struct LoopCase {
    std::string source;
    TextEncodingCode encoding;
    std::string find;
    std::vector<int32_t> matches;
  };
  const LoopCase cases[] = {
      {"aAaAbaaab", kEncodingASCII, "AAB", {3, 7}},
      {"aAaAbaaab", kEncodingASCII, "aa", {1, 2, 3, 6, 7}},
      {"\xE9t\xE9T\xC9t", kEncodingLatin1, "\xE9t", {1, 3, 5}},
      {"\xC3\xA9" "a\xC3\x89" "A\xC3\xA9\xFF\xC3\xA9" "a", kEncodingUTF8, "\xC3\xA9" "a", {1, 3, 7}},
      {"xx\xC3\xA9\xA9xX", kEncodingUTF8, "X", {1, 2, 4, 5}},
      {UTF16Bytes(u"\u00e9a\u00c9A\u00e9A"), kEncodingUTF16, UTF16Bytes(u"\u00c9a"), {1, 3, 5}},
  };
  for (const LoopCase& c : cases) {
    Argument source(c.source, c.encoding);
    Argument find(c.find, c.encoding);
    Argument other("zzz", c.encoding);
    std::vector<int32_t> matches;
    // The next search starts one character after the beginning of the match, not after its end, so
    // overlapping matches count: "aa" in "aAaA" is found at 1, 2 and 3.
    for (int32_t at = StringInStr(1, source.s, find.s); at > 0; at = StringInStr(at + 1, source.s, find.s)) {
      matches.push_back(at);
      // Searching another text for the same find must not disturb the walk, whatever a search may
      // keep between calls. The second loop repeats the walk without it.
      StringInStr(1, other.s, find.s);
      // The longest expected list has 5 entries, so this only ends a loop that fails to advance.
      if (matches.size() > 10) break;
    }
    EXPECT_EQ(matches, c.matches) << c.source;
    matches.clear();
    for (int32_t at = StringInStr(1, source.s, find.s); at > 0; at = StringInStr(at + 1, source.s, find.s)) {
      matches.push_back(at);
      if (matches.size() > 10) break;
    }
    EXPECT_EQ(matches, c.matches) << c.source;
  }
}

TEST(StringInStrTest, ALongNearMissIsFoundOnlyWhereItEnds) {
  // The first "b" is character 3001, after 3000 letters, and the last follows only 50. Sixty
  // letters and a "b" therefore fit only at 2941, and each earlier start matches 60 letters before
  // it fails.
  const std::string text = std::string(3000, 'a') + "b" + std::string(50, 'A') + "B";
  Argument source(text, kEncodingUTF8);
  Argument find(std::string(60, 'A') + "b", kEncodingUTF8);
  EXPECT_EQ(StringInStr(1, source.s, find.s), 3001 - 60);
  Argument ascii(text, kEncodingASCII);
  Argument asciiFind(std::string(60, 'A') + "b", kEncodingASCII);
  EXPECT_EQ(StringInStr(1, ascii.s, asciiFind.s), 3001 - 60);
  // With 51 letters the second run is one short, so the match is again the one that ends at 3001.
  Argument later(std::string(51, 'a') + "b", kEncodingASCII);
  EXPECT_EQ(StringInStr(1, ascii.s, later.s), 3001 - 51);
}

}  // namespace
}  // namespace kq::test
