/*
 * Checks bit operations on unsigned 64-bit values. And, Or and Xor fold two values and then each
 * element of an optional array into one result, while the shifts work inside a field made of the
 * lowest numBits bits and leave the bits above it as they were. A field width outside 0 to 64
 * raises an exception, which the fixture records until a test takes it.
 */
#include "lang/Bitwise.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/ArrayTestSupport.h"
#include "lang/UnsupportedFormatTestSupport.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

class BitwiseModule : public ArrayFixture {};

TEST_F(BitwiseModule, CombinesTwoValuesAndTheMoreValues) {
  // The second argument of CreateArray is the last index, not the count: 0 makes one element, 1
  // makes two and -1 makes an empty array.
  OwnedArray one(CreateArray(1, kArrayUInt64, 0));
  SetElement(one.a, uint64_t{1}, 0);
  OwnedArray high(CreateArray(1, kArrayUInt64, 1));
  SetElement(high.a, uint64_t{0xFF00000000000000}, 0);
  SetElement(high.a, uint64_t{0x0F00000000000000}, 1);
  OwnedArray empty(CreateArray(1, kArrayUInt64, -1));
  EXPECT_EQ(RuntimeBitwiseAnd(12, 10, nullptr), 8u);
  EXPECT_EQ(RuntimeBitwiseAnd(12, 10, empty.a), 8u);
  // 12 | 10 is 14, and the array's 1 makes it 15. In the Xor below, 12 ^ 10 is 6 and the top bytes
  // 0xFF ^ 0x0F give 0xF0.
  EXPECT_EQ(RuntimeBitwiseOr(12, 10, one.a), 15u);
  EXPECT_EQ(RuntimeBitwiseOr(0, 0, high.a), 0xFF00000000000000u);
  EXPECT_EQ(RuntimeBitwiseAnd(~uint64_t{0}, ~uint64_t{0}, high.a), 0x0F00000000000000u);
  EXPECT_EQ(RuntimeBitwiseXor(12, 10, high.a), 0xF000000000000006u);
  EXPECT_EQ(RuntimeOnesCompliment(0x00000000FFFFFFFF), 0xFFFFFFFF00000000u);
  EXPECT_EQ(BitwiseAnd(0xF0F0, 0xFF00), 0xF000u);
  EXPECT_EQ(BitwiseOr(uint64_t{1} << 63, 1), 0x8000000000000001u);
  EXPECT_EQ(BitwiseXor(0xFF, 0x0F), 0xF0u);
}

TEST_F(BitwiseModule, ShiftsStayInsideTheField) {
  struct Case {
    bool left;
    uint64_t value;
    int32_t shift;
    int32_t numBits;
    uint64_t expected;
  };
  // Shifting 0x81 left by 1 gives 0x102, and the cut to eight bits leaves 0x02. With 0x1F0 >> 4
  // the field 0xF0 becomes 0x0F, while bit 8 neither moves nor shifts in, giving 0x10F.
  const Case cases[] = {
      {true, 0x81, 1, 8, 0x02},
      {true, 0x181, 1, 8, 0x102},  // bit 8 lies outside the field
      {false, 0xF0, 4, 8, 0x0F},
      {false, 0x1F0, 4, 8, 0x10F},
      {false, 0xF0, 8, 8, 0},      // shift beyond the field
      {true, 0xF0, -1, 8, 0},      // a negative shift counts as a huge one
      {true, 0xF0, 0, 8, 0xF0},
      {true, 0x5, 3, 0, 0},        // an empty field
      {true, 1, 63, 64, 0x8000000000000000},
      {false, 0x8000000000000000, 63, 64, 1},
      {true, 0xFFFFFFFFFFFFFFFF, 4, 64, 0xFFFFFFFFFFFFFFF0},
  };
  for (const Case& c : cases) {
    uint64_t result = c.left ? RuntimeBitwiseShiftLeft(c.value, c.shift, c.numBits)
                             : RuntimeBitwiseShiftRight(c.value, c.shift, c.numBits);
    EXPECT_EQ(result, c.expected) << std::hex << c.value << (c.left ? " << " : " >> ") << std::dec << c.shift
                                  << " in " << c.numBits;
  }
  // Oversized and negative shifts and the zero-wide field are ordinary input that gives a result
  // without raising.
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(BitwiseModule, FieldsWiderThan64BitsRaise) {
  // Both widths raise and yield 0, without even the bits outside the field.
  EXPECT_EQ(RuntimeBitwiseShiftLeft(0xFF, 1, 65), 0u);
  EXPECT_EQ(RuntimeBitwiseShiftRight(0xFF, 1, -1), 0u);
  EXPECT_EQ(TakeUnsupportedFormatMessages(), (Messages{"Specifying 65 as the number of bits is not supported",
                                                       "Specifying -1 as the number of bits is not supported"}));
}

TEST_F(BitwiseModule, DefinitionIsAModuleOfSixMethods) {
  ObjectDefinition* definition = BitwiseClassDefinition();
  EXPECT_EQ(BytesOf(definition->className), "Bitwise");
  int methods = 0;
  for (ObjectMethod* method = definition->methods; method; method = method->next) ++methods;
  EXPECT_EQ(methods, 6);
}

}  // namespace
}  // namespace kq::test
