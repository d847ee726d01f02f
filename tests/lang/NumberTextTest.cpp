#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ios>
#include <limits>
#include <string>
#include <vector>

#include "kernel/strings/TextEncoding.h"
#include "lang/NumberText.h"
#include "lang/Replace.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;

std::string Text(TULOstring s) {
  OwnedString owned(s);
  EXPECT_TRUE(s == nullptr || StringEncoding(s) == kEncodingASCII);
  return BytesOf(s);
}

TEST(NumberTextTest, StrOfDoubleKeepsSevenSignificantDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {1000000, "1000000"},
      {1000001, "1.000001e+6"},
      {0.00001, "0.00001"},
      {0.000001, "1.000000e-6"},
      {1.0 / 3, "0.3333333"},
      {2.5, "2.5"},
      {-0.0, "0"},
      {0, "0"},
      {-2.5, "-2.5"},
      {123456.7, "123456.7"},
      {1e300, "1.000000e+300"},
      {-1.5e-10, "-1.500000e-10"},
      {100, "100"},
      {-1000000, "-1000000"},
      {1e6 + 0.4, "1.000000e+6"},
      {std::nan(""), "NaN"},
      {-std::nan(""), "NaN"},
      {inf, "inf"},
      {-inf, "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(StringStrDouble(c.value)), c.expected) << c.value;
}

// Texts the conversion has always given: powers of ten and their neighbours,
// halfway cases, carries into a new digit, and both forms' edges. A negative
// value shows the same text after a minus sign.
TEST(NumberTextTest, StrOfDoubleKeepsItsTexts) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0x1.ad7f29abcaf48p-24, "1.000000e-7"},
      {0x1.ad7f29abcaf47p-24, "1.000000e-7"},
      {0x1.ad7f29abcaf49p-24, "1.000000e-7"},
      {0x1.0c6f7a0b5ed8dp-20, "1.000000e-6"},
      {0x1.0c6f7a0b5ed8cp-20, "1.000000e-6"},
      {0x1.0c6f7a0b5ed8ep-20, "1.000000e-6"},
      {0x1.4f8b588e368f1p-17, "0.00001"},
      {0x1.4f8b588e368fp-17, "1.000000e-5"},
      {0x1.4f8b588e368f2p-17, "0.00001"},
      {0x1.a36e2eb1c432dp-14, "0.0001"},
      {0x1.a36e2eb1c432cp-14, "0.0001"},
      {0x1.a36e2eb1c432ep-14, "0.0001"},
      {0x1.0624dd2f1a9fcp-10, "0.001"},
      {0x1.0624dd2f1a9fbp-10, "0.001"},
      {0x1.0624dd2f1a9fdp-10, "0.001"},
      {0x1.47ae147ae147bp-7, "0.01"},
      {0x1.47ae147ae147ap-7, "0.01"},
      {0x1.47ae147ae147cp-7, "0.01"},
      {0x1.999999999999ap-4, "0.1"},
      {0x1.9999999999999p-4, "0.1"},
      {0x1.999999999999bp-4, "0.1"},
      {0x1p+0, "1"},
      {0x1.fffffffffffffp-1, "1"},
      {0x1.0000000000001p+0, "1"},
      {0x1.4p+3, "10"},
      {0x1.3ffffffffffffp+3, "10"},
      {0x1.4000000000001p+3, "10"},
      {0x1.9p+6, "100"},
      {0x1.8ffffffffffffp+6, "100"},
      {0x1.9000000000001p+6, "100"},
      {0x1.f4p+9, "1000"},
      {0x1.f3fffffffffffp+9, "1000"},
      {0x1.f400000000001p+9, "1000"},
      {0x1.388p+13, "10000"},
      {0x1.387ffffffffffp+13, "10000"},
      {0x1.3880000000001p+13, "10000"},
      {0x1.86ap+16, "100000"},
      {0x1.869ffffffffffp+16, "100000"},
      {0x1.86a0000000001p+16, "100000"},
      {0x1.e848p+19, "1000000"},
      {0x1.e847fffffffffp+19, "1000000"},
      {0x1.e848000000001p+19, "1.000000e+6"},
      {0x1.312dp+23, "1.000000e+7"},
      {0x1.312cfffffffffp+23, "1.000000e+7"},
      {0x1.312d000000001p+23, "1.000000e+7"},
      {0x1.7d784p+26, "1.000000e+8"},
      {0x1.7d783ffffffffp+26, "1.000000e+8"},
      {0x1.7d78400000001p+26, "1.000000e+8"},
      {0x1.dcd65p+29, "1.000000e+9"},
      {0x1.dcd64ffffffffp+29, "1.000000e+9"},
      {0x1.dcd6500000001p+29, "1.000000e+9"},
      {0x1.2a05f2p+33, "1.000000e+10"},
      {0x1.2a05f1fffffffp+33, "1.000000e+10"},
      {0x1.2a05f20000001p+33, "1.000000e+10"},
      {0x1.74876e8p+36, "1.000000e+11"},
      {0x1.74876e7ffffffp+36, "1.000000e+11"},
      {0x1.74876e8000001p+36, "1.000000e+11"},
      {0x1.d1a94a2p+39, "1.000000e+12"},
      {0x1.d1a94a1ffffffp+39, "1.000000e+12"},
      {0x1.d1a94a2000001p+39, "1.000000e+12"},
      {0x1.2309ce54p+43, "1.000000e+13"},
      {0x1.2309ce53fffffp+43, "1.000000e+13"},
      {0x1.2309ce5400001p+43, "1.000000e+13"},
      {0x1.6bcc41e9p+46, "1.000000e+14"},
      {0x1.6bcc41e8fffffp+46, "1.000000e+14"},
      {0x1.6bcc41e900001p+46, "1.000000e+14"},
      {0x1.c6bf52634p+49, "1.000000e+15"},
      {0x1.c6bf52633ffffp+49, "1.000000e+15"},
      {0x1.c6bf526340001p+49, "1.000000e+15"},
      {0x1.1c37937e08p+53, "1.000000e+16"},
      {0x1.1c37937e07fffp+53, "1.000000e+16"},
      {0x1.1c37937e08001p+53, "1.000000e+16"},
      {0x1p-1, "0.5"},
      {0x1.8p+0, "1.5"},
      {0x1.a36e2eb1c432dp-16, "0.000025"},
      {0x1.f9adc8fb86f48p-4, "0.1234568"},
      {0x1.3c0c9d9d3458dp+0, "1.234568"},
      {0x1.81cd666666666p+13, "12345.67"},
      {0x1.e847fp+19, "999999.5"},
      {0x1.e847fe6666666p+19, "999999.9"},
      {0x1.e847e1999999ap+19, "999999.1"},
      {0x1.3ffffef39085fp+3, "9.999999"},
      {0x1.869ffeb851eb8p+16, "99999.99"},
      {0x1.fffffe5280d65p-1, "0.9999999"},
      {0x1.9999984200ab7p-4, "0.1"},
      {0x1.a36e2d51ec34bp-14, "0.0001"},
      {0x1.e240cp+16, "123456.8"},
      {0x1.2d6878p+20, "1.234568e+6"},
      {0x1.9e40537474b0ap-17, "0.0000123"},
      {0x1.638e38a7e73a3p+2, "5.555555"},
      {0x1.1c71c75818c5dp+2, "4.444445"},
      {0x1.312dp+23, "1.000000e+7"},
      {0x1.ac539f017a8d4p+66, "1.234568e+20"},
      {0x1.4f8b4290b6ad9p-17, "9.999990e-6"},
      {0x1.4f8b4d8f769e5p-17, "9.999995e-6"},
      {0x1.56e1fc2f8f359p-997, "1.000000e-300"},
      {0x0.0000000000001p-1022, "4.940656e-324"},
      {0x1.fffffffffffffp+1023, "1.797693e+308"},
      {0x1.0f0cf064dd592p+73, "1.000000e+22"},
      {0x1.52d02c7e14af6p+76, "1.000000e+23"},
      {0x1.b69b4ba630f35p+56, "1.234568e+17"},
      {0x1.c6bf526340004p+49, "1.000000e+15"},
      {0x1.0000000000001p+52, "4.503600e+15"},
      {0x1.999999999999ap-4, "0.1"},
      {0x1.999999999999ap-3, "0.2"},
      {0x1.3333333333333p-2, "0.3"},
      {0x1.5555555555555p-2, "0.3333333"},
      {0x1.5555555555555p-1, "0.6666667"},
      {0x1.921fb54442d11p+1, "3.141593"},
      {0x1.5bf0a8b145769p+1, "2.718282"},
      {0x1.e847effffffffp+19, "999999.5"},
      {0x1.e847fffffffffp+19, "1000000"},
      {0x1.0624dd2ab4b96p-10, "0.001"},
      {0x1.ffffffffde721p+15, "65536"},
      {0x1.4f8b588e368fp-17, "1.000000e-5"},
      {0x1.e848000000009p+19, "1.000000e+6"},
      {0x1p+10, "1024"},
      {0x1.0001p+12, "4096.062"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(StringStrDouble(c.value)), c.expected) << std::hexfloat << c.value;
    EXPECT_EQ(Text(StringStrDouble(-c.value)), std::string("-") + c.expected) << std::hexfloat << -c.value;
  }
}

// The significant-digits form as dividing by ten once per digit counts the
// digits before the point, each quotient rounded to a double; a negative
// value that shows as zero loses its sign.
std::string SignificantDigitsModel(double value, int digits) {
  double magnitude = std::fabs(value);
  int count = 0;
  while (magnitude >= 1) {
    volatile double quotient = magnitude / 10;
    magnitude = quotient;
    ++count;
  }
  const int decimals = count > digits ? 0 : digits - count;
  char printed[512];
  std::snprintf(printed, sizeof printed, "%.*f", decimals, value);
  std::string text(printed);
  if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  if (decimals != 0) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

double UnitsAway(double value, int64_t units) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  bits += static_cast<uint64_t>(units);
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Near a power of ten the digit count is where a rounded quotient can differ
// from the exact one; every neighbour within a few thousand units agrees
// with the model, for Str's seven digits and for longer forms.
TEST(NumberTextTest, SignificantDigitsNearPowersOfTenFollowTheDivisions) {
  for (int exponent = -5; exponent <= 18; ++exponent) {
    const double power = std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr);
    for (int64_t units = -6000; units <= 6000; units += (units > -70 && units < 70) ? 1 : 97) {
      const double value = UnitsAway(power, units);
      const bool fixedForm = value >= 0.00001 && value <= 1000000;
      if (fixedForm) {
        EXPECT_EQ(Text(StringStrDouble(value)), SignificantDigitsModel(value, 7)) << value;
      }
      for (int digits : {1, 15, 17}) {
        EXPECT_EQ(Text(DoubleToString(-value, 1, digits)), SignificantDigitsModel(-value, digits)) << value;
      }
    }
  }
}

TEST(NumberTextTest, StrOfSingleWidensBeforeRounding) {
  EXPECT_EQ(Text(StringStrSingle(0.1f)), "0.1");
  EXPECT_EQ(Text(StringStrSingle(16777216.0f)), "1.677722e+7");
}

TEST(NumberTextTest, DoubleToStringModes) {
  EXPECT_EQ(Text(DoubleToString(1234.5, 0, 3)), "1.23e+3");
  EXPECT_EQ(Text(DoubleToString(1, 0, 1)), "1e+");  // a zero exponent is left open
  EXPECT_EQ(Text(DoubleToString(2.5, 2, 3)), "2.500");
  EXPECT_EQ(Text(DoubleToString(-0.0001, 2, 2)), "0.00");
  EXPECT_EQ(Text(DoubleToString(123456789, 1, 3)), "123456789");
  EXPECT_EQ(Text(DoubleToString(2.5, 0, 0)), "2e+");  // no digits still means no decimals
  EXPECT_EQ(Text(DoubleToString(2.5, 2, -1)), "2");
}

TEST(NumberTextTest, StrOfIntegersAtTheirLimits) {
  EXPECT_EQ(Text(StringStrInt8(-128)), "-128");
  EXPECT_EQ(Text(StringStrUInt8(255)), "255");
  EXPECT_EQ(Text(StringStrInt16(-32768)), "-32768");
  EXPECT_EQ(Text(StringStrUInt16(65535)), "65535");
  EXPECT_EQ(Text(StringStrInt32(INT32_MIN)), "-2147483648");
  EXPECT_EQ(Text(StringStrUInt32(UINT32_MAX)), "4294967295");
  EXPECT_EQ(Text(StringStrInt64(INT64_MIN)), "-9223372036854775808");
  EXPECT_EQ(Text(StringStrUInt64(UINT64_MAX)), "18446744073709551615");
}

TEST(NumberTextTest, StrOfCurrencyDropsTrailingZeros) {
  const struct {
    Currency value;
    const char* expected;
  } cases[] = {
      {12345678, "1234.5678"},
      {50000, "5"},
      {-5, "-0.0005"},
      {0, "0"},
      {10000, "1"},
      {9999, "0.9999"},
      {-123450, "-12.345"},
      {INT64_MAX, "922337203685477.5807"},
      {INT64_MIN, "-922337203685477.5808"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(StringStrCurrency(c.value)), c.expected) << c.value;
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(NumberTextTest, ValReadsTheLeadingNumber) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {{"12abc", 12}, {"1,234", 1},        {"&hFF", 255},      {"&hFFFFFFFF", -1}, {"&o17", 15},
               {"&B101", 5},  {"  -3.5e2x", -350}, {"\t+.5", 0.5},     {"abc", 0},         {"", 0},
               {"&", 0},      {"&x12", 0},         {"1e400", HUGE_VAL}};
  for (const auto& c : cases) {
    OwnedString s(MakeString(c.text));
    EXPECT_EQ(StringVal(s.s), c.expected) << c.text;
  }
}

TEST(NumberTextTest, ValOfUTF16TextReadsItsCharacters) {
  const std::string bytes("4\0002\000.\0005\000", 8);
  OwnedString s(MakeString(bytes, kEncodingUTF16));
  EXPECT_EQ(StringVal(s.s), 42.5);
}

TEST(NumberTextTest, ParseNumberFlagsTextThatIsNotANumber) {
  const struct {
    const char* text;
    bool error;
  } cases[] = {
      {"12", false},   {" -1234.5e+3 \r\n", false},
      {".5", false},   {"5.", false},
      {"&h1F", false}, {"12abc", true},
      {"", true},      {"-", true},
      {".", true},     {"e5", true},
      {"1.2.3", true}, {"&h1-", true},
      {"&q1", true},   {"&o9", true},
      {"1 2", true},
  };
  for (const auto& c : cases) {
    OwnedString s(MakeString(c.text));
    bool error = false;
    StringParseNumber(s.s, &error);
    EXPECT_EQ(error, c.error) << c.text;
  }
  bool error = false;
  EXPECT_EQ(StringParseNumber(nullptr, &error), 0);
  EXPECT_TRUE(error);
}

// The flag says whether every digit went into the value: text that goes on
// past the part the value was read from is not a whole number.
TEST(NumberTextTest, ParseNumberFlagAgreesWithTheDigitsItUsed) {
  const struct {
    const char* text;
    double value;
    bool error;
  } cases[] = {
      {"1d5", 1, true},   {"2D3", 2, true},    {"1,234", 1, true}, {"1e", 1, true},
      {"1e+", 1, true},   {"1.5E-2", 0.015, false}, {"&h", 0, true},  {"&H", 0, true},
      {"&o", 0, true},    {"&b", 0, true},     {"&h0", 0, false},  {"&b1", 1, false},
  };
  for (const auto& c : cases) {
    OwnedString s(MakeString(c.text));
    bool error = false;
    EXPECT_EQ(StringParseNumber(s.s, &error), c.value) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(StringVal(s.s), c.value) << c.text;
  }
}

TEST(NumberTextTest, CDblDropsThousandsSeparators) {
  OwnedString grouped(MakeString("1,234,567.25"));
  EXPECT_EQ(runCDbl(grouped.s), 1234567.25);
  OwnedString plain(MakeString("-7.5"));
  EXPECT_EQ(runCDbl(plain.s), -7.5);
  EXPECT_EQ(runCDbl(nullptr), 0);
}

// CDbl as its steps describe it: UTF-16 made UTF-8, every thousands separator
// removed, every decimal separator made ".", then Val.
double CDblStepByStep(TULOstring s) {
  TULOstring text = IsUnicodeFamily(StringEncoding(s)) ? StringToUTF8(s) : StringShare(s);
  TULOstring thousands = nullptr;
  TULOstring decimal = nullptr;
  LocaleSeparators(&thousands, &decimal, nullptr, nullptr);
  OwnedString point(MakeString("."));
  OwnedString removed(StringReplaceAll(text, thousands, nullptr));
  OwnedString replaced(StringReplaceAll(removed.s, decimal, point.s));
  const double value = StringVal(replaced.s);
  StringRelease(thousands);
  StringRelease(decimal);
  StringRelease(text);
  return value;
}

TEST(NumberTextTest, CDblGivesWhatItsStepsGiveInEveryEncodingAndLocale) {
  const struct {
    const char* bytes;
    TextEncodingCode encoding;
  } texts[] = {
      {"1234.5", kEncodingASCII},         {"-0.5e3", kEncodingUTF8},       {"1,234.5", kEncodingUTF8},
      {"1.234,5", kEncodingLatin1},       {"  12 ", kEncodingUnspecified}, {"12\xA0" "345,5", kEncodingLatin1},
      {"&h1F", kEncodingASCII},           {"1.2.3", kEncodingUTF8},        {"\xC3\xA9" "12", kEncodingUTF8},
      {"7\xE2\x80\xAF" "500,25", kEncodingUTF8}, {"1 000.5", kEncodingUTF8}, {"", kEncodingUTF8},
      {"1'5", kEncodingASCII},            {"5,", kEncodingUnspecified},
  };
  for (const char* locale : {"C", "C.utf8", "de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8"}) {
    if (!std::setlocale(LC_MONETARY, locale)) continue;
    for (const auto& t : texts) {
      OwnedString text(MakeString(t.bytes, t.encoding));
      OwnedString wide(ConvertStringEncoding(text.s, kEncodingUTF16));
      for (TULOstring s : {text.s, wide.s}) {
        const double expected = CDblStepByStep(s);
        EXPECT_EQ(runCDbl(s), expected) << locale << " " << t.bytes;
      }
    }
  }
  std::setlocale(LC_MONETARY, "C");
}

TEST(NumberTextTest, CLongAcceptsOnlyItsOwnSyntax) {
  const struct {
    const char* text;
    int64_t expected;
  } cases[] = {
      {"-42", -42},
      {"12x", 12},
      {"+5", 0},
      {" 5", 0},
      {"&hff", 255},
      {"&HFFFFFFFFFFFFFFFF", -1},
      {"&o777", 511},
      {"&b1012", 5},
      {"&", 0},
      {"&z1", 0},
      {"", 0},
      {"9223372036854775807", INT64_MAX},
      {"18446744073709551616", 0},
  };
  for (const auto& c : cases) {
    OwnedString s(MakeString(c.text));
    EXPECT_EQ(runCLong(s.s), c.expected) << c.text;
  }
  EXPECT_EQ(runCLong(nullptr), 0);
}

TEST(NumberTextTest, LocaleSeparatorsFallBackToCommaAndPoint) {
  TULOstring thousands = nullptr;
  TULOstring decimal = nullptr;
  TULOstring date = nullptr;
  TULOstring time = nullptr;
  LocaleSeparators(&thousands, &decimal, &date, &time);
  EXPECT_EQ(BytesOf(thousands) + BytesOf(decimal) + BytesOf(date) + BytesOf(time), ",./:");
  EXPECT_EQ(StringEncoding(decimal), kEncodingUTF8);
  for (TULOstring s : {thousands, decimal, date, time}) StringRelease(s);
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

TEST(NumberToFixedOrExp, LongTextIsNotCut) {
  const std::string text = NumberToFixedOrExp(true, 1500, 1.0);
  EXPECT_EQ(text.size(), 1502u);
  EXPECT_EQ(text.substr(0, 3), "1.0");
  EXPECT_EQ(text.find_first_not_of('0', 2), std::string::npos);
  EXPECT_EQ(NumberToFixedOrExp(true, 2, -1e300).size(), 305u);
}

// printf's text in the C locale, the exponent without leading zeros, NaN in
// its own spelling and a zero, or a negative value shown as zero, without a sign.
std::string PrintfModel(bool fixed, int32_t digits, double value) {
  if (value == 0) value = 0;
  const std::string format = "%." + std::to_string(std::max(0, fixed ? digits : digits - 1)) + (fixed ? "f" : "e");
  std::string text(std::snprintf(nullptr, 0, format.c_str(), value) + 1, '\0');
  std::snprintf(text.data(), text.size(), format.c_str(), value);
  text.pop_back();
  for (size_t at = text.find("e+0"); at != std::string::npos; at = text.find("e+0")) text.erase(at + 2, 1);
  for (size_t at = text.find("e-0"); at != std::string::npos; at = text.find("e-0")) text.erase(at + 2, 1);
  if (std::isnan(value)) return "NaN";
  if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

TEST(NumberToFixedOrExp, AgreesWithPrintfOverManyValuesAndPrecisions) {
  uint64_t bits = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 3000; ++i) {
    bits = bits * 6364136223846793005ull + 1442695040888963407ull;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (i % 3 == 0) value = static_cast<int32_t>(bits >> 32) / 8.0;
    if (i % 3 == 1) value = std::ldexp(static_cast<double>(bits >> 11), -static_cast<int>(bits % 120));
    const int32_t digits = static_cast<int32_t>(bits >> 59) - 3;
    for (bool fixed : {true, false}) {
      ASSERT_EQ(NumberToFixedOrExp(fixed, digits, value), PrintfModel(fixed, digits, value))
          << value << " " << digits << " " << fixed;
    }
  }
}


// Values whose text is easy to get wrong: zeros, the ends of the denormals
// and of the normal range, the edges of Str's forms and of 1e15, exact ties
// at the last digit kept, and values that round up into a new digit.
std::vector<double> EdgeValues() {
  std::vector<double> values = {0.0, -0.0, std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(), 0x0.fffffffffffffp-1022,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::nan(""), 1e15, 0x1.c6bf52633ffffp+49,
                                0x1.c6bf526340001p+49, 1e16, 1e-5, 1e6, 0.5, 1.5, 2.5, 0.125, 0.375, 1234567.5,
                                1234568.5, 0.0000125, 9.9999995, 99999.995, 999999.95, 9999999.5, 0.99999995,
                                9.5e-7, 1e22, 1e23, 1e300, 4.5, 5.5, 1e-300};
  for (size_t i = 0, count = values.size(); i < count; ++i) values.push_back(-values[i]);
  return values;
}

// Full-precision values of every magnitude, the same on every run.
std::vector<double> ScatteredValues() {
  std::vector<double> values;
  uint64_t bits = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 4000; ++i) {
    bits = bits * 6364136223846793005ull + 1442695040888963407ull;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    values.push_back(value);
    values.push_back(std::ldexp(static_cast<double>(bits >> 11), -53) * std::pow(10.0, int(bits % 40) - 20));
  }
  return values;
}

TEST(NumberToFixedOrExp, EdgeValuesAgreeWithPrintf) {
  for (double value : EdgeValues()) {
    for (int32_t digits : {0, 1, 2, 6, 7, 10, 17, 25}) {
      for (bool fixed : {true, false}) {
        EXPECT_EQ(NumberToFixedOrExp(fixed, digits, value), PrintfModel(fixed, digits, value))
            << std::hexfloat << value << " " << digits << " " << fixed;
      }
    }
  }
}

// Str is the significant-digits form between its bounds and the exponent
// form outside them.
TEST(NumberToFixedOrExp, StrOfEdgeAndScatteredValuesAgreesWithPrintf) {
  for (const std::vector<double>& values : {EdgeValues(), ScatteredValues()}) {
    for (double value : values) {
      const double magnitude = std::fabs(value);
      const bool fixedForm = magnitude == 0 || (magnitude >= 0.00001 && magnitude <= 1000000);
      EXPECT_EQ(Text(StringStrDouble(value)),
                fixedForm ? SignificantDigitsModel(value, 7) : PrintfModel(false, 7, value))
          << std::hexfloat << value;
    }
  }
}

// printf rounds as the rounding mode of the moment says, and so do the texts.
TEST(NumberToFixedOrExp, TextsFollowTheRoundingMode) {
  const int mode = std::fegetround();
  for (int rounding : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(rounding), 0);
    for (double value : {0.125, 2.5, 1.0 / 3, -1.0 / 3, 1234567.5, 0x1.f9adc8fb86f48p-4}) {
      EXPECT_EQ(NumberToFixedOrExp(true, 2, value), PrintfModel(true, 2, value)) << rounding << " " << value;
      EXPECT_EQ(NumberToFixedOrExp(false, 3, value), PrintfModel(false, 3, value)) << rounding << " " << value;
    }
    // Seven decimals below 1, seven digits in the exponent form: no zeros to trim.
    for (double value : {1.0 / 3, -1.0 / 3, 0x1.f9adc8fb86f48p-4}) {
      EXPECT_EQ(Text(StringStrDouble(value)), PrintfModel(true, 7, value)) << rounding << " " << value;
    }
    EXPECT_EQ(Text(StringStrDouble(1234567.5)), PrintfModel(false, 7, 1234567.5)) << rounding;
  }
  std::fesetround(mode);
}

}  // namespace
}  // namespace kq
