/*
 * Checks reversing bytes in place and in a copy, swapping integers and doubles, and loading or
 * storing values in a fixed byte order. Expected results are mostly given as raw bytes, and the
 * swapped loads and stores assume a little-endian host.
 */
#include "kernel/strings/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kq {
namespace {

TEST(ByteOrder, ReverseBytesInPlace) {
  uint8_t odd[] = {1, 2, 3, 4, 5};
  ReverseBytes(odd, 5);
  EXPECT_EQ(std::memcmp(odd, "\5\4\3\2\1", 5), 0);
  // The count is one less than the array length, so the 8 shows that nothing past the count is
  // touched.
  uint8_t one[] = {7, 8};
  ReverseBytes(one, 1);
  EXPECT_EQ(one[0], 7);
  EXPECT_EQ(one[1], 8);
  ReverseBytes(nullptr, 0);
}

TEST(ByteOrder, SwapsReverseEveryWidth) {
  EXPECT_EQ(SwapUInt16(0x1234), 0x3412);
  // The input is negative as an int16_t (-256), and the result is 255: the sign bit must not smear
  // during the shift.
  EXPECT_EQ(SwapInt16(static_cast<int16_t>(0xFF00)), 0x00FF);
  EXPECT_EQ(SwapUInt32(0x12345678u), 0x78563412u);
  EXPECT_EQ(SwapInt32(1), 0x01000000);
  EXPECT_EQ(SwapUInt64(0x0102030405060708ull), 0x0807060504030201ull);
  EXPECT_EQ(SwapDouble(SwapDouble(1.5)), 1.5);
  double swapped = SwapDouble(1.0);  // 0x3FF0000000000000
  uint8_t bytes[8];
  // The swapped pattern is inspected as bytes, because its value as a double says nothing useful.
  std::memcpy(bytes, &swapped, 8);
  EXPECT_EQ(bytes[0], 0x3F);
  EXPECT_EQ(bytes[1], 0xF0);
}

TEST(ByteOrder, SwappedStoresAndLoadsAtOddAddresses) {
  uint8_t buffer[12] = {};
  // Offset 1 makes the address unaligned for a 32-bit store.
  StoreSwappedUInt32(buffer + 1, 0x11223344u);
  StoreSwappedUInt16(buffer + 5, 0xAABB);
  EXPECT_EQ(std::memcmp(buffer + 1, "\x11\x22\x33\x44\xAA\xBB", 6), 0);
  EXPECT_EQ(LoadSwappedUInt32(buffer + 1), 0x11223344u);
  EXPECT_EQ(LoadSwappedUInt16(buffer + 5), 0xAABB);
  const uint8_t bigEndianTwo[] = {0x40, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(LoadSwappedDouble(bigEndianTwo), 2.0);
}

TEST(ByteOrder, CopyBytesReversed) {
  uint8_t to[3];
  CopyBytesReversed(to, "abc", 3);
  EXPECT_EQ(std::memcmp(to, "cba", 3), 0);
}

TEST(ByteOrder, ReadFixedOrder) {
  const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04};
  EXPECT_EQ(ReadUInt16LE(bytes), 0x0201);
  EXPECT_EQ(ReadUInt32BE(bytes), 0x01020304u);
  const uint8_t high[] = {0xFF, 0xFE, 0xFD, 0xFC};
  EXPECT_EQ(ReadUInt32BE(high), 0xFFFEFDFCu);
}

}  // namespace
}  // namespace kq
