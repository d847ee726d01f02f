// BMP files held in memory, decoded into rows of RGB bytes without any
// display: the bitmap resources of a payload are read this way.
#pragma once

#include <cstdint>
#include <vector>

namespace kq {

struct DecodedBitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgb;  // rows from the top, three bytes a pixel
};

// False when the bytes do not hold a bitmap this decoder reads.
bool DecodeBitmap(const void* data, uint32_t size, DecodedBitmap* out);

}  // namespace kq
