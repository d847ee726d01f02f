/*
 * Reads little-endian numbers, byte blocks and text from a borrowed block, moving one position
 * forward past Need's check.
 */
#include "ByteReader.h"

#include <utility>

#include "PackError.h"

namespace kq {

ByteReader::ByteReader(const Bytes& bytes, std::string what) : bytes_(bytes), what_(std::move(what)) {}

void ByteReader::Need(size_t count) const {
  // position_ never exceeds the size, so this subtraction can't wrap, whereas position_ + count
  // could for a huge count.
  if (count > bytes_.size() - position_) throw PackError(what_ + " is truncated");
}

uint8_t ByteReader::U8() {
  Need(1);
  return bytes_[position_++];
}

uint16_t ByteReader::U16() {
  // The low byte is read in its own statement, since C++ doesn't fix which operand of | is
  // evaluated first.
  uint16_t low = U8();
  return uint16_t(low | (U8() << 8));
}

uint32_t ByteReader::U32() {
  uint32_t low = U16();
  return low | (uint32_t(U16()) << 16);
}

Bytes ByteReader::Take(size_t count) {
  Need(count);
  Bytes taken(bytes_.begin() + position_, bytes_.begin() + position_ + count);
  position_ += count;
  return taken;
}

std::string ByteReader::Text(size_t count) {
  Bytes taken = Take(count);
  return std::string(taken.begin(), taken.end());
}

void ByteReader::Seek(size_t position) {
  if (position > bytes_.size()) throw PackError(what_ + " is truncated");
  position_ = position;
}

uint32_t LoadU32(const Bytes& bytes, uint64_t offset, const std::string& what) {
  ByteReader reader(bytes, what);
  // Tested at 64 bits, before the cast to size_t could cut a large offset down to one that fits.
  if (offset > bytes.size()) throw PackError(what + " is truncated");
  reader.Seek(size_t(offset));
  return reader.U32();
}

}  // namespace kq
