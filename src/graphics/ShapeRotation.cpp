/*
 * Draws an image turned by any angle by way of two off-screen squares of the same size.
 * DrawRotatedImage paints image and mask into the first, rotates each into the second, and copies
 * the box found by TurnedBox to the target. The same left and top serve both paintings, so mask
 * and image stay in register. Both squares are let go before a true return.
 */
#include "graphics/ShapeRotation.h"

#include <algorithm>
#include <cmath>

#include "graphics/Drawable.h"
#include "graphics/OffscreenDrawablePoint.h"
#include "graphics/PixMapRotate.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/Graphics2D/ShapePlotter";
constexpr int64_t kLargestSquare = 32767;

// An odd side, so that the square has a middle pixel.
int64_t SquareSide(int32_t width, int32_t height) {
  // 100 by 50 gives 150, which is even, so the side is 149; 3 by 4 stays 7. The 64-bit sum cannot
  // overflow before the limit is checked.
  const int64_t sum = int64_t{width} + height;
  return sum % 2 ? sum : sum - 1;
}

Drawable* NewSquare(int32_t side) {
  Rect bounds;
  SetRect(&bounds, 0, 0, static_cast<int16_t>(side), static_cast<int16_t>(side));
  return NewOffscreenDrawable(bounds, 32);
}

void Paint(Drawable* pane, const std::function<void(Graphics*, int32_t, int32_t)>& paint, int32_t left,
           int32_t top) {
  Graphics* graphics = pane->NewGraphics();
  if (!graphics) return;
  paint(graphics, left, top);
  GraphicsDelete(graphics);
}

// The box that the image's rectangle covers once turned about the square's middle.
Rect TurnedBox(int32_t side, int32_t left, int32_t top, int32_t width, int32_t height, double rotation) {
  const double middle = side / 2.0;
  const double c = std::cos(rotation);
  const double s = std::sin(rotation);
  // The limits start at the opposite ends, so the first corner replaces them.
  double minX = side;
  double minY = side;
  double maxX = 0;
  double maxY = 0;
  for (auto [x, y] : {std::pair<double, double>{left, top}, {left + width, top}, {left, top + height},
                      {left + width, top + height}}) {
    const double dx = x - middle;
    const double dy = y - middle;
    const double tx = middle + dx * c - dy * s;
    const double ty = middle + dx * s + dy * c;
    minX = std::min(minX, tx);
    minY = std::min(minY, ty);
    maxX = std::max(maxX, tx);
    maxY = std::max(maxY, ty);
  }
  // Clamping comes before narrowing; as the side is at most 32767, the result fits a Rect's 16
  // bits.
  const auto clamp = [&](double v) { return static_cast<int16_t>(std::clamp(v, 0.0, static_cast<double>(side))); };
  Rect box;
  SetRect(&box, clamp(std::floor(minX)), clamp(std::floor(minY)), clamp(std::ceil(maxX)), clamp(std::ceil(maxY)));
  return box;
}

}  // namespace

bool DrawRotatedImage(Graphics* target, const RotatedImage& image, double rotation, int32_t centreX,
                      int32_t centreY) {
  if (image.width < 1 || image.height < 1) return false;
  const int64_t side64 = SquareSide(image.width, image.height);
  if (side64 > kLargestSquare) return false;
  const auto side = static_cast<int32_t>(side64);
  // Halves are cut off: a width of 100 in a side of 149 gives 24.5, so left is 24.
  const int32_t left = static_cast<int32_t>(0.5 * (side - image.width));
  const int32_t top = static_cast<int32_t>(0.5 * (side - image.height));
  Drawable* work = NewSquare(side);
  Drawable* result = work ? NewSquare(side) : nullptr;
  if (!result) {
    // The first square may exist without the second and must then be released here.
    if (work) DrawableUnlock(work);
    return false;
  }
  Paint(work, image.paintImage, left, top);
  PixMapRotate(work, result, -rotation, kRotateExtendEdges);
  DrawableEnsureMask(work);
  DrawableEnsureMask(result);
  Drawable* workMask = work->mMask;
  Drawable* resultMask = result->mMask;
  if (!workMask || !resultMask) {
    ReportFailure(kSourcePath, __LINE__, "srcMask and dstMask");
  } else {
    // Image edges are extended but mask edges stay blank, so the mask alone bounds what is copied.
    Paint(workMask, image.paintMask, left, top);
    PixMapRotate(workMask, resultMask, -rotation, kRotateFillBlank);
    const Rect box = TurnedBox(side, left, top, image.width, image.height, rotation);
    // For a side of 149, side / 2 is 74, the middle pixel, which lands on the centre. Adding the
    // box's corner keeps that true when just part of the square is copied.
    target->CopyDrawable(centreX - side / 2 + box.left, centreY - side / 2 + box.top, result, box.left, box.top,
                         box.right - box.left, box.bottom - box.top, true);
  }
  DrawableUnlock(result);
  DrawableUnlock(work);
  return true;
}

}  // namespace kq
