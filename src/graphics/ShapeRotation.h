// Drawing an image turned by any angle: the image and its mask are painted
// into the middle of a square off-screen pane, rotated with PixMapRotate into
// a second square, and the rotated box is copied through its mask.
#pragma once

#include <cstdint>
#include <functional>

#include "graphics/Graphics.h"

namespace kq {

struct RotatedImage {
  int32_t width;   // of the unrotated image
  int32_t height;
  // Paint the image, or its mask (black opaque), into the box of the image's
  // size at (left, top) of the square.
  std::function<void(Graphics* square, int32_t left, int32_t top)> paintImage;
  std::function<void(Graphics* squareMask, int32_t left, int32_t top)> paintMask;
};

// The image turned by the rotation (radians, clockwise on screen) with its
// centre at (centreX, centreY) of the target; false when the square would
// pass 32767 pixels or cannot be made.
bool DrawRotatedImage(Graphics* target, const RotatedImage& image, double rotation, int32_t centreX,
                      int32_t centreY);

}  // namespace kq
