/*
 * Reverses bytes either in place or while copying; the typed swap, load and store functions are
 * thin layers over those two loops. The LE and BE readers instead build the value by shifts, so
 * their result does not depend on the machine's byte order.
 */
#include "kernel/strings/ByteOrder.h"

#include <utility>

namespace kq {
namespace {

template <typename V>
V Reversed(V value) {
  ReverseBytes(&value, sizeof value);
  return value;
}

// Reverses straight into the result, so a double is never loaded while its bytes are still in the
// wrong order.
template <typename V>
V LoadReversed(const void* address) {
  V value;
  CopyBytesReversed(&value, address, sizeof value);
  return value;
}

}  // namespace

// Swaps pairs from both ends inwards: 11 22 33 44 becomes 44 33 22 11. A middle byte stays put,
// and 0 or 1 bytes change nothing.
void ReverseBytes(void* bytes, size_t n) {
  auto* b = static_cast<uint8_t*>(bytes);
  for (size_t i = 0; i < n / 2; ++i) std::swap(b[i], b[n - 1 - i]);
}

void CopyBytesReversed(void* destination, const void* source, size_t n) {
  auto* to = static_cast<uint8_t*>(destination);
  const auto* from = static_cast<const uint8_t*>(source);
  for (size_t i = 0; i < n; ++i) to[i] = from[n - 1 - i];
}

uint16_t SwapUInt16(uint16_t value) { return Reversed(value); }

int16_t SwapInt16(int16_t value) { return Reversed(value); }

uint32_t SwapUInt32(uint32_t value) { return Reversed(value); }

int32_t SwapInt32(int32_t value) { return Reversed(value); }

uint64_t SwapUInt64(uint64_t value) { return Reversed(value); }

double SwapDouble(double value) { return Reversed(value); }

void StoreSwappedUInt16(void* address, uint16_t value) { CopyBytesReversed(address, &value, sizeof value); }

void StoreSwappedUInt32(void* address, uint32_t value) { CopyBytesReversed(address, &value, sizeof value); }

uint16_t LoadSwappedUInt16(const void* address) { return LoadReversed<uint16_t>(address); }

uint32_t LoadSwappedUInt32(const void* address) { return LoadReversed<uint32_t>(address); }

double LoadSwappedDouble(const void* address) { return LoadReversed<double>(address); }

uint16_t ReadUInt16LE(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would run into the sign bit.
uint32_t ReadUInt32LE(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[3]) << 24 | static_cast<uint32_t>(bytes[2]) << 16 |
         static_cast<uint32_t>(bytes[1]) << 8 | bytes[0];
}

uint32_t ReadUInt32BE(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
         static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

}  // namespace kq
