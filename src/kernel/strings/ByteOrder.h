// Byte-order reversal. The run-time is little-endian, so reversing is how
// big-endian data (streams, memory blocks, resources) is read and written.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kq {

void ReverseBytes(void* bytes, size_t n);
// destination[i] = source[n - 1 - i]; the two must not overlap.
void CopyBytesReversed(void* destination, const void* source, size_t n);

uint16_t SwapUInt16(uint16_t value);
int16_t SwapInt16(int16_t value);
uint32_t SwapUInt32(uint32_t value);
int32_t SwapInt32(int32_t value);
uint64_t SwapUInt64(uint64_t value);
double SwapDouble(double value);

// Byte addresses need no alignment.
void StoreSwappedUInt16(void* address, uint16_t value);
void StoreSwappedUInt32(void* address, uint32_t value);
uint16_t LoadSwappedUInt16(const void* address);
uint32_t LoadSwappedUInt32(const void* address);
double LoadSwappedDouble(const void* address);

uint16_t ReadUInt16LE(const uint8_t* bytes);
uint32_t ReadUInt32LE(const uint8_t* bytes);
uint32_t ReadUInt32BE(const uint8_t* bytes);

}  // namespace kq
