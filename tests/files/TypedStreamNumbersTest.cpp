/*
 * Writes shorts, longs, doubles and single bytes to a memory stream and checks both the stored
 * bytes and the values read back. Byte order is a state of the stream and is not recorded in the
 * data, so the flags at a read have to match those at the write. The expected bytes are those of a
 * little-endian host, where swapping gives big-endian.
 */
#include "files/MechanismNumbers.h"

#include <gtest/gtest.h>

#include "TypedStreamTestBytes.h"

namespace kq {
namespace {

using Bytes = std::vector<uint8_t>;
using test::StreamBytes;

TEST(TypedStreamNumbersTest, IntegersAreHostOrderUntilSwappingIsOn) {
  FileHandle stream;
  EXPECT_TRUE(MechanismWriteShort(stream, 0x1234));
  EXPECT_TRUE(MechanismWriteLong(stream, 0x11223344));
  stream.SwapBytesOn();
  EXPECT_TRUE(MechanismWriteShort(stream, 0x1234));
  EXPECT_TRUE(MechanismWriteLong(stream, 0x11223344));
  EXPECT_TRUE(MechanismWriteByte(stream, 0xAB));
  EXPECT_EQ((Bytes{0x34, 0x12, 0x44, 0x33, 0x22, 0x11, 0x12, 0x34, 0x11, 0x22, 0x33, 0x44, 0xAB}), StreamBytes(stream));

  stream.SetPosition(0);
  // The first six bytes, a short and a long, were written unswapped and the others swapped, so
  // reading changes the flag at the same place.
  stream.SwapBytesOff();
  int16_t s = 0;
  int32_t l = 0;
  uint8_t b = 0;
  EXPECT_TRUE(MechanismReadShort(stream, &s));
  EXPECT_TRUE(MechanismReadLong(stream, &l));
  EXPECT_EQ(0x1234, s);
  EXPECT_EQ(0x11223344, l);
  stream.SwapBytesOn();
  EXPECT_TRUE(MechanismReadShort(stream, &s));
  EXPECT_TRUE(MechanismReadLong(stream, &l));
  EXPECT_TRUE(MechanismReadByte(stream, &b));
  EXPECT_EQ(0x1234, s);
  EXPECT_EQ(0x11223344, l);
  EXPECT_EQ(0xAB, b);
}

TEST(TypedStreamNumbersTest, BoundaryValuesRoundTripInBothOrders) {
  for (bool swap : {false, true}) {
    FileHandle stream;
    if (swap) stream.SwapBytesOn();
    // If one side did not swap, INT32_MIN, stored as 00 00 00 80, would come back as 128.
    for (int32_t v : {INT32_MIN, -1, 0, 1, INT32_MAX}) MechanismWriteLong(stream, v);
    for (int16_t v : std::initializer_list<int16_t>{INT16_MIN, -1, 0, INT16_MAX}) MechanismWriteShort(stream, v);
    stream.SetPosition(0);
    for (int32_t v : {INT32_MIN, -1, 0, 1, INT32_MAX}) {
      // 7 is not among the written values, so a read that leaves its variable untouched shows up.
      int32_t read = 7;
      EXPECT_TRUE(MechanismReadLong(stream, &read));
      EXPECT_EQ(v, read) << swap;
    }
    for (int16_t v : std::initializer_list<int16_t>{INT16_MIN, -1, 0, INT16_MAX}) {
      int16_t read = 7;
      EXPECT_TRUE(MechanismReadShort(stream, &read));
      EXPECT_EQ(v, read) << swap;
    }
  }
}

TEST(TypedStreamNumbersTest, DoublesSwapOnlyWhenBothFlagsAreSet) {
  const double value = 1.5;  // 3F F8 00 00 00 00 00 00 big-endian
  const Bytes little{0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
  const Bytes big{0x3F, 0xF8, 0, 0, 0, 0, 0, 0};
  struct Case {
    bool integers, doubles;
    const Bytes& expected;
  } cases[] = {{false, false, little}, {true, false, little}, {false, true, little}, {true, true, big}};
  // With one flag set, a double stays in host order. The flags stay as they are for the read, so
  // it has to apply the same rule as the write.
  for (const Case& c : cases) {
    FileHandle stream;
    stream.swapIntegers = c.integers;
    stream.swapDoubles = c.doubles;
    EXPECT_TRUE(MechanismWriteDouble(stream, value));
    EXPECT_EQ(c.expected, StreamBytes(stream)) << c.integers << c.doubles;
    stream.SetPosition(0);
    double read = 0;
    EXPECT_TRUE(MechanismReadDouble(stream, &read));
    EXPECT_EQ(value, read);
  }
}

TEST(TypedStreamNumbersTest, ShortReadFailsAndLeavesTheValue) {
  FileHandle stream;
  test::FillStream(stream, {1, 2, 3});
  int32_t l = 42;
  // The failed reads still use up the three bytes there are, so the single byte asked for last
  // finds nothing left.
  EXPECT_FALSE(MechanismReadLong(stream, &l));
  EXPECT_EQ(42, l);
  double d = 2.0;
  EXPECT_FALSE(MechanismReadDouble(stream, &d));
  EXPECT_EQ(2.0, d);
  uint8_t b = 9;
  EXPECT_FALSE(MechanismReadByte(stream, &b));
  EXPECT_EQ(9, b);
}

}  // namespace
}  // namespace kq
