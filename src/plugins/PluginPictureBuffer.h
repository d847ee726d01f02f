// Pictures that plug-ins make from pixels of their own.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Pixel formats: 1 R,G,B; 2 B,G,R; 3 x,R,G,B; 4 B,G,R,x (x ignored).
constexpr int32_t kPluginPixelsRGB = 1;
constexpr int32_t kPluginPixelsBGR = 2;
constexpr int32_t kPluginPixelsXRGB = 3;
constexpr int32_t kPluginPixelsBGRX = 4;

// One row of width pixels of the format as packed R, G, B bytes.
void PluginPixelRowToRGB(int32_t format, const uint8_t* source, int32_t width, uint8_t* rgb);

// Exported. A new Picture (the caller's reference) of width x height pixels
// read from rows rowBytes apart; nil for no bytes, a side below one pixel or
// above 32767 (pane bounds are 16-bit), an unknown format, rows shorter than their pixels, a source of more than
// 2^31 bytes, a packed R, G, B copy of more than 2^30 bytes, or memory that cannot be had.
RuntimeObjectHeader* TULOBuildPictureFromBuffer(int32_t width, int32_t height, int32_t format, const uint8_t* bytes,
                                                int32_t rowBytes);

}  // namespace kq
