/*
 * Compares the functions that turn a variant into text. Str gives exactly the String conversion,
 * CStr writes fractional numbers in a shorter form, and the hex, binary and octal functions first
 * convert to Int64 and then write the digits.
 */
#include <gtest/gtest.h>

#include "lang/SmallExportsRadix.h"
#include "lang/VariantConvert.h"
#include "lang/VariantTestSupport.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq::test {
namespace {

class VariantConvertText : public VariantFixture {
 protected:
  RecordRaises raises;
};

// Takes over the string it is given; the bytes are copied into the result before the temporary
// owner goes away.
std::string Text(TULOstring taken) { return BytesOf(OwnedString(taken).s); }

TEST_F(VariantConvertText, StrIsTheStringConversion) {
  OwnedVariant d(DoubleToVariant(100));
  EXPECT_EQ(Text(StringStrVariant(d.v)), "1.0e+02");
  OwnedVariant b(BooleanToVariant(1));
  EXPECT_EQ(Text(StringStrVariant(b.v)), "True");
  EXPECT_EQ(StringStrVariant(nullptr), nullptr);
}

TEST_F(VariantConvertText, CStrWritesFractionalNumbersShort) {
  OwnedVariant d(DoubleToVariant(1.5));
  EXPECT_EQ(Text(runCStr(d.v)), "1.5");
  OwnedVariant c(CurrencyToVariant(25000));
  EXPECT_EQ(Text(runCStr(c.v)), "2.5");
  OwnedVariant s(SingleToVariant(0.1f));
  // The Single nearest to 0.1 is not exactly 0.1; the short form still writes "0.1" rather than
  // the digits of the stored value.
  EXPECT_EQ(Text(runCStr(s.v)), "0.1");
  OwnedVariant i(Int32ToVariant(-12));
  EXPECT_EQ(Text(runCStr(i.v)), "-12");
  OwnedVariant color(ColorToVariant(255));
  EXPECT_EQ(Text(runCStr(color.v)), "&h0000FF");
  EXPECT_EQ(runCStr(nullptr), nullptr);
  EXPECT_TRUE(RecordRaises::Take().empty());
}

// -1 widens to 64 bits and so gives sixteen F digits. The text "10" is read as decimal ten, binary
// 1010, and 8.9 is cut to 8, octal 10. Nil counts as 0.
TEST_F(VariantConvertText, RadixFormsTakeTheInt64Conversion) {
  OwnedVariant minusOne(Int32ToVariant(-1));
  EXPECT_EQ(Text(RuntimeHexVariant(minusOne.v)), "FFFFFFFFFFFFFFFF");
  OwnedVariant text(StringToVariant(OwnedString(MakeString("10")).s));
  EXPECT_EQ(Text(RuntimeBinVariant(text.v)), "1010");
  OwnedVariant d(DoubleToVariant(8.9));
  EXPECT_EQ(Text(RuntimeOctVariant(d.v)), "10");
  EXPECT_EQ(Text(RuntimeHexVariant(nullptr)), "0");
}

}  // namespace
}  // namespace kq::test
