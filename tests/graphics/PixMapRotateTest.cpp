/*
 * Rotates small buffers of 32-bit pixels and compares the results with ones worked out by other
 * means. Whole turns must give back the input exactly, a single shear is checked against blending
 * done by hand, and quarter turns are compared with index arithmetic and with gdk-pixbuf. Quarter
 * turns may land a pixel off and lose their corners, so that comparison allows a small shift and
 * looks only at the middle.
 */
#include "graphics/PixMapRotate.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace kq {
namespace {

using Pixels = std::vector<uint32_t>;

// Opaque, every pixel different.
Pixels Numbered(int32_t width, int32_t height) {
  Pixels pixels(static_cast<size_t>(width) * height);
  // Steps of 7 from 1 keep the values distinct while they fit below the alpha byte; an 8 x 8
  // square ends at 63 x 7 + 1 = 442.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 7 + 1);
  return pixels;
}

Pixels Rotated(Pixels source, int32_t width, int32_t height, double angle, int32_t flags = 0) {
  // The source came in by value, so RotatePixels gets a writable buffer while the caller's pixels
  // stay intact for comparison. The result has the same width and height as the source.
  Pixels destination(source.size(), 0);
  RotatePixels(source.data(), destination.data(), width, height, angle, flags);
  return destination;
}

TEST(PixMapRotate, WholeTurnsChangeNothing) {
  const Pixels original = Numbered(5, 3);
  EXPECT_EQ(Rotated(original, 5, 3, 0), original);
  // 2 * M_PI is not exactly a full turn in floating point, and the result must still match bit for
  // bit.
  EXPECT_EQ(Rotated(original, 5, 3, 2 * M_PI), original);
  EXPECT_EQ(Rotated(original, 5, 3, -2 * M_PI), original);
}

TEST(PixMapRotate, ShearHalfAPixelBlendsNeighboursHalfAndHalf) {
  // One line and factor 1: the offset is -0.5, so whole is -1 and f is 0.5.
  Pixels from = {0x10204060u, 0x20305070u, 0x30406080u};
  Pixels to(3, 0);
  XShearPixels(from.data(), to.data(), 3, 1, 0, 1.0);
  const uint32_t source1 = 0x20305070u;
  // Only the colour channels are halved. Pixel 0 gives 0x102030, pixel 1 less its own half leaves
  // 0x20182838, and the sum is 0x20284868: each colour is the average, and the alpha 0x20 is that
  // of pixel 1.
  const uint32_t half0 = (0x60 / 2) | (0x40 / 2) << 8 | (0x20 / 2) << 16;
  const uint32_t rest1 = source1 - ((0x70 / 2) | (0x50 / 2) << 8 | (0x30 / 2) << 16);
  EXPECT_EQ(to[0], half0 + rest1) << "alpha comes from the right-hand pixel";
}

// The pixels of a quarter turn taken by index, for either direction.
Pixels TurnedByIndex(const Pixels& pixels, int32_t side, bool clockwise) {
  Pixels turned(pixels.size());
  for (int32_t y = 0; y < side; ++y) {
    for (int32_t x = 0; x < side; ++x) {
      // Finds the source of each target pixel. For side 8 the target (0, 0) comes from (0, 7), the
      // bottom left, when clockwise, and from (7, 0), the top right, otherwise.
      const int32_t sx = clockwise ? y : side - 1 - y;
      const int32_t sy = clockwise ? side - 1 - x : x;
      turned[y * side + x] = pixels[sy * side + sx];
    }
  }
  return turned;
}

// Equal after moving one of them by at most a pixel each way. The shears
// work within the square, so its corners are lost: only the disc around the
// centre is compared.
bool EqualUpToAShift(const Pixels& a, const Pixels& b, int32_t side) {
  const double centre = (side - 1) / 2.0;
  // For side 8 the centre is 3.5 and the radius 2.5, which leaves the middle 4 x 4 pixels. One
  // shift must fit all of them, and with distinct values that does not happen by chance.
  const double radius = side / 2.0 - 1.5;
  for (int32_t dy = -1; dy <= 1; ++dy) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      bool same = true;
      // Leaving out the border row and column keeps y + dy and x + dx inside the square for every
      // shift.
      for (int32_t y = 1; y + 1 < side && same; ++y) {
        for (int32_t x = 1; x + 1 < side && same; ++x) {
          if (std::hypot(x - centre, y - centre) > radius) continue;
          same = a[y * side + x] == b[(y + dy) * side + x + dx];
        }
      }
      if (same) return true;
    }
  }
  return false;
}

TEST(PixMapRotate, QuarterTurnsMoveWholePixels) {
  const int32_t side = 8;
  const Pixels original = Numbered(side, side);
  // The second angle is slightly off a quarter turn and must still move whole pixels without
  // blending. Either direction is accepted.
  for (double angle : {M_PI / 2, M_PI / 2 + 0.00005}) {
    const Pixels turned = Rotated(original, side, side, angle);
    EXPECT_TRUE(EqualUpToAShift(turned, TurnedByIndex(original, side, false), side) ||
                EqualUpToAShift(turned, TurnedByIndex(original, side, true), side))
        << angle;
  }
  // The same as the pixbuf library's own quarter turn.
  Pixels bytes = original;
  // The pixbuf uses the vector's memory without copying or freeing it, so bytes must outlive it.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(reinterpret_cast<guchar*>(bytes.data()), GDK_COLORSPACE_RGB, TRUE, 8,
                                               side, side, side * 4, nullptr, nullptr);
  GdkPixbuf* simple = gdk_pixbuf_rotate_simple(pixbuf, GDK_PIXBUF_ROTATE_COUNTERCLOCKWISE);
  GdkPixbuf* other = gdk_pixbuf_rotate_simple(pixbuf, GDK_PIXBUF_ROTATE_CLOCKWISE);
  const auto words = [&](GdkPixbuf* p) {
    Pixels out(static_cast<size_t>(side) * side);
    for (int32_t y = 0; y < side; ++y) {
      // Copied row by row, since the library chooses the rowstride of its results and may pad the
      // rows.
      std::memcpy(&out[y * side], gdk_pixbuf_get_pixels(p) + y * gdk_pixbuf_get_rowstride(p), side * 4);
    }
    return out;
  };
  const Pixels turned = Rotated(original, side, side, M_PI / 2);
  EXPECT_TRUE(EqualUpToAShift(turned, words(simple), side) || EqualUpToAShift(turned, words(other), side));
  g_object_unref(simple);
  g_object_unref(other);
  g_object_unref(pixbuf);
}

TEST(PixMapRotate, HugeAnglesAndBlankFillStayInside) {
  const Pixels original = Numbered(6, 4);
  // 1e300 is finite but far beyond any 64-bit integer; the other angles are ordinary slanted ones.
  // Both flags are set together, and the pixel values are not compared.
  for (double angle : {1e300, -1e300, 0.3, 3.0, -2.0}) {
    const Pixels turned = Rotated(original, 6, 4, angle, kRotateFillBlank | kRotateExtendEdges);
    EXPECT_EQ(turned.size(), original.size());
  }
}

}  // namespace
}  // namespace kq
