/*
 * Appends numbers low byte first, so 0x1234 becomes 34 12, and StoreU32 patches a word in place in
 * the same order.
 */
#include "ByteWriter.h"

namespace kq {

void PutU8(Bytes& out, uint8_t value) { out.push_back(value); }

void PutU16(Bytes& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

void PutU32(Bytes& out, uint32_t value) {
  PutU16(out, uint16_t(value));
  PutU16(out, uint16_t(value >> 16));
}

void PutBytes(Bytes& out, const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

void PutText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

void StoreU32(Bytes& block, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) block[offset + i] = uint8_t(value >> (8 * i));
}

void PadTo(Bytes& block, uint32_t alignment, uint8_t value) {
  // An alignment of 0 would divide by zero below, and 1 never needs padding.
  if (alignment < 2) return;
  while (block.size() % alignment != 0) block.push_back(value);
}

}  // namespace kq
