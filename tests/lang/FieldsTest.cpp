#include "lang/Fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/PlainTextScan.h"
#include "lang/StringTestSupport.h"

namespace kq::test {
namespace {

struct FieldCase {
  std::string source;
  TextEncodingCode sourceEncoding;
  std::string separator;
  TextEncodingCode separatorEncoding;
  int32_t n;
  std::string field;  // empty: nil
};

void ExpectFields(TULOstring (*nthField)(TULOstring, TULOstring, int32_t), const std::vector<FieldCase>& cases) {
  for (const FieldCase& c : cases) {
    Argument source(c.source, c.sourceEncoding);
    Argument separator(c.separator, c.separatorEncoding);
    const TextResult field = Take(nthField(source.s, separator.s, c.n));
    EXPECT_EQ(field.bytes, c.field) << c.source << " / " << c.separator << " / " << c.n;
    EXPECT_EQ(field.nil, c.field.empty()) << c.source << " / " << c.separator << " / " << c.n;
    if (!field.nil) {
      EXPECT_EQ(field.encoding, c.sourceEncoding) << c.source;
    }
  }
}

TEST(FieldsTest, NthFieldIgnoresCaseAndConvertsTheSeparator) {
  const TextEncodingCode ascii = kEncodingASCII;
  const TextEncodingCode utf8 = kEncodingUTF8;
  const TextEncodingCode utf16 = kEncodingUTF16;
  ExpectFields(StringNthField, {
      {"a,b,,c", ascii, ",", ascii, 1, "a"},
      {"a,b,,c", ascii, ",", ascii, 3, ""},
      {"a,b,,c", ascii, ",", ascii, 4, "c"},
      {"a,b,,c", ascii, ",", ascii, 5, ""},
      {"a,b,,c", ascii, ",", ascii, 0, ""},
      {"a,b,", ascii, ",", ascii, 3, ""},
      {"abc", ascii, ",", ascii, 1, "abc"},
      {"abc", ascii, "", ascii, 1, ""},
      {"", ascii, ",", ascii, 1, ""},
      {"aaa", ascii, "aa", ascii, 2, "a"},
      {"ABxCD", ascii, "X", ascii, 1, "AB"},
      {"ABxCD", ascii, "X", ascii, 2, "CD"},
      {"\xC3\xA9x\xC3\x89y\xC3\xA9", utf8, "\xC3\x89", utf8, 2, "x"},
      {"\xC3\xA9x\xC3\x89y\xC3\xA9", utf8, "\xC3\x89", utf8, 3, "y"},
      {"\xC3\xA9x\xC3\x89y", utf8, "Y", ascii, 1, "\xC3\xA9x\xC3\x89"},
      {"r\xE9sum\xE9", kEncodingLatin1, "\xC3\xA9", utf8, 2, "sum"},
      {UTF16Bytes(u"aXbxc"), utf16, "x", ascii, 2, UTF16Bytes(u"b")},
      {UTF16Bytes(u"aXbxc"), utf16, "x", ascii, 3, UTF16Bytes(u"c")},
      // The bytes 41 00 of "A" lie across the two units: no match.
      {UTF16Bytes(u"\u4100\u4200"), utf16, UTF16Bytes(u"A"), utf16, 1, UTF16Bytes(u"\u4100\u4200")},
      {UTF16Bytes(u"\u4100\u4200"), utf16, UTF16Bytes(u"A"), utf16, 2, ""},
      // Half a unit is no character: it is found nowhere.
      {UTF16Bytes(u"aob"), utf16, "o", utf16, 1, UTF16Bytes(u"aob")},
      {UTF16Bytes(u"aob"), utf16, "o", utf16, 2, ""},
      // A separator found ignoring case may span fewer or more bytes than
      // itself: an ill-formed byte reads as U+FFFD, whose well-formed
      // spelling takes three.
      {"xa\xFFy", utf8, "A\xEF\xBF\xBD", utf8, 2, "y"},
      {"1\xEF\xBF\xBDz2", utf8, "\xFFZ", utf8, 2, "2"},
      {"1\xEF\xBF\xBDz2\xFEZ3", utf8, "\xFFZ", utf8, 3, "3"},
      {"A\xC1\x81" "b", utf8, "a", utf8, 2, "\xC1\x81" "b"},
  });
}

// Field n found with nothing remembered from an earlier call.
TextResult FreshField(TULOstring (*nthField)(TULOstring, TULOstring, int32_t), TULOstring source,
                      TULOstring separator, int32_t n) {
  ForgetLastSearches();
  return Take(nthField(source, separator, n));
}

// A loop over the fields, forwards, backwards and jumping, gives what a
// search from the start gives, in every encoding and for both forms.
TEST(FieldsTest, FieldsInAnyOrderMatchASearchFromTheStart) {
  struct Source {
    std::string bytes;
    TextEncodingCode encoding;
    std::string separator;
    TextEncodingCode separatorEncoding;
  };
  const Source sources[] = {
      {"a,bb,,ccc,d,", kEncodingASCII, ",", kEncodingASCII},
      {"r\xE9sum\xE9Xs\xE9xx\xC9", kEncodingLatin1, "x", kEncodingASCII},
      {"\xC3\xA9x\xC3\x89y\xC3\xA9\xC3\x89\xC3\x89z", kEncodingUTF8, "\xC3\x89", kEncodingUTF8},
      {"xa\xFFy\xEF\xBF\xBDz", kEncodingUTF8, "\xFF", kEncodingUTF8},
      {UTF16Bytes(u"aXbxcXXd\u00e9"), kEncodingUTF16, "x", kEncodingASCII},
      {"one--two---three", kEncodingASCII, "--", kEncodingASCII},
  };
  const int32_t order[] = {1, 2, 3, 4, 5, 6, 7, 8, 8, 7, 3, 1, 5, 2, 2, 6, 4};
  for (const Source& c : sources) {
    for (auto nthField : {StringNthField, StringNthFieldB}) {
      Argument source(c.bytes, c.encoding);
      Argument separator(c.separator, c.separatorEncoding);
      for (int32_t n : order) {
        const TextResult expected = FreshField(nthField, source.s, separator.s, n);
        ForgetLastSearches();
        for (int32_t before : {1, n - 1, n}) {
          if (before < 1) continue;
          StringRelease(nthField(source.s, separator.s, before));
          const TextResult field = Take(nthField(source.s, separator.s, n));
          EXPECT_EQ(field.bytes, expected.bytes) << c.bytes << " / " << before << " then " << n;
          EXPECT_EQ(field.nil, expected.nil) << c.bytes << " / " << before << " then " << n;
        }
      }
    }
  }
}

// A source written to in place after a search is a new text, not the remembered one.
TEST(FieldsTest, ASourceChangedAfterASearchIsSearchedAgain) {
  OwnedString source(MakeString("a,b,c"));
  OwnedString comma(MakeString(","));
  EXPECT_EQ(Take(StringNthField(source.s, comma.s, 2)).bytes, "b");
  *StringMutableCharAt(&source.s, 2) = 'X';
  EXPECT_EQ(Take(StringNthField(source.s, comma.s, 2)).bytes, "X");
  *StringMutableCharAt(&source.s, 1) = ';';
  EXPECT_EQ(Take(StringNthField(source.s, comma.s, 2)).bytes, "c");
  ForgetLastSearches();
}

TEST(FieldsTest, NthFieldBComparesBytesExactly) {
  const TextEncodingCode ascii = kEncodingASCII;
  ExpectFields(StringNthFieldB, {
      {"ABxCD", ascii, "X", ascii, 1, "ABxCD"},
      {"ABxCD", ascii, "X", ascii, 2, ""},
      {"ABxCD", ascii, "x", ascii, 2, "CD"},
      {"a,b,,c", ascii, ",", ascii, 4, "c"},
      {"a\xC3\xA9" "b", kEncodingUTF8, "\xC3\xA9", kEncodingLatin1, 2, "b"},
      {"", ascii, ",", ascii, 1, ""},
      {"abc", ascii, "", ascii, 1, ""},
  });
}

TEST(FieldsTest, CountFields) {
  const struct {
    std::string source;
    TextEncodingCode encoding;
    std::string separator;
    int32_t text, bytes;
  } cases[] = {
      {"a,b,,c", kEncodingASCII, ",", 4, 4},
      {"a,b,", kEncodingASCII, ",", 3, 3},
      {"", kEncodingASCII, ",", 0, 0},
      {"", kEncodingASCII, "", 0, 0},
      {"abc", kEncodingASCII, "", 1, 1},
      {"abc", kEncodingASCII, ",", 1, 1},
      {"aaaa", kEncodingASCII, "aa", 3, 3},
      {"ABxCD", kEncodingASCII, "X", 2, 1},
      {"\xC3\xA9x\xC3\x89", kEncodingUTF8, "\xC3\x89", 3, 2},
      {UTF16Bytes(u"aXbxc"), kEncodingUTF16, "x", 3, 2},
      // Matches found ignoring case keep their own byte length.
      {"a\xFFxb\xFFxc", kEncodingUTF8, "\xEF\xBF\xBDX", 3, 1},
      {"a\xEF\xBF\xBDxb", kEncodingUTF8, "\xFFX", 2, 1},
      {"A", kEncodingUTF8, "\xC1\x81", 1, 1},
  };
  for (const auto& c : cases) {
    Argument source(c.source, c.encoding);
    Argument separator(c.separator, c.encoding == kEncodingUTF8 ? kEncodingUTF8 : kEncodingASCII);
    EXPECT_EQ(StringCountFields(source.s, separator.s), c.text) << c.source << " / " << c.separator;
    EXPECT_EQ(StringCountFieldsB(source.s, separator.s), c.bytes) << c.source << " / " << c.separator;
  }
}

// A separator that the source's encoding cannot hold stands nowhere in it,
// as in Python's "Is it? Yes".split("\u20ac"): its "?" is no question mark.
TEST(FieldsTest, ASeparatorTheSourceCannotHoldSeparatesNothing) {
  for (TextEncodingCode encoding : {kEncodingASCII, kEncodingLatin1}) {
    Argument source("Is it? Yes", encoding);
    Argument euro("\xE2\x82\xAC", kEncodingUTF8);
    EXPECT_EQ(StringCountFields(source.s, euro.s), 1);
    EXPECT_EQ(Take(StringNthField(source.s, euro.s, 1)).bytes, "Is it? Yes");
    EXPECT_TRUE(Take(StringNthField(source.s, euro.s, 2)).nil);
  }
  // One that it can hold is found as its own character.
  Argument latin1("caf\xE9;th\xE9", kEncodingLatin1);
  Argument acute("\xC3\xA9;", kEncodingUTF8);
  EXPECT_EQ(StringCountFields(latin1.s, acute.s), 2);
  EXPECT_EQ(Take(StringNthField(latin1.s, acute.s, 2)).bytes, "th\xE9");
}

// Half a UTF-16 unit is no character: the text form finds it nowhere, the
// byte form finds its byte.
TEST(FieldsTest, HalfAUnitSeparatesNoUTF16Text) {
  Argument source(UTF16Bytes(u"aob"), kEncodingUTF16);
  Argument separator("o", kEncodingUTF16);
  EXPECT_EQ(StringCountFields(source.s, separator.s), 1);
  EXPECT_EQ(StringCountFieldsB(source.s, separator.s), 2);
}

TEST(FieldsTest, CoresReplaceTheResultHandle) {
  Argument source("k=v", kEncodingASCII);
  Argument separator("=", kEncodingASCII);
  TULOstring result = MakeString("old");
  StringNthFieldCore(&result, &source.s, &separator.s, 2);
  EXPECT_EQ(Take(result).bytes, "v");
  EXPECT_EQ(StringCountFieldsCore(&source.s, &separator.s), 2);
}

// Fields of random UTF-8 texts whose separators, found ignoring case, overlap,
// cross ill-formed characters and span other byte lengths than their own:
// CountFields, and NthField forward and back, against a plain scan.
TEST(FieldsTest, FieldsIgnoringCaseAreWhatAPlainScanFinds) {
  const Pieces kLetters = {"a", "A", "ab", "Z"};
  uint32_t seed = 23;
  for (int round = 0; round < 300; ++round) {
    const std::string text = PieceText(kMixedPieces, &seed, 1 + round % 40);
    const std::string separator = PieceText(kLetters, &seed, 1) + PieceText(kMixedPieces, &seed, round % 3);
    std::vector<std::string> expected;
    int32_t start = 0;
    int32_t end = 0;
    for (int32_t at = ScanUTF8(text, separator, 0, true, &end); at >= 0;
         at = ScanUTF8(text, separator, start, true, &end)) {
      expected.push_back(text.substr(start, at - start));
      start = end;
    }
    expected.push_back(text.substr(start));
    Argument source(text, kEncodingUTF8);
    Argument with(separator, kEncodingUTF8);
    ASSERT_EQ(StringCountFields(source.s, with.s), static_cast<int32_t>(expected.size())) << round;
    const int32_t count = static_cast<int32_t>(expected.size());
    for (int32_t n : {1, count, count + 1, count / 2 + 1, 1, count}) {
      const TextResult field = Take(StringNthField(source.s, with.s, n));
      ASSERT_EQ(field.bytes, n <= count ? expected[n - 1] : "") << round << " field " << n;
    }
  }
}

}  // namespace
}  // namespace kq::test
