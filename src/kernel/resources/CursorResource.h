// Cursors of the application's resources: a "CURS" record is a 16x16 1-bit
// image and mask, rows of two bytes with the leftmost pixel in the high bit,
// then the hot spot as big-endian vertical and horizontal values.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>

namespace kq {

constexpr uint32_t kCursorRecordSize = 68;
constexpr int kCursorSide = 16;

// The record in the form X bitmaps take: leftmost pixel in the low bit.
struct CursorBits {
  uint8_t image[32];
  uint8_t mask[32];
  int16_t hotX;  // horizontal
  int16_t hotY;  // vertical
};

// False, reported, when the data is shorter than a record. A hot spot outside
// the 16x16 image would make the X server fail the cursor; it is reported and
// brought to the nearest pixel.
bool CursorBitsFromRecord(const void* data, uint32_t size, CursorBits* bits);

}  // namespace kq
