/*
 * Checks the replace functions in two ways: against tables of expected texts, and against a
 * deliberately simple model run on random texts. In the model, PlainReplace asks one of three
 * PlainFind functions for each next match, one function per way of comparing characters, and joins
 * the pieces between matches with the replacement. StringReplace and StringReplaceAll ignore case,
 * the forms ending in B compare bytes, and the cores write to a result handle given by address. A
 * result without bytes is expected to be nil throughout.
 */
#include "lang/Replace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "kernel/strings/Unicode.h"
#include "lang/PlainTextScan.h"
#include "lang/StringTestSupport.h"

namespace kq::test {
namespace {

// Find and replacement share findEncoding, which may differ from the source's. The result is
// expected to keep the source's encoding, so rows that force a change of encoding do not fit this
// type.
struct ReplaceCase {
  TULOstring (*replace)(TULOstring, TULOstring, TULOstring);
  std::string source;
  TextEncodingCode encoding;
  std::string find, replacement;
  TextEncodingCode findEncoding;
  std::string expected;  // empty: nil
};

TEST(StringReplaceTest, FirstOrEveryMatchWithOrWithoutCase) {
  const TextEncodingCode ascii = kEncodingASCII;
  const TextEncodingCode utf8 = kEncodingUTF8;
  const TextEncodingCode utf16 = kEncodingUTF16;
  // Matches do not overlap, and inserted text is not searched again: "aaaa" with "aa" to "a" gives
  // "aa" and not "a", and "." to "..." ends after one step. The byte form may match across
  // characters: removing A9 C3 from C3 A9 C3 A9 joins the outer bytes into one e acute.
  const ReplaceCase cases[] = {
      {StringReplaceAll, "aAa", ascii, "a", "b", ascii, "bbb"},
      {StringReplaceAllB, "aAa", ascii, "a", "b", ascii, "bAb"},
      {StringReplace, "aAa", ascii, "A", "b", ascii, "bAa"},
      {StringReplaceB, "aAa", ascii, "A", "b", ascii, "aba"},
      {StringReplaceAll, "aaaa", ascii, "aa", "a", ascii, "aa"},
      {StringReplaceAll, "abc", ascii, "abc", "", ascii, ""},
      {StringReplaceAll, "a.b.c", ascii, ".", "", ascii, "abc"},
      {StringReplaceAll, "a.b", ascii, ".", "...", ascii, "a...b"},
      {StringReplace, "abc", ascii, "x", "y", ascii, "abc"},
      {StringReplaceAll, "x\xC3\xA9y\xC3\x89", utf8, "\xC3\x89", "e", utf8, "xeye"},
      {StringReplaceAll, "r\xE9sum\xE9", kEncodingLatin1, "\xC3\xA9", "\xC3\xA8", utf8, "r\xE8sum\xE8"},
      {StringReplaceAll, UTF16Bytes(u"aXbx"), utf16, "x", "--", ascii, UTF16Bytes(u"a--b--")},
      {StringReplaceAllB, "\xC3\xA9\xC3\xA9", utf8, "\xA9\xC3", "", kEncodingUnspecified, "\xC3\xA9"},
      // Ignoring case compares characters, so a match can span fewer or more
      // bytes than the find text: an ill-formed byte reads as U+FFFD, whose
      // well-formed spelling takes three bytes, and matches it.
      {StringReplaceAll, "A", utf8, "\xC1\x81", "xyz", utf8, "A"},  // an overlong form is not "A"
      {StringReplaceAll, "\xC1\x81", utf8, "A", "xyz", utf8, "\xC1\x81"},
      {StringReplaceAll, "\xFF", utf8, "\xEF\xBF\xBD", "xyz", utf8, "xyz"},
      {StringReplaceAll, "\xFF" "a\xFE", utf8, "\xEF\xBF\xBD" "A", "", utf8, "\xFE"},
      {StringReplace, "x\xFFy\xFF", utf8, "\xEF\xBF\xBD", "", utf8, "xy\xFF"},
      {StringReplaceAll, "a\xEF\xBF\xBD" "b", utf8, "\xFF", "-", utf8, "a-b"},
      {StringReplaceAll, "a\xC0\xAF" "b\xFF", utf8, "\xFE", "-", utf8, "a--b-"},
  };
  for (const ReplaceCase& c : cases) {
    Argument source(c.source, c.encoding);
    Argument find(c.find, c.findEncoding);
    Argument replacement(c.replacement, c.findEncoding);
    const TextResult result = Take(c.replace(source.s, find.s, replacement.s));
    EXPECT_EQ(result.bytes, c.expected) << c.source << " / " << c.find;
    // Removing all of the text must give the nil handle, so a row with an empty expected text
    // checks for nil as well as for no bytes.
    EXPECT_EQ(result.nil, c.expected.empty()) << c.source << " / " << c.find;
    if (!result.nil) {
      EXPECT_EQ(result.encoding, c.encoding) << c.source << " / " << c.find;
    }
  }
}

// Expected texts as Python's str.replace gives them, in UTF-8 where the
// result had to leave the source's encoding.
TEST(StringReplaceTest, FindAndReplacementMeetTheSourceInOneEncodingThatHoldsAllThree) {
  const TextEncodingCode ascii = kEncodingASCII;
  const TextEncodingCode utf8 = kEncodingUTF8;
  const TextEncodingCode latin1 = kEncodingLatin1;
  const struct {
    TULOstring (*replace)(TULOstring, TULOstring, TULOstring);
    std::string source;
    TextEncodingCode encoding;
    std::string find;
    TextEncodingCode findEncoding;
    std::string replacement;
    TextEncodingCode replacementEncoding;
    std::string expected;
    // This can differ from the source's encoding. ASCII and Latin-1 cannot hold the euro sign, so
    // the result becomes UTF-8 and the source's own E9 turns into C3 A9 with it. UTF-16 holds all
    // the texts of its row and is kept.
    TextEncodingCode expectedEncoding;
  } cases[] = {
      {StringReplaceAll, "Dear %name%,", ascii, "%name%", ascii, "Jos\xC3\xA9", utf8, "Dear Jos\xC3\xA9,", utf8},
      {StringReplace, "Total: 5 EUR", ascii, "EUR", ascii, "\xE2\x82\xAC", utf8, "Total: 5 \xE2\x82\xAC", utf8},
      // A find that the source cannot hold matches nothing, not its "?".
      {StringReplaceAll, "Really? Yes?", ascii, "\xC3\xA9", utf8, "!", ascii, "Really? Yes?", ascii},
      {StringReplace, "Really?", latin1, "\xE2\x82\xAC", utf8, "!", ascii, "Really?", latin1},
      // The source's own encoding when it holds all three.
      {StringReplaceAll, "caf\xE9 au lait", latin1, "\xC3\xA9", utf8, "e", ascii, "cafe au lait", latin1},
      {StringReplaceAll, "caf\xE9 5 EUR", latin1, "EUR", ascii, "\xE2\x82\xAC", utf8,
       "caf\xC3\xA9 5 \xE2\x82\xAC", utf8},
      {StringReplaceAll, UTF16Bytes(u"5 EUR"), kEncodingUTF16, "EUR", ascii, "\xE2\x82\xAC", utf8,
       UTF16Bytes(u"5 \u20AC"), kEncodingUTF16},
  };
  for (const auto& c : cases) {
    Argument source(c.source, c.encoding);
    Argument find(c.find, c.findEncoding);
    Argument replacement(c.replacement, c.replacementEncoding);
    const TextResult result = Take(c.replace(source.s, find.s, replacement.s));
    EXPECT_EQ(result.bytes, c.expected) << c.source << " / " << c.find;
    EXPECT_EQ(result.encoding, c.expectedEncoding) << c.source << " / " << c.find;
  }
}

TEST(StringReplaceTest, NothingToFindGivesTheSourceItself) {
  Argument source("abc", kEncodingASCII);
  Argument find("z", kEncodingASCII);
  for (auto replace : {StringReplace, StringReplaceAll, StringReplaceB, StringReplaceAllB}) {
    // The cast gives both list elements one type, without which the list's type could not be
    // deduced. A nil find and a find that does not occur must behave alike.
    for (TULOstring what : {static_cast<TULOstring>(nullptr), find.s}) {
      TULOstring result = replace(source.s, what, nullptr);
      EXPECT_EQ(result, source.s);
      // The result is the source's handle with one more reference, so it is released here although
      // no new text was made.
      StringRelease(result);
    }
    EXPECT_EQ(replace(nullptr, find.s, find.s), nullptr);
  }
}

TEST(StringReplaceTest, CoresReplaceTheResultHandle) {
  Argument source("a\r\nb\r\n", kEncodingASCII);
  Argument find("\r\n", kEncodingASCII);
  Argument replacement("\n", kEncodingASCII);
  // The handle starts out holding a string, so the first call has to replace an old value and not
  // just fill an empty handle.
  TULOstring result = MakeString("old");
  StringReplaceAllBinary(&result, &source.s, &find.s, &replacement.s);
  EXPECT_EQ(BytesOf(result), "a\nb\n");
  StringReplaceFirstCore(&result, &source.s, &find.s, &replacement.s);
  EXPECT_EQ(BytesOf(result), "a\nb\r\n");
  // Result and source are the same handle here, so the source must be read before the old value is
  // let go. Find and replacement are swapped as well: each "\n" of "a\nb\r\n" becomes "\r\n", and
  // the "\r" already there stays, which gives "\r\r\n" at the end.
  StringReplaceAllCore(&result, &result, &replacement.s, &find.s);
  EXPECT_EQ(Take(result).bytes, "a\r\nb\r\r\n");
}

// Where the first match at or after the byte offset start begins, plain
// scans comparing each position in turn; -1 when none. Latin-1 text ignores
// the case of the letters whose capitals it holds, UTF-16 text compares units.
using PlainFind = int32_t (*)(const std::string& text, const std::string& find, int32_t start, int32_t* end);

// Fixes the byte offset form of ScanUTF8, so that it fits PlainFind and its results can index the
// text directly.
int32_t PlainFindUTF8(const std::string& text, const std::string& find, int32_t start, int32_t* end) {
  return ScanUTF8(text, find, start, true, end);
}

int32_t PlainFindLatin1(const std::string& text, const std::string& find, int32_t start, int32_t* end) {
  // Each byte is its own code point; a capital beyond Latin-1 is not taken.
  auto upper = [](char c) {
    // Without the cast, a byte such as E9 would turn negative where char is signed and become a
    // huge code point.
    const uint32_t character = static_cast<uint8_t>(c);
    const uint32_t capital = UnicodeToUpper(character);
    // For example, FF has the capital U+0178, which is 376 and does not fit, so the byte stands
    // for itself.
    return capital < 256 ? capital : character;
  };
  // The bound is written as a sum because text.size() - find.size() is unsigned and would wrap to
  // a huge number when the find text is the longer one.
  for (size_t at = start; at + find.size() <= text.size(); ++at) {
    size_t k = 0;
    while (k < find.size() && upper(text[at + k]) == upper(find[k])) ++k;
    if (k == find.size()) {
      *end = static_cast<int32_t>(at + find.size());
      return static_cast<int32_t>(at);
    }
  }
  return -1;
}

int32_t PlainFindUnits(const std::string& text, const std::string& find, int32_t start, int32_t* end) {
  auto unit = [](const std::string& bytes, size_t i) {
    // Joins two bytes, low byte first, into one unit. Surrogates are mapped one by one and not as
    // pairs.
    return UnicodeToUpper(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  };
  const size_t units = text.size() / 2;
  const size_t findUnits = find.size() / 2;
  // Offsets go in and out in bytes, while the scan steps in units. A start comes from the end of
  // an earlier match or is 0, so it is even and halving it loses nothing.
  for (size_t at = start / 2; at + findUnits <= units; ++at) {
    size_t k = 0;
    while (k < findUnits && unit(text, at + k) == unit(find, k)) ++k;
    if (k == findUnits) {
      *end = static_cast<int32_t>(2 * (at + findUnits));
      return static_cast<int32_t>(2 * at);
    }
  }
  return -1;
}

// The find text must not be empty: its match would end where it began, and with all set the loop
// would never move on.
std::string PlainReplace(const std::string& text, const std::string& find, const std::string& replacement, bool all,
                         PlainFind plainFind) {
  std::string out;
  int32_t copied = 0;
  int32_t end = 0;
  // The next search begins where the last match ended, not one byte after its start. For "aaaa"
  // and "aa" the matches are at 0 and 2, and the one at 1 is passed over.
  for (int32_t at = plainFind(text, find, 0, &end); at >= 0; at = plainFind(text, find, copied, &end)) {
    out.append(text, copied, at - copied).append(replacement);
    copied = end;
    if (!all) break;
  }
  return out.append(text, copied, std::string::npos);
}

std::string UTF16PieceText(uint32_t* seed, int pieces) {
  static const std::u16string kUnitPieces[] = {u"a", u"A", u"ab", u"\u00e9", u"\u00c9", u"\u00b5", u"\u039c",
                                                u"\u03bc", u"\xd800", std::u16string(1, u'\0')};
  std::u16string text;
  for (int i = 0; i < pieces; ++i) {
    *seed = *seed * 1103515245u + 12345u;
    // The upper bits choose the piece, since the low bits of such a generator repeat after short
    // periods.
    text += kUnitPieces[(*seed >> 16) % std::size(kUnitPieces)];
  }
  return UTF16Bytes(text);
}

// Random texts whose matches overlap, restart, cross ill-formed characters
// and NUL bytes and differ in byte length from the find text, replaced with
// texts shorter and longer than the find, against the plain scans.
TEST(StringReplaceTest, ReplaceAndReplaceAllDoWhatAPlainScanDoes) {
  // "#" stands for a NUL byte, which cannot end a piece's C text.
  const Pieces kLatin1Pieces = {"a", "A", "ab", "aB", "\xE9", "\xC9", "#", "b#", "Z"};
  // Lengths of 0, 1, 3 and 20 bytes make results that shrink as well as results that outgrow the
  // source.
  const std::string kReplacements[] = {"", "-", "xyz", "0123456789abcdefghij"};
  struct Kind {
    TextEncodingCode encoding;
    PlainFind plainFind;
    const Pieces* pieces;  // none: UTF-16
  };
  const Kind kinds[] = {{kEncodingUTF8, PlainFindUTF8, &kMixedPieces},
                        {kEncodingUTF8, PlainFindUTF8, &kTwoBytePieces},
                        {kEncodingLatin1, PlainFindLatin1, &kLatin1Pieces},
                        {kEncodingUTF16, PlainFindUnits, nullptr}};
  // A fixed seed makes a failing round repeatable. It runs on through all kinds, so adding a kind
  // or a round changes the texts of those after it.
  uint32_t seed = 17;
  for (const Kind& kind : kinds) {
    for (int round = 0; round < 300; ++round) {
      auto piecesOf = [&](int n) {
        std::string text = kind.pieces ? PieceText(*kind.pieces, &seed, n) : UTF16PieceText(&seed, n);
        if (kind.encoding == kEncodingLatin1) std::replace(text.begin(), text.end(), '#', '\0');
        return text;
      };
      const std::string text = piecesOf(1 + round % 40);
      const std::string find = piecesOf(1 + round % 3);
      // The find length cycles through 3 values and the replacement through 4, so all 12 pairs
      // occur.
      const std::string& replacement = kReplacements[round % std::size(kReplacements)];
      Argument source(text, kind.encoding);
      Argument pattern(find, kind.encoding);
      Argument with(replacement, kind.encoding);
      for (bool all : {false, true}) {
        const std::string expected = PlainReplace(text, find, replacement, all, kind.plainFind);
        const TextResult result = Take((all ? StringReplaceAll : StringReplace)(source.s, pattern.s, with.s));
        // ASSERT ends the test at the first mismatch, as later rounds would mostly repeat it.
        ASSERT_EQ(result.bytes, expected) << kind.encoding << " round " << round << " all " << all;
        ASSERT_EQ(result.nil, expected.empty()) << kind.encoding << " round " << round;
      }
    }
  }
}

// Every byte a match, so that the result grows many times over as it is
// written, and its end is a match too.
TEST(StringReplaceTest, ResultsGrowingFarBeyondTheSourceAreWhole) {
  const std::string text(5000, 'a');
  for (TextEncodingCode encoding : {kEncodingASCII, kEncodingUTF8}) {
    Argument source(text, encoding);
    Argument find("A", encoding);
    // With 40 bytes for each of 5000 matches, the result grows from 5000 to 200000 bytes.
    for (const std::string& replacement : {std::string("bb"), std::string(40, 'c')}) {
      Argument with(replacement, encoding);
      std::string expected;
      for (size_t i = 0; i < text.size(); ++i) expected += replacement;
      const TextResult result = Take(StringReplaceAll(source.s, find.s, with.s));
      EXPECT_EQ(result.bytes, expected);
      EXPECT_EQ(result.encoding, encoding);
    }
    Argument three("AAA", encoding);
    Argument x("x", encoding);
    // 5000 is 3 times 1666 plus 2, so two letters too few for a match must be copied at the end.
    EXPECT_EQ(Take(StringReplaceAll(source.s, three.s, x.s)).bytes, std::string(1666, 'x') + "aa");
  }
}

}  // namespace
}  // namespace kq::test
