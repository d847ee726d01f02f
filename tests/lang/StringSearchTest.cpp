#include <gtest/gtest.h>

#include <climits>

#include "lang/StringFunctions.h"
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
      {1, "\xE9t\xC9", kEncodingLatin1, "\xC9", kEncodingLatin1, 3},  // the C locale has no case above 127
  };
  for (const SearchCase& c : cases) {
    Argument source(c.source, c.sourceEncoding);
    Argument find(c.find, c.findEncoding);
    EXPECT_EQ(StringInStr(c.start, source.s, find.s), c.expected) << c.start << " " << c.source << " " << c.find;
    EXPECT_EQ(StringExtendsInStr(source.s, c.start, find.s), c.expected);
  }
}

TEST(StringInStrTest, ByteFormComparesBytesExactly) {
  const TextEncodingCode ascii = kEncodingASCII;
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
  EXPECT_EQ(StringFindText(0, utf8.s, b.s, true), 3);
  EXPECT_EQ(StringFindText(3, utf8.s, b.s, true), 3);
  EXPECT_EQ(StringFindText(4, utf8.s, b.s, true), -1);
  EXPECT_EQ(StringFindText(-5, utf8.s, b.s, true), 3);
  Argument utf16(UTF16Bytes(u"abab"), kEncodingUTF16);
  EXPECT_EQ(StringFindText(2, utf16.s, b.s, true), 3);
}

}  // namespace
}  // namespace kq::test
