#include "lang/Replace.h"

#include <gtest/gtest.h>

#include "lang/StringTestSupport.h"

namespace kq::test {
namespace {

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
    EXPECT_EQ(result.nil, c.expected.empty()) << c.source << " / " << c.find;
    if (!result.nil) {
      EXPECT_EQ(result.encoding, c.encoding) << c.source << " / " << c.find;
    }
  }
}

TEST(StringReplaceTest, NothingToFindGivesTheSourceItself) {
  Argument source("abc", kEncodingASCII);
  Argument find("z", kEncodingASCII);
  for (auto replace : {StringReplace, StringReplaceAll, StringReplaceB, StringReplaceAllB}) {
    for (TULOstring what : {static_cast<TULOstring>(nullptr), find.s}) {
      TULOstring result = replace(source.s, what, nullptr);
      EXPECT_EQ(result, source.s);
      StringRelease(result);
    }
    EXPECT_EQ(replace(nullptr, find.s, find.s), nullptr);
  }
}

TEST(StringReplaceTest, CoresReplaceTheResultHandle) {
  Argument source("a\r\nb\r\n", kEncodingASCII);
  Argument find("\r\n", kEncodingASCII);
  Argument replacement("\n", kEncodingASCII);
  TULOstring result = MakeString("old");
  StringReplaceAllBinary(&result, &source.s, &find.s, &replacement.s);
  EXPECT_EQ(BytesOf(result), "a\nb\n");
  StringReplaceFirstCore(&result, &source.s, &find.s, &replacement.s);
  EXPECT_EQ(BytesOf(result), "a\nb\r\n");
  StringReplaceAllCore(&result, &result, &replacement.s, &find.s);
  EXPECT_EQ(Take(result).bytes, "a\r\nb\r\r\n");
}

}  // namespace
}  // namespace kq::test
