// Bounds-checked little-endian input: reading past the end throws a PackError
// that names what was being read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ByteWriter.h"

namespace kq {

class ByteReader {
 public:
  // The bytes must outlive the reader; what names them in messages.
  ByteReader(const Bytes& bytes, std::string what);

  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  Bytes Take(size_t count);
  std::string Text(size_t count);

  void Seek(size_t position);
  size_t Position() const { return position_; }
  bool AtEnd() const { return position_ == bytes_.size(); }

 private:
  void Need(size_t count) const;

  const Bytes& bytes_;
  std::string what_;
  size_t position_ = 0;
};

// The word at an offset of a block, or a PackError naming what when it does not fit.
uint32_t LoadU32(const Bytes& bytes, uint64_t offset, const std::string& what);

}  // namespace kq
