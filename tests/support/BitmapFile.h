// Small BMP files built in memory for the decoding tests.
#pragma once

#include <cstdint>
#include <vector>

namespace kq::test {

struct BitmapLayout {
  int32_t width;
  int32_t height;  // negative: rows stored top-down
  uint16_t bitCount;
  std::vector<uint8_t> palette;  // entries of 4 bytes (3 with the core header)
  std::vector<uint8_t> rows;     // padded rows as stored
  bool coreHeader = false;       // the 12-byte header instead of the 40-byte one
  uint32_t compression = 0;      // 1 and 2: run-length coded rows (8 and 4 bits)
};

inline void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline std::vector<uint8_t> BitmapFile(const BitmapLayout& layout) {
  const uint32_t headerSize = layout.coreHeader ? 12 : 40;
  const uint32_t pixelOffset = 14 + headerSize + static_cast<uint32_t>(layout.palette.size());
  std::vector<uint8_t> file = {'B', 'M'};
  PutLE(file, pixelOffset + static_cast<uint32_t>(layout.rows.size()), 4);
  PutLE(file, 0, 4);
  PutLE(file, pixelOffset, 4);
  PutLE(file, headerSize, 4);
  const int sizeBytes = layout.coreHeader ? 2 : 4;
  PutLE(file, static_cast<uint32_t>(layout.width), sizeBytes);
  PutLE(file, static_cast<uint32_t>(layout.height), sizeBytes);
  PutLE(file, 1, 2);  // planes
  PutLE(file, layout.bitCount, 2);
  if (!layout.coreHeader) {
    PutLE(file, layout.compression, 4);
    file.resize(14 + headerSize, 0);
  }
  file.insert(file.end(), layout.palette.begin(), layout.palette.end());
  file.insert(file.end(), layout.rows.begin(), layout.rows.end());
  return file;
}

}  // namespace kq::test
