// The run-time's own reading of Windows bitmap files (the "BMP " resources and
// picture files), apart from drawing them, so that bytes from outside can be
// checked without a display.
#pragma once

#include <cstdint>
#include <vector>

namespace kq {

struct DecodedBitmap {
  int32_t width = 0;   // 1 to 32767: a drawable's bounds are 16-bit
  int32_t height = 0;  // likewise
  std::vector<uint8_t> rgb;  // rows top first, three bytes a pixel
};

// False when the bytes are no bitmap of a known header form, the image is
// empty or too large, or its rows lie outside the bytes. Palettes colour 1, 4
// and 8 bits; 16 and 32 bits follow the file's bit fields (5-5-5 and 8-8-8
// without them); 4 and 8 bits may be run-length encoded. Other depths decode
// as white.
bool DecodeBitmap(const void* data, uint32_t size, DecodedBitmap* decoded);

}  // namespace kq
