/*
 * Converts between 32-bit integers and their compact bytes, passing them through a mechanism. The
 * value 100 (binary 1 100100) becomes 0xA4 0x01, and -100 becomes 0xE4 0x01.
 */
#include "files/MechanismCompactInt.h"

namespace kq {
namespace {

constexpr uint8_t kMoreBytes = 0x80;
constexpr uint8_t kNegative = 0x40;
constexpr uint32_t kSmallestMagnitude = 0x80000000u;
// Groups start at bits 6, 13, 20 and 27; the next would start at 34, outside the 32-bit magnitude.
constexpr uint32_t kLastShift = 27;

}  // namespace

// -2147483648 has no positive counterpart and is written as the bare magnitude 2^31.
uint32_t EncodeCompactInt(int32_t value, uint8_t bytes[5]) {
  const bool negative = value < 0 && value != INT32_MIN;
  // Negating as unsigned avoids signed overflow.
  uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  uint32_t n = 0;
  bytes[n] = static_cast<uint8_t>((magnitude & 0x3F) | (negative ? kNegative : 0));
  magnitude >>= 6;
  while (magnitude != 0) {
    // The continuation bit is set once another group is known to follow.
    bytes[n++] |= kMoreBytes;
    bytes[n] = static_cast<uint8_t>(magnitude & 0x7F);
    magnitude >>= 7;
  }
  return n + 1;
}

bool MechanismWriteCompactInt(RandomAccessMechanism& mechanism, int32_t value) {
  uint8_t bytes[5];
  return mechanism.Write(bytes, EncodeCompactInt(value, bytes));
}

// Groups past bit 31 of malformed input are read and carry no value.
bool MechanismReadCompactInt(RandomAccessMechanism& mechanism, int32_t* value) {
  uint8_t byte = 0;
  uint32_t got = 0;
  if (!mechanism.Read(&byte, 1, &got) || got != 1) return false;
  const bool negative = (byte & kNegative) != 0;
  uint32_t magnitude = byte & 0x3F;
  // The shift stops growing at 34, so endless continuation bytes can't wrap it back into range.
  for (uint32_t shift = 6; byte & kMoreBytes; shift += shift <= kLastShift ? 7 : 0) {
    if (!mechanism.Read(&byte, 1, &got) || got != 1) return false;
    if (shift <= kLastShift) magnitude |= static_cast<uint32_t>(byte & 0x7F) << shift;
  }
  // Tested before the sign, so 2^31 gives INT32_MIN whether or not the sign bit is set.
  if (magnitude == kSmallestMagnitude) {
    *value = INT32_MIN;
  } else {
    *value = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
  }
  return true;
}

}  // namespace kq
