// Bounds-checked little-endian reads over payload bytes, which arrive from a
// file and are trusted for nothing.
#pragma once

#include <cstdint>
#include <cstring>

namespace kq {

struct ByteView {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;

  // Whether count bytes start at offset inside the view, without overflow.
  bool Holds(uint64_t offset, uint64_t count) const { return offset <= size && count <= size - offset; }
  ByteView Sub(uint32_t offset, uint32_t count) const { return {bytes + offset, count}; }
  uint8_t U8(uint32_t offset) const { return bytes[offset]; }
  uint16_t U16(uint32_t offset) const {
    uint16_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
  }
  uint32_t U32(uint32_t offset) const {
    uint32_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
  }
  // Whether a NUL lies in [offset, size).
  bool TerminatedFrom(uint32_t offset) const {
    return offset < size && std::memchr(bytes + offset, 0, size - offset) != nullptr;
  }
};

}  // namespace kq
