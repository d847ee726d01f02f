/*
 * Sets up a pane's pixels as white, three 0xFF bytes each, and locates its rows.
 */
#include "graphics/DrawablePane.h"

namespace kq {

constexpr uint8_t kWhite = 0xFF;

DrawablePane::DrawablePane(int32_t width, int32_t height, int32_t depth)
    : mWidth(width),
      mHeight(height),
      mDepth(depth),
      mRGB(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, kWhite) {}

// At width 10, row 2 starts at byte 60.
size_t DrawablePane::RowOffset(int32_t y) const { return static_cast<size_t>(y) * 3 * static_cast<size_t>(mWidth); }

}  // namespace kq
