/*
 * Checks a variable-length integer format byte for byte, through the plain functions and through
 * the reader and writer wrappers. The first byte holds a continuation bit (80), a sign bit (40)
 * and the low 6 bits of the magnitude; later bytes hold a continuation bit and 7 more bits, low
 * groups first. Tests that write rewind the stream before they read.
 */
#include "files/MechanismCompactInt.h"

#include <gtest/gtest.h>

#include "TypedStreamTestBytes.h"
#include "files/TypedStreamReader.h"
#include "files/TypedStreamWriter.h"

namespace kq {
namespace {

using Bytes = std::vector<uint8_t>;

struct CompactCase {
  int32_t value;
  Bytes bytes;
};

// The values sit around the points where another byte is needed: 63 fits the 6 bits, while 64
// becomes 80 01, no low bits and then 1 times 64. For 8191 the low bits give BF and 8191 / 64 =
// 127 gives 7F. INT32_MIN ends in 10, shifted left by 27, and has no sign bit.
const CompactCase kCases[] = {
    {0, {0x00}},
    {63, {0x3F}},
    {-1, {0x41}},
    {-63, {0x7F}},
    {64, {0x80, 0x01}},
    {-64, {0xC0, 0x01}},
    {8191, {0xBF, 0x7F}},
    {8192, {0x80, 0x80, 0x01}},
    {(1 << 20) - 1, {0xBF, 0xFF, 0x7F}},
    {1 << 20, {0x80, 0x80, 0x80, 0x01}},
    {(1 << 27) - 1, {0xBF, 0xFF, 0xFF, 0x7F}},
    {1 << 27, {0x80, 0x80, 0x80, 0x80, 0x01}},
    {INT32_MAX, {0xBF, 0xFF, 0xFF, 0xFF, 0x0F}},
    {-INT32_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    {INT32_MIN, {0x80, 0x80, 0x80, 0x80, 0x10}},
};

TEST(TypedStreamCompactIntTest, WritesTheFixedLayoutAndReadsItBack) {
  for (const CompactCase& c : kCases) {
    FileHandle stream;
    EXPECT_TRUE(MechanismWriteCompactInt(stream, c.value));
    EXPECT_EQ(c.bytes, test::StreamBytes(stream)) << c.value;
    stream.SetPosition(0);
    int32_t read = 12345;
    EXPECT_TRUE(MechanismReadCompactInt(stream, &read));
    EXPECT_EQ(c.value, read);
    EXPECT_TRUE(stream.IsEOF()) << c.value;
  }
}

TEST(TypedStreamCompactIntTest, MagnitudeTwoToThe31IsTheSmallestValueWhateverTheSign) {
  FileHandle stream;
  // Here the sign bit is set, unlike in the bytes written for INT32_MIN.
  test::FillStream(stream, {0xC0, 0x80, 0x80, 0x80, 0x10});
  int32_t read = 0;
  EXPECT_TRUE(MechanismReadCompactInt(stream, &read));
  EXPECT_EQ(INT32_MIN, read);
}

TEST(TypedStreamCompactIntTest, TruncatedValueFails) {
  FileHandle stream;
  test::FillStream(stream, {0x80, 0x80});
  int32_t read = 5;
  EXPECT_FALSE(MechanismReadCompactInt(stream, &read));
  // A failed read leaves the caller's variable alone.
  EXPECT_EQ(5, read);
  FileHandle empty;
  EXPECT_FALSE(MechanismReadCompactInt(empty, &read));
}

TEST(TypedStreamCompactIntTest, GroupsPastBit31AreConsumedWithoutValue) {
  FileHandle stream;
  // 81 gives 1, and the four 80 bytes fill shifts 6, 13, 20 and 27 with zeros. FF and 7F would
  // land at shifts 34 and 41, so their bits are dropped.
  test::FillStream(stream, {0x81, 0x80, 0x80, 0x80, 0x80, 0xFF, 0x7F, 0x07});
  int32_t read = 0;
  EXPECT_TRUE(MechanismReadCompactInt(stream, &read));
  EXPECT_EQ(1, read);
  uint8_t next = 0;
  uint32_t got = 0;
  EXPECT_TRUE(stream.Read(&next, 1, &got));
  EXPECT_EQ(0x07, next) << "the reader stops right after the last group";
}

TEST(TypedStreamCompactIntTest, SixteenBitFormKeepsTheLowBits) {
  FileHandle stream;
  FileStreamWriter writer{&stream};
  writer.WriteCompactInt(0x12345);
  writer.WriteCompactInt(-2);
  stream.SetPosition(0);
  FileStreamReader reader{&stream};
  int16_t value = 0;
  EXPECT_TRUE(reader.ReadCompactInt16(&value));
  EXPECT_EQ(0x2345, value);
  EXPECT_TRUE(reader.ReadCompactInt16(&value));
  EXPECT_EQ(-2, value);
  EXPECT_FALSE(reader.ReadCompactInt16(&value));
}

}  // namespace
}  // namespace kq
