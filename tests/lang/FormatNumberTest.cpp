/*
 * Checks how StringFormat lays out a double by a text pattern. Formatted makes the call and
 * returns the result's bytes, so the table tests hold only value, pattern and expected text, and
 * ExpectAll runs every row even after a failure. The last test instead compares one pattern with a
 * printf-based model over 5000 generated values and stops at the first mismatch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "lang/NumberText.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;

std::string Formatted(double value, const std::string& pattern) {
  OwnedString s(MakeString(pattern));
  OwnedString result(StringFormat(value, s.s));
  return BytesOf(result.s);
}

struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

template <size_t N>
void ExpectAll(const FormatCase (&cases)[N]) {
  for (const auto& c : cases) EXPECT_EQ(Formatted(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

// A pattern without a sign shows the magnitude alone, so -1234.5 loses its minus. An exact tie
// goes to the even digit: 2.5 under "0" gives 2.
TEST(FormatNumberTest, LaysOutDigitsAsThePatternSays) {
  const FormatCase cases[] = {
      {1234.5, "#,##0.00", "1,234.50"},
      {-1234.5, "#,##0.00", "1,234.50"},
      {1234567, "#,##0", "1,234,567"},
      {1234567.891, "#,##0.##", "1,234,567.89"},
      {12, "#,##0", "12"},
      {0, "#,##0", "0"},
      {0.5, "#.##", "0.5"},
      {5, "000", "005"},
      {5, "#", "5"},
      {1234, "#", "1234"},
      {2.345, "0.0", "2.3"},
      {2.5, "0", "2"},
      {0.25, "0%", "25%"},
      {0.125, "0.0%", "12.5%"},
      {7, "0.00", "7.00"},
      {123456789, "#,###,###,###", "123,456,789"},
      {1000, "#,##0", "1,000"},
      {100, "#,##0", "100"},
  };
  ExpectAll(cases);
}

// The sections serve positive, negative and zero values in that order; a fourth is ignored, and
// without a third, zero uses the first. An escaped semicolon is a literal and starts no section.
TEST(FormatNumberTest, SectionsChooseByTheSign) {
  const FormatCase cases[] = {
      {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
      {1234.5, "#,##0.00;(#,##0.00)", "1,234.50"},
      {0, "0.0;(0.0);\\z\\e\\r\\o", "zero"},
      {0, "0.0;(0.0)", "0.0"},
      {-3, "0;-0;none;ignored", "-3"},
      {-5, "0000;-0000", "-0005"},
      {812, "0000;-0000", "0812"},
      {3, "0\\;0", "0;3"},
      {-3, "+0", "-3"},
      {3, "+0", "+3"},
      {0, "+0", "0"},
      {3, "-0", "3"},
  };
  ExpectAll(cases);
}

// "e+" writes either sign of the exponent, while "e-" and a bare "e" write only a minus.
TEST(FormatNumberTest, ExponentForms) {
  const FormatCase cases[] = {
      {12345.678, "Scientific", "1.234568E+4"},
      {12345.678, "sCiEnTiFiC", "1.234568E+4"},
      {-0.00012, "Scientific", "-1.200000E-4"},
      {12345.678, "0.00e+", "1.23e+4"},
      {12345.678, "0.00e-", "1.23e4"},
      {0.00012, "0.00e-", "1.20e-4"},
      {0.00012, "#.##e", "1.2e-4"},
      {1, "0.00E+", "1.00E+0"},
      {5, "0e+", "5e+0"},
  };
  ExpectAll(cases);
}

// Unescaped characters that mean nothing in a pattern are dropped, so "abc" yields empty text.
TEST(FormatNumberTest, LiteralsNeedABackslash) {
  EXPECT_EQ(Formatted(5, "$#"), "5");
  EXPECT_EQ(Formatted(5, "\\$#"), "$5");
  EXPECT_EQ(Formatted(5, "abc"), "");
  EXPECT_EQ(Formatted(5, ""), "");
  EXPECT_EQ(Formatted(5, "\\"), "");
  EXPECT_EQ(Formatted(5, "\\##"), "#5");
}

TEST(FormatNumberTest, ResultKeepsThePatternsEncoding) {
  OwnedString pattern(MakeString("\\\xC3\xA9 0", kEncodingUTF8));
  OwnedString result(StringFormat(7, pattern.s));
  // The backslash takes the whole two-byte character, and the unescaped space vanishes. The
  // expected literal is split because a 7 straight after \xA9 would join the hex escape.
  EXPECT_EQ(BytesOf(result.s),
            "\xC3\xA9"
            "7");
  EXPECT_EQ(StringEncoding(result.s), kEncodingUTF8);
  OwnedString plain(StringFormat(7, nullptr));
  EXPECT_EQ(plain.s, nullptr);
}

TEST(FormatNumberTest, NotANumberStillComesOut) { EXPECT_EQ(Formatted(std::nan(""), "0"), "NaN"); }

// Two decimals from printf, then a comma between groups of three digits; the
// pattern has no sign, so none is shown.
std::string GroupedModel(double value) {
  char digits[512];
  std::snprintf(digits, sizeof digits, "%.2f", std::fabs(value));
  std::string text(digits);
  // Working leftwards from the point keeps the remaining positions valid: 1234567.89 gets commas
  // at 4, then 1. Stopping at 3 avoids a leading comma.
  for (size_t at = text.find('.'); at > 3; at -= 3) text.insert(at - 3, ",");
  return text;
}

TEST(FormatNumberTest, GroupedTwoDecimalsAgreeWithPrintfOverManyValues) {
  uint64_t bits = 12345;
  for (int i = 0; i < 5000; ++i) {
    // Unsigned wraparound makes the sequence repeatable. Odd rounds give signed eighths, many of
    // them exact ties at two decimals, such as 0.125; even rounds scale a 53-bit integer down by
    // up to 2^79.
    bits = bits * 6364136223846793005ull + 1442695040888963407ull;
    const double value = i % 2 ? static_cast<int32_t>(bits >> 32) / 8.0
                               : std::ldexp(static_cast<double>(bits >> 11), -static_cast<int>(bits % 80));
    ASSERT_EQ(Formatted(value, "#,##0.00"), GroupedModel(value)) << value;
  }
}

}  // namespace
}  // namespace kq
