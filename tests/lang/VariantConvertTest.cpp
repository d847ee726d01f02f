/*
 * Boxes values of each scalar, text and handle kind and reads them back through the VariantTo
 * functions. Table-driven tests cover the regular results, and separate ones take the edges:
 * unsigned ranges, NaN, nil, borrowed text pointers and missing conversions. The fixture records
 * raised exceptions, so a test can tell a real zero from the zero returned by a failed conversion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "lang/VariantConvert.h"
#include "lang/VariantTestSupport.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq::test {
namespace {

using Make = std::function<RuntimeObjectHeader*()>;

// Every value a box can convert to, read once; text of the String conversion.
struct Converted {
  int32_t i32;
  int64_t i64;
  double f8;
  float f4;
  bool b;
  std::string s;
};

Converted ConvertAll(RuntimeObjectHeader* v) {
  OwnedString text(VariantToString(v));
  // The text is brought to UTF-8 first, so the bytes compare equal whatever encoding the
  // conversion produced.
  OwnedString utf8(StringToUTF8(text.s));
  return {VariantToInt32(v), VariantToInt64(v), VariantToDouble(v), VariantToSingle(v), VariantToBoolean(v),
          BytesOf(utf8.s)};
}

struct Case {
  const char* name;
  // A function rather than a finished box, so each box is created inside the loop and goes
  // straight into an OwnedVariant.
  Make make;
  Converted expected;
};

class VariantConvert : public VariantFixture {
 protected:
  RecordRaises raises;
};

// The text boxes keep the address and not a copy, so these three texts have static lifetime.
const char kCText[] = "12.75";
// A Pascal string: the first byte is the length 4, and no zero follows.
const uint8_t kPText[] = {4, '-', '3', '.', '5'};
// A WString box is read in 32-bit units up to a zero unit.
const uint32_t kWText[] = {'4', '2', 0};

TEST_F(VariantConvert, EveryBoxedTypeToEveryScalarTarget) {
  // Narrowing keeps the low half: 0x100000005 gives Int32 5, and 0x100000000 gives 0 yet is still
  // True, as Boolean looks at the whole value. Fractions are cut toward zero, so -2.9 gives -2.
  // Single rounds 4294967295 up to 4294967296. The text "2.9e1x" gives 29 for Int32 and Double,
  // which read the exponent, but 2 for Int64, which stops at the point.
  const Case cases[] = {
      {"Int32", [] { return Int32ToVariant(-7); }, {-7, -7, -7.0, -7.0f, true, "-7"}},
      {"UInt32", [] { return UInt32ToVariant(0xFFFFFFFFu); },
       {-1, 0xFFFFFFFFll, 4294967295.0, 4294967296.0f, true, "4294967295"}},
      {"Int64", [] { return Int64ToVariant(0x100000005ll); },
       {5, 0x100000005ll, 4294967301.0, 4294967301.0f, true, "4294967301"}},
      {"Int64 high half only", [] { return Int64ToVariant(0x100000000ll); },
       {0, 0x100000000ll, 4294967296.0, 4294967296.0f, true, "4294967296"}},
      {"UInt64", [] { return UInt64ToVariant(UINT64_MAX); },
       {-1, -1, 18446744073709551616.0, 18446744073709551616.0f, true, "18446744073709551615"}},
      {"Double", [] { return DoubleToVariant(2.9); }, {2, 2, 2.9, 2.9f, true, "2.8999999999999999"}},
      {"Double negative", [] { return DoubleToVariant(-2.9); },
       {-2, -2, -2.9, -2.9f, true, "-2.8999999999999999"}},
      {"Double 100", [] { return DoubleToVariant(100); }, {100, 100, 100, 100, true, "1.0e+02"}},
      {"Double 0", [] { return DoubleToVariant(0); }, {0, 0, 0, 0, false, "0.0"}},
      {"Single", [] { return SingleToVariant(2.5f); }, {2, 2, 2.5, 2.5f, true, "2.5"}},
      {"Currency", [] { return CurrencyToVariant(-123456); },
       {-12, -12, -12.3456, -12.3456f, true, "-12.3456"}},
      {"Boolean true", [] { return BooleanToVariant(1); }, {1, 1, 1, 1, true, "True"}},
      {"Boolean false", [] { return BooleanToVariant(0); }, {0, 0, 0, 0, false, "False"}},
      {"Color", [] { return ColorToVariant(255); }, {255, 255, 255, 255, true, "&h0000FF"}},
      {"String", [] { return StringToVariant(OwnedString(MakeString("2.9e1x")).s); },
       {29, 2, 29, 29, false, "2.9e1x"}},
      {"String TRUE", [] { return StringToVariant(OwnedString(MakeString("TRUE")).s); },
       {0, 0, 0, 0, true, "TRUE"}},
      {"String 1", [] { return StringToVariant(OwnedString(MakeString("1")).s); },
       {1, 1, 1, 1, true, "1"}},
      {"String colour", [] { return StringToVariant(OwnedString(MakeString("&cFF0000")).s); },
       {0, 0, 0, 0, false, "&cFF0000"}},
      {"CString", [] { return CStringToVariant(kCText); }, {12, 12, 12.75, 12.75f, false, "12.75"}},
      {"PString", [] { return PStringToVariant(kPText); }, {-3, -3, -3.5, -3.5f, false, "-3.5"}},
      {"WString", [] { return WStringToVariant(kWText); }, {42, 42, 42, 42, false, "42"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedVariant v(c.make());
    const Converted got = ConvertAll(v.v);
    EXPECT_EQ(got.i32, c.expected.i32);
    EXPECT_EQ(got.i64, c.expected.i64);
    EXPECT_EQ(got.f8, c.expected.f8);
    EXPECT_EQ(got.f4, c.expected.f4);
    EXPECT_EQ(got.b, c.expected.b);
    EXPECT_EQ(got.s, c.expected.s);
    // Checked inside the loop so that an exception is reported with the row that caused it.
    EXPECT_TRUE(RecordRaises::Take().empty());
  }
}

// Currency counts ten-thousandths, so -7 becomes -70000. Extra digits are rounded, not cut:
// 2.00005 is 20000.5 units and gives 20001, and "1.23456" is 12345.6 units and gives 12346. For
// 2^63 the product does not fit into 64 bits, so the expected value is taken from the runtime's
// own conversion function.
TEST_F(VariantConvert, CurrencyTargetFollowsEachSource) {
  const std::pair<Make, Currency> cases[] = {
      {[] { return Int32ToVariant(-7); }, -70000},
      {[] { return UInt32ToVariant(0xFFFFFFFFu); }, 42949672950000ll},
      {[] { return UInt64ToVariant(0x8000000000000000ull); }, RuntimeCvtUInt64ToCurrency(0x8000000000000000ull)},
      {[] { return DoubleToVariant(2.00005); }, 20001},
      {[] { return SingleToVariant(-2.5f); }, -25000},
      {[] { return CurrencyToVariant(-123456); }, -123456},
      {[] { return StringToVariant(OwnedString(MakeString("1.23456")).s); }, 12346},
      {[] { return PStringToVariant(kPText); }, -35000},
  };
  for (const auto& [make, expected] : cases) {
    OwnedVariant v(make());
    EXPECT_EQ(VariantToCurrency(v.v), expected);
  }
  EXPECT_TRUE(RecordRaises::Take().empty());
}

// True becomes white, 0xFFFFFF, although the same box gives Int32 1. Text may use the &c or the &h
// prefix. Numbers are not limited to 24 bits: -1.5 is cut to -1 and keeps all 32 bits set.
TEST_F(VariantConvert, ColorTargetFollowsEachSource) {
  const std::pair<Make, uint32_t> cases[] = {
      {[] { return BooleanToVariant(1); }, 0xFFFFFFu},
      {[] { return StringToVariant(OwnedString(MakeString("&cFF0000")).s); }, 0xFF0000u},
      {[] { return StringToVariant(OwnedString(MakeString("&hff")).s); }, 0xFFu},
      {[] { return DoubleToVariant(-1.5); }, 0xFFFFFFFFu},
      {[] { return Int32ToVariant(0x123456); }, 0x123456u},
  };
  for (const auto& [make, expected] : cases) {
    OwnedVariant v(make());
    EXPECT_EQ(VariantToColor(v.v), expected);
  }
}

TEST_F(VariantConvert, UnsignedTargetsAndFloatEdges) {
  // 1e19 lies above the largest Int64, about 9.22e18, so a detour through the signed conversion
  // would lose it.
  OwnedVariant big(DoubleToVariant(1e19));
  EXPECT_EQ(VariantToUInt64(big.v), 10000000000000000000ull);
  // Int32 -1 is sign-extended to 64 ones, while the UInt32 maximum below is filled with zeros and
  // stays 0xFFFFFFFF.
  OwnedVariant minusOne(Int32ToVariant(-1));
  EXPECT_EQ(VariantToUInt64(minusOne.v), UINT64_MAX);
  EXPECT_EQ(VariantToUInt32(minusOne.v), 0xFFFFFFFFu);
  OwnedVariant unsignedMax(UInt32ToVariant(0xFFFFFFFFu));
  EXPECT_EQ(VariantToUInt64(unsignedMax.v), 0xFFFFFFFFull);
  OwnedVariant nan(DoubleToVariant(std::numeric_limits<double>::quiet_NaN()));
  // NaN is not equal to zero, and that makes it True.
  EXPECT_TRUE(VariantToBoolean(nan.v));
  // Text carries 17 significant digits, hence the trailing 1. The exponent is written for 0.1 and
  // 1234.5 but left out for 2, where it would be zero.
  OwnedVariant tenth(DoubleToVariant(0.1));
  EXPECT_EQ(BytesOf(OwnedString(VariantToString(tenth.v)).s), "1.0000000000000001e-01");
  OwnedVariant mixed(DoubleToVariant(1234.5));
  EXPECT_EQ(BytesOf(OwnedString(VariantToString(mixed.v)).s), "1.2345e+03");
  OwnedVariant two(SingleToVariant(2));
  EXPECT_EQ(BytesOf(OwnedString(VariantToString(two.v)).s), "2.0");
}

// Text behind a pointer is True only for the word itself, in any case. "1" is False here, whereas
// a String box holding "1" is True.
TEST_F(VariantConvert, BooleanFromTextPointersAcceptsOnlyTrue) {
  const char one[] = "1";
  const char yes[] = "yes";
  const char upper[] = "TRUE";
  OwnedVariant a(CStringToVariant(one)), b(CStringToVariant(yes)), c(CStringToVariant(upper));
  EXPECT_FALSE(VariantToBoolean(a.v));
  EXPECT_FALSE(VariantToBoolean(b.v));
  EXPECT_TRUE(VariantToBoolean(c.v));
  OwnedVariant s(StringToVariant(OwnedString(MakeString("yes")).s));
  EXPECT_FALSE(VariantToBoolean(s.v));
}

TEST_F(VariantConvert, HandlesAndTextPointersKeepTheirValue) {
  OwnedVariant ptr(PtrToVariant(0xDEADBEEF));
  EXPECT_EQ(VariantToPtr(ptr.v), 0xDEADBEEFu);
  // The pointer is widened without a sign, so its top bit does not make the Int64 negative.
  EXPECT_EQ(VariantToInt64(ptr.v), 0xDEADBEEFll);
  EXPECT_EQ(BytesOf(OwnedString(VariantToString(ptr.v)).s), "DEADBEEF");
  OwnedVariant window(WindowPtrToVariant(0xAB));
  EXPECT_EQ(VariantToWindowPtr(window.v), 0xABu);
  // Handles are written as eight hex digits, padded with zeros on the left.
  EXPECT_EQ(BytesOf(OwnedString(VariantToString(window.v)).s), "000000AB");
  OwnedVariant code(OSTypeToVariant(0x54455854));
  EXPECT_EQ(VariantToOSType(code.v), 0x54455854u);
  // The code is read as four characters from the high byte down: 54 45 58 54 is "TEXT".
  EXPECT_EQ(BytesOf(OwnedString(VariantToString(code.v)).s), "TEXT");
  OwnedVariant c(CStringToVariant(kCText));
  // Addresses are held in 32 bits, so the cast matches the stored value only in a 32-bit build.
  EXPECT_EQ(VariantToCString(c.v), reinterpret_cast<uint32_t>(kCText));
  EXPECT_EQ(VariantToPtr(c.v), reinterpret_cast<uint32_t>(kCText));
  OwnedVariant p(PStringToVariant(kPText));
  EXPECT_EQ(VariantToPString(p.v), reinterpret_cast<uint32_t>(kPText));
  OwnedVariant ref(CFStringRefToVariant(0x1234));
  EXPECT_EQ(VariantToCFStringRef(ref.v), 0x1234u);
  EXPECT_TRUE(RecordRaises::Take().empty());
}

TEST_F(VariantConvert, StringBoxLendsItsOwnText) {
  OwnedVariant v(StringToVariant(OwnedString(MakeString("abc")).s));
  EXPECT_STREQ(reinterpret_cast<const char*>(VariantToCString(v.v)), "abc");
  // The first byte holds the length, here 3, and the characters start after it.
  const auto* pascal = reinterpret_cast<const uint8_t*>(VariantToPString(v.v));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]), "abc");
  // The text lent by a String box is in 16-bit units, unlike the 32-bit units that
  // WStringToVariant takes.
  const auto* wide = reinterpret_cast<const uint16_t*>(VariantToWString(v.v));
  EXPECT_EQ(wide[0], 'a');
  EXPECT_EQ(wide[2], 'c');
  EXPECT_EQ(wide[3], 0);
  EXPECT_EQ(VariantToCFStringRef(v.v), 0u);
  // The variant still reads as the same text afterwards.
  EXPECT_EQ(BytesOf(OwnedString(StringToUTF8(OwnedString(VariantToString(v.v)).s)).s), "abc");
}

// Nil counts as an empty variant: each target gives its zero, and no exception is raised.
TEST_F(VariantConvert, NilGivesEmptyValuesWithoutRaising) {
  EXPECT_EQ(VariantToInt32(nullptr), 0);
  EXPECT_EQ(VariantToUInt64(nullptr), 0u);
  EXPECT_EQ(VariantToDouble(nullptr), 0.0);
  EXPECT_FALSE(VariantToBoolean(nullptr));
  EXPECT_EQ(VariantToString(nullptr), nullptr);
  EXPECT_EQ(VariantToCurrency(nullptr), 0);
  EXPECT_EQ(VariantToObject(nullptr), nullptr);
  EXPECT_TRUE(RecordRaises::Take().empty());
}

// A Boolean has no Currency conversion and a window handle no integer one. The functions still
// return 0, so only the recorded exceptions show the failure.
TEST_F(VariantConvert, MissingConversionRaisesTypeMismatch) {
  OwnedVariant boolean(BooleanToVariant(1));
  EXPECT_EQ(VariantToCurrency(boolean.v), 0);
  OwnedVariant window(WindowPtrToVariant(5));
  EXPECT_EQ(VariantToInt32(window.v), 0);
  const auto raised = RecordRaises::Take();
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].className, "TypeMismatchException");
  EXPECT_EQ(raised[1].className, "TypeMismatchException");
}

// A CFStringRef box fails with an exception class of its own, not with a type mismatch.
TEST_F(VariantConvert, CFStringRefRaisesUnsupportedFormat) {
  OwnedVariant ref(CFStringRefToVariant(0x1234));
  EXPECT_EQ(VariantToInt32(ref.v), 0);
  const auto raised = RecordRaises::Take();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].className, "UnsupportedFormatException");
}

TEST_F(VariantConvert, ObjectTargetSharesTheReference) {
  OwnedVariant v(Int32ToVariant(3));
  RuntimeObjectHeader* same = VariantToObject(v.v);
  EXPECT_EQ(same, v.v);
  // VariantToObject added a reference; this gives it back, and the OwnedVariant releases the first
  // one.
  RuntimeUnlockObject(same);
}

}  // namespace
}  // namespace kq::test
