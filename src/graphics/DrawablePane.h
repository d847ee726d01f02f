// A drawing surface. For now it holds the pixels a decoded bitmap gives, as
// contiguous rows of red, green and blue bytes; a new one is white.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kq {

class DrawablePane {
 public:
  DrawablePane(int32_t width, int32_t height, int32_t depth);

  int32_t Width() const { return mWidth; }
  int32_t Height() const { return mHeight; }
  int32_t Depth() const { return mDepth; }
  // Row y (0 at the top) of 3 x width bytes.
  uint8_t* Row(int32_t y) { return mRGB.data() + RowOffset(y); }
  const uint8_t* Row(int32_t y) const { return mRGB.data() + RowOffset(y); }

 private:
  size_t RowOffset(int32_t y) const;

  int32_t mWidth;
  int32_t mHeight;
  int32_t mDepth;
  std::vector<uint8_t> mRGB;
};

// A new depth-24 drawable of the pixels of a BMP file held in memory, or nil
// when the bytes do not hold one.
DrawablePane* DrawablePaneDrawBitmap(const void* data, uint32_t size);

}  // namespace kq
