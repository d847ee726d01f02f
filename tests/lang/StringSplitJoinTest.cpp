/*
 * Runs the string split and join functions over tables of byte strings, encodings and expected
 * pieces. Split rows build a source and a delimiter, call the function and hand the resulting
 * array to a checker that compares it piece by piece and then gives it back. Join rows go the
 * other way, from pieces to an array to one string. Arguments check their reference count when
 * they go out of scope, so results have to be released before the end of each loop pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lang/ArrayTestSupport.h"
#include "lang/Join.h"
#include "lang/Split.h"
#include "lang/StringTestSupport.h"

namespace kq::test {
namespace {

struct Piece {
  std::string bytes;  // empty: nil
  TextEncodingCode encoding;
};

class StringSplitJoinTest : public ArrayFixture {
 protected:
  // Makes a one-dimensional array whose upper bound is the piece count less one, so no pieces give
  // bound -1, an empty array. The caller owns the result.
  static Array* ArrayOf(const std::vector<Piece>& pieces) {
    Array* array = CreateArray(1, kArrayString, static_cast<int32_t>(pieces.size()) - 1);
    for (size_t i = 0; i < pieces.size(); ++i) {
      OwnedString element(MakeString(pieces[i].bytes, pieces[i].encoding));
      SetElement(array, element.s, i);
    }
    return array;
  }

  // Takes over the caller's reference to the array and unlocks it after the last piece, so a split
  // result can be passed straight in. A failed ASSERT leaves only this helper; the caller's loop
  // goes on with its next row.
  static void ExpectPieces(Array* array, const std::vector<Piece>& expected, const std::string& what) {
    ASSERT_NE(array, nullptr) << what;
    ASSERT_EQ(UBoundOf(array, 1), static_cast<int32_t>(expected.size()) - 1) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
      const TextResult piece = Take(GetElement<TULOstring>(array, i));
      EXPECT_EQ(piece.bytes, expected[i].bytes) << what << " element " << i;
      // An empty piece must come back as nil, not as a string of length zero.
      EXPECT_EQ(piece.nil, expected[i].bytes.empty()) << what << " element " << i;
      // Nil has no encoding to compare, so the encodings written beside empty pieces in the tables
      // are not checked.
      if (!piece.nil) {
        EXPECT_EQ(piece.encoding, expected[i].encoding) << what << " element " << i;
      }
    }
    RuntimeUnlockArray(array);
  }
};

struct SplitCase {
  std::string source;
  TextEncodingCode sourceEncoding;
  std::string delimiter;
  TextEncodingCode delimiterEncoding;
  std::vector<Piece> pieces;
};

// A delimiter at either end yields an empty piece there, yet an empty source yields no pieces at
// all. An empty delimiter cuts between characters, not bytes: the six UTF-8 bytes 61 C3 A9 E2 82
// AC give three pieces. Case folding reaches beyond ASCII, so a small e acute also cuts at the
// capital one, and pieces keep the source's encoding even when the delimiter has another.
TEST_F(StringSplitJoinTest, SplitIgnoresCaseAndKeepsEmptyPieces) {
  const TextEncodingCode ascii = kEncodingASCII;
  const TextEncodingCode utf8 = kEncodingUTF8;
  const TextEncodingCode utf16 = kEncodingUTF16;
  const SplitCase cases[] = {
      {"a,b,", ascii, ",", ascii, {{"a", ascii}, {"b", ascii}, {"", ascii}}},
      {",a", ascii, ",", ascii, {{"", ascii}, {"a", ascii}}},
      {"a,,b", ascii, ",", ascii, {{"a", ascii}, {"", ascii}, {"b", ascii}}},
      {"a--b--", ascii, "--", ascii, {{"a", ascii}, {"b", ascii}, {"", ascii}}},
      {"ab", ascii, "abc", ascii, {{"ab", ascii}}},
      {"aXbxc", ascii, "X", ascii, {{"a", ascii}, {"b", ascii}, {"c", ascii}}},
      {"", ascii, ",", ascii, {}},
      {"a\xC3\xA9\xE2\x82\xAC", utf8, "", ascii, {{"a", utf8}, {"\xC3\xA9", utf8}, {"\xE2\x82\xAC", utf8}}},
      {UTF16Bytes(u"ab"), utf16, "", ascii, {{UTF16Bytes(u"a"), utf16}, {UTF16Bytes(u"b"), utf16}}},
      {"\xE9x", kEncodingLatin1, "", ascii, {{"\xE9", kEncodingLatin1}, {"x", kEncodingLatin1}}},
      {UTF16Bytes(u"aXbxc"), utf16, "x", ascii,
       {{UTF16Bytes(u"a"), utf16}, {UTF16Bytes(u"b"), utf16}, {UTF16Bytes(u"c"), utf16}}},
      {"\xC3\xA9 \xC3\x89", utf8, "\xC3\xA9", utf8, {{"", utf8}, {" ", utf8}, {"", utf8}}},
  };
  for (const SplitCase& c : cases) {
    Argument source(c.source, c.sourceEncoding);
    Argument delimiter(c.delimiter, c.delimiterEncoding);
    ExpectPieces(StringSplit(source.s, delimiter.s), c.pieces, c.source + " / " + c.delimiter);
  }
}

// Pieces start where each match ends, which ignoring case need not be the
// delimiter's byte length further on.
TEST_F(StringSplitJoinTest, SplitCutsAtTheMatchedBytes) {
  // In the first row the delimiter is four bytes but matches only two, FF and B, at offset 1. The
  // next piece therefore starts at 3; adding the delimiter's own length would give 5, past the end
  // of the four-byte source. In the last row C1 81 is an overlong spelling of A, but the lone C1
  // must match just its own byte, leaving both A and 81.
  const TextEncodingCode utf8 = kEncodingUTF8;
  const SplitCase cases[] = {
      {"a\xFF" "Bc", utf8, "\xEF\xBF\xBD" "b", utf8, {{"a", utf8}, {"c", utf8}}},
      {"a\xEF\xBF\xBD" "Bc", utf8, "\xFF" "b", utf8, {{"a", utf8}, {"c", utf8}}},
      {"A\xC1\x81", utf8, "\xC1", utf8, {{"A", utf8}, {"\x81", utf8}}},
  };
  for (const SplitCase& c : cases) {
    Argument source(c.source, c.sourceEncoding);
    Argument delimiter(c.delimiter, c.delimiterEncoding);
    ExpectPieces(StringSplit(source.s, delimiter.s), c.pieces, c.source + " / " + c.delimiter);
  }
}

// As Python's "a?b".split("\u00e9"): a delimiter the source cannot hold
// leaves it whole.
TEST_F(StringSplitJoinTest, ADelimiterTheSourceCannotHoldLeavesItWhole) {
  const SplitCase cases[] = {
      {"a?b", kEncodingASCII, "\xC3\xA9", kEncodingUTF8, {{"a?b", kEncodingASCII}}},
      {"a?b?", kEncodingLatin1, "\xE2\x82\xAC", kEncodingUTF8, {{"a?b?", kEncodingLatin1}}},
      {"x\xE9y", kEncodingLatin1, "\xC3\xA9", kEncodingUTF8, {{"x", kEncodingLatin1}, {"y", kEncodingLatin1}}},
  };
  for (const SplitCase& c : cases) {
    Argument source(c.source, c.sourceEncoding);
    Argument delimiter(c.delimiter, c.delimiterEncoding);
    ExpectPieces(StringSplit(source.s, delimiter.s), c.pieces, c.source + " / " + c.delimiter);
  }
}

// Here X does not match x, so "aXbxc" gives two pieces instead of three. An empty delimiter cuts
// after each byte, and the halves of a two-byte character still carry the UTF-8 encoding although
// neither is valid alone.
TEST_F(StringSplitJoinTest, SplitBComparesBytesAndSplitsIntoBytes) {
  const TextEncodingCode ascii = kEncodingASCII;
  const TextEncodingCode utf8 = kEncodingUTF8;
  const SplitCase cases[] = {
      {"aXbxc", ascii, "X", ascii, {{"a", ascii}, {"bxc", ascii}}},
      {"\xC3\xA9", utf8, "", ascii, {{"\xC3", utf8}, {"\xA9", utf8}}},
      {"a,b,", ascii, ",", ascii, {{"a", ascii}, {"b", ascii}, {"", ascii}}},
      {"", ascii, "", ascii, {}},
  };
  for (const SplitCase& c : cases) {
    Argument source(c.source, c.sourceEncoding);
    Argument delimiter(c.delimiter, c.delimiterEncoding);
    ExpectPieces(StringSplitB(source.s, delimiter.s), c.pieces, c.source + " / " + c.delimiter);
  }
}

// The entry already in the list must stay first, with the new pieces after it. The list holds
// plain pointers, and Take releases the reference behind each one.
TEST_F(StringSplitJoinTest, SplitToListAppendsToTheCallersList) {
  Argument source("x y", kEncodingASCII);
  Argument delimiter(" ", kEncodingASCII);
  SimpleVector<TULOstring> pieces;
  pieces.Append(MakeString("kept"));
  StringSplitToList(source.s, delimiter.s, &pieces);
  ASSERT_EQ(pieces.Count(), 3u);
  EXPECT_EQ(Take(pieces[0]).bytes, "kept");
  EXPECT_EQ(Take(pieces[1]).bytes, "x");
  EXPECT_EQ(Take(pieces[2]).bytes, "y");
}

struct JoinCase {
  std::vector<Piece> elements;
  std::string delimiter;
  TextEncodingCode delimiterEncoding;
  std::string joined;  // empty: nil
  TextEncodingCode encoding;
};

// ASCII gives way to the richer encoding, whether that comes from an element or from the
// delimiter, and Latin-1 E9 is rewritten as C3 A9 when it meets UTF-8. Nil elements add no text
// but keep their delimiters, as in "a,,c"; when nothing at all is produced the result is nil.
TEST_F(StringSplitJoinTest, JoinBringsEverythingToOneEncoding) {
  const TextEncodingCode ascii = kEncodingASCII;
  const TextEncodingCode utf8 = kEncodingUTF8;
  const JoinCase cases[] = {
      {{{"a", ascii}, {"", ascii}, {"c", ascii}}, ",", ascii, "a,,c", ascii},
      {{{"a", ascii}, {"b", ascii}}, "", ascii, "ab", ascii},
      {{{"a", ascii}, {"\xC3\xA9", utf8}}, ",", ascii, "a,\xC3\xA9", utf8},
      {{{"a", ascii}, {"b", ascii}}, "\xC2\xB7", utf8, "a\xC2\xB7" "b", utf8},
      {{{"\xE9", kEncodingLatin1}, {"\xC3\xA9", utf8}}, "-", ascii, "\xC3\xA9-\xC3\xA9", utf8},
      {{{UTF16Bytes(u"a"), kEncodingUTF16}, {"b", ascii}}, ",", ascii, UTF16Bytes(u"a,b"), kEncodingUTF16},
      {{{"", ascii}, {"", ascii}}, "", ascii, "", ascii},
      {{}, ",", ascii, "", ascii},
  };
  for (const JoinCase& c : cases) {
    OwnedArray array(ArrayOf(c.elements));
    Argument delimiter(c.delimiter, c.delimiterEncoding);
    const TextResult joined = Take(StringJoin(array.a, delimiter.s));
    EXPECT_EQ(joined.bytes, c.joined) << c.joined;
    EXPECT_EQ(joined.nil, c.joined.empty()) << c.joined;
    if (!joined.nil) {
      EXPECT_EQ(joined.encoding, c.encoding) << c.joined;
    }
  }
}

// Compares pointers: a single element is handed back itself, not a copy, and the nil delimiter
// does not matter. The two releases are both needed, since reading the element and joining each
// give a reference of their own.
TEST_F(StringSplitJoinTest, JoinOfOneElementIsTheElementAndOfNilIsNil) {
  OwnedArray array(ArrayOf({{"x", kEncodingASCII}}));
  TULOstring element = GetElement<TULOstring>(array.a, 0);
  TULOstring joined = StringJoin(array.a, nullptr);
  EXPECT_EQ(joined, element);
  StringRelease(joined);
  StringRelease(element);
  EXPECT_EQ(StringJoin(nullptr, nullptr), nullptr);
}

// Cutting at the two-byte delimiter gives "one", "two," and "three,": a comma without a space
// after it stays in its piece, which is what lets the join restore the source exactly.
TEST_F(StringSplitJoinTest, SplitThenJoinGivesTheSourceBack) {
  Argument source("one, two,, three,", kEncodingASCII);
  Argument delimiter(", ", kEncodingASCII);
  Array* pieces = StringSplit(source.s, delimiter.s);
  EXPECT_EQ(Take(StringJoin(pieces, delimiter.s)).bytes, "one, two,, three,");
  RuntimeUnlockArray(pieces);
}

}  // namespace
}  // namespace kq::test
