// Bin, Hex and Oct in every width: the digits of the unsigned bit pattern,
// with no leading zeros.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lang/SmallExportsRadix.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using namespace test;

// Takes over the string passed in: the returned text is built before owned is destroyed, so s must
// not be used after the call.
std::string Text(TULOstring s) {
  OwnedString owned(s);
  return BytesOf(s);
}

// Holds the call as a function so that it runs inside the checking loop, where form labels a
// failure.
struct RadixCase {
  const char* form;
  std::function<TULOstring()> call;
  std::string expected;
};

TEST(SmallExportsRadixTest, DigitsOfEachWidth) {
  // Negative values keep the width of their type: -1 as Int8 gives eight ones, not 32. Octal
  // digits take three bits each, so 32 bits need eleven digits with a leading 3, and 64 bits need
  // 22 with a leading 1. Floating arguments are truncated first, so -1.5 becomes -1 and prints as
  // FFFFFFFF.
  const std::vector<RadixCase> cases = {
      {"Hex 255", [] { return RuntimeHex(255); }, "FF"},
      {"Hex 0", [] { return RuntimeHex(0); }, "0"},
      {"Hex max", [] { return RuntimeHex(0xFFFFFFFFu); }, "FFFFFFFF"},
      {"Oct 8", [] { return RuntimeOct(8); }, "10"},
      {"Bin 5", [] { return RuntimeBin(5); }, "101"},
      {"Bin 0", [] { return RuntimeBin(0); }, "0"},
      {"BinInt8 -1", [] { return RuntimeBinInt8(-1); }, "11111111"},
      {"HexInt8 -128", [] { return RuntimeHexInt8(-128); }, "80"},
      {"OctUInt8 255", [] { return RuntimeOctUInt8(255); }, "377"},
      {"HexInt16 -2", [] { return RuntimeHexInt16(-2); }, "FFFE"},
      {"BinUInt16 256", [] { return RuntimeBinUInt16(256); }, "100000000"},
      {"HexInt32 -1", [] { return RuntimeHexInt32(-1); }, "FFFFFFFF"},
      {"OctInt32 -1", [] { return RuntimeOctInt32(-1); }, "37777777777"},
      {"HexUInt32", [] { return RuntimeHexUInt32(0xABCDEF01u); }, "ABCDEF01"},
      {"HexInt64 -1", [] { return RuntimeHexInt64(-1); }, "FFFFFFFFFFFFFFFF"},
      {"BinInt64 min", [] { return RuntimeBinInt64(INT64_MIN); }, "1" + std::string(63, '0')},
      {"OctInt64 -1", [] { return RuntimeOctInt64(-1); }, "1777777777777777777777"},
      {"HexUInt64 above 32 bits", [] { return RuntimeHexUInt64(0x123456789AULL); }, "123456789A"},
      {"HexDouble truncates", [] { return RuntimeHexDouble(255.9); }, "FF"},
      {"HexDouble negative", [] { return RuntimeHexDouble(-1.5); }, "FFFFFFFF"},
      {"BinSingle", [] { return RuntimeBinSingle(6.7f); }, "110"},
      {"OctSingle 0", [] { return RuntimeOctSingle(0.4f); }, "0"},
  };
  for (const RadixCase& c : cases) EXPECT_EQ(Text(c.call()), c.expected) << c.form;
}

TEST(SmallExportsRadixTest, ResultIsAnAsciiStringOwnedByTheCaller) {
  TULOstring s = RuntimeHex(0x1F);
  // Stops before the lines below read through a null pointer.
  ASSERT_NE(s, nullptr);
  // A count of 1 means the caller holds the sole reference, which the release at the end gives up.
  EXPECT_EQ(s->count, 1u);
  EXPECT_EQ(StringEncoding(s), kEncodingASCII);
  StringRelease(s);
}

}  // namespace
}  // namespace kq
