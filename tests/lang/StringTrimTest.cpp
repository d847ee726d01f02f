/*
 * Trims strings in several encodings on the left, the right and both sides, and compares bytes,
 * nil results and the encoding of the fully trimmed string. It also covers the way out for an
 * encoding that has no conversion, where the trim still works but leaves an assertion report
 * behind.
 */
#include <gtest/gtest.h>

#include "lang/StringFunctions.h"
#include "lang/StringTestSupport.h"
#include "support/AssertRecorder.h"

namespace kq::test {
namespace {

struct TrimCase {
  std::string source;
  TextEncodingCode encoding;
  std::string left, right, both;  // empty: nil
};

TEST(StringTrimTest, CutsWhiteSpaceOfTheEncoding) {
  const TrimCase cases[] = {
      {" \tx \r\n", kEncodingASCII, "x \r\n", " \tx", "x"},
      {" \t\v\f ", kEncodingASCII, "", "", ""},
      {"\xE3\x80\x80x\xC2\xA0", kEncodingUTF8, "x\xC2\xA0", "\xE3\x80\x80x", "x"},  // U+3000, U+00A0
      {"\xC2\x85\xC3\xA9 ", kEncodingUTF8, "\xC3\xA9 ", "\xC2\x85\xC3\xA9", "\xC3\xA9"},  // U+0085, e acute
      {"\xE2\x80\x83", kEncodingUTF8, "", "", ""},
      {UTF16Bytes(u"\u2003ab\u2029"), kEncodingUTF16, UTF16Bytes(u"ab\u2029"), UTF16Bytes(u"\u2003ab"),
       UTF16Bytes(u"ab")},
      {" x\xA0", kEncodingUnspecified, "x\xA0", " x\xA0", "x\xA0"},  // trimmed as ASCII
      {"\xA0x\xA0", kEncodingLatin1, "x\xA0", "\xA0x", "x"},        // trimmed as UTF-16
  };
  for (const TrimCase& c : cases) {
    Argument s(c.source, c.encoding);
    const TextResult left = Take(runLTrim(s.s));
    const TextResult right = Take(runRTrim(s.s));
    const TextResult both = Take(runTrim(s.s));
    EXPECT_EQ(left.bytes, c.left) << c.source;
    EXPECT_EQ(right.bytes, c.right) << c.source;
    EXPECT_EQ(both.bytes, c.both) << c.source;
    EXPECT_EQ(both.nil, c.both.empty()) << c.source;
    // The original encoding must survive even where the trimming itself went through UTF-16, as
    // for Latin-1.
    if (!both.nil) {
      EXPECT_EQ(both.encoding, c.encoding) << c.source;
    }
  }
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST(StringTrimTest, NilAndUntrimmedStrings) {
  EXPECT_TRUE(Take(runTrim(nullptr)).nil);
  // With nothing to cut, the result is the argument's own pointer with one more reference. Without
  // the release below, the argument's destructor would find a count of 2.
  Argument s("x", kEncodingASCII);
  TULOstring same = runTrim(s.s);
  EXPECT_EQ(same, s.s);
  StringRelease(same);
}

TEST(StringTrimTest, EncodingWithoutConversionIsReportedAndTrimmedByByte) {
  Argument s(" x\t", 0x7777);
  const TextResult both = Take(runTrim(s.s));
  EXPECT_EQ(both.bytes, "x");
  EXPECT_EQ(both.encoding, 0x7777u);
  // One call leaves exactly one report, and the space and the tab are cut all the same.
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].sourcePath, "../Common/basicstr");
  EXPECT_EQ(Asserts().reports[0].condition,
            "theStr.Encoding() == kEncodingUTF8 or theStr.Encoding() == kEncodingUTF16 or "
            "theStr.Encoding() == kEncodingASCII");
}

}  // namespace
}  // namespace kq::test
