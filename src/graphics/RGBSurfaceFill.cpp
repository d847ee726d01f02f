// FloodFill: the scanline seed fill over the 4-connected region of the seed's
// colour. It works on one private copy of the pixels and draws the painted
// spans afterwards, so a fill costs one read-back instead of one per pixel.
#include <gtk/gtk.h>

#include <vector>

#include "graphics/Drawable.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsGDK.h"
#include "graphics/OffscreenDrawablePoint.h"
#include "graphics/RGBSurface.h"

namespace kq {
namespace {

// Row y + dy is still to be searched, next to the columns left to right of row y. dy is 1 or -1,
// and Push drops a segment whose target row lies outside the picture, so FillLine needs no row
// check.
struct Segment {
  int32_t y;
  int32_t left;
  int32_t right;
  int32_t dy;
};

class SeedFill {
 public:
  // A pixel is packed as 0xRRGGBB, so the bytes 255, 128, 0 become 0xFF8000, and an alpha byte is
  // left out. Rows are reached through the rowstride because GdkPixbuf may pad them. width and
  // height must not exceed the pixbuf's own.
  SeedFill(GdkPixbuf* pixbuf, int32_t width, int32_t height, uint32_t color)
      : mWidth(width), mHeight(height), mColor(color), mPixels(static_cast<size_t>(width) * height) {
    const guchar* base = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    for (int32_t y = 0; y < height; ++y) {
      const guchar* row = base + y * stride;
      for (int32_t x = 0; x < width; ++x) {
        const guchar* p = row + x * channels;
        mPixels[static_cast<size_t>(y) * width + x] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
      }
    }
  }

  uint32_t At(int32_t x, int32_t y) const { return mPixels[static_cast<size_t>(y) * mWidth + x]; }

  void Run(int32_t seedX, int32_t seedY) {
    mSeed = At(seedX, seedY);
    // Painting must turn IsSeed false for a pixel; with equal colours the same spans would be
    // pushed again without end.
    if (mSeed == mColor) return;
    // The second push is popped first, so the seed's own row is painted before row seedY + 1 is
    // tried.
    Push(seedY, seedX, seedX, 1);
    Push(seedY + 1, seedX, seedX, -1);
    while (!mStack.empty()) {
      const Segment s = mStack.back();
      mStack.pop_back();
      FillLine(s.y + s.dy, s);
    }
  }

  const std::vector<GdkSegment>& Painted() const { return mPainted; }

 private:
  bool IsSeed(int32_t x, int32_t y) const { return At(x, y) == mSeed; }

  void Paint(int32_t from, int32_t to, int32_t y) {
    for (int32_t x = from; x <= to; ++x) mPixels[static_cast<size_t>(y) * mWidth + x] = mColor;
    mPainted.push_back(GdkSegment{from, y, to, y});
  }

  void Push(int32_t y, int32_t left, int32_t right, int32_t dy) {
    if (y + dy < 0 || y + dy >= mHeight) return;
    mStack.push_back(Segment{y, left, right, dy});
  }

  // Paints the runs of the seed's colour on row y that touch columns s.left to s.right, and pushes
  // the spans to search next. A run that overhangs the parent span may lead back round a corner,
  // so the overhang is also pushed in the opposite direction. With a parent span 3 to 5 and a run
  // 1 to 8, it pushes 1 to 2 backwards, 1 to 8 onwards and 6 to 8 backwards.
  void FillLine(int32_t y, const Segment& s) {
    int32_t x = s.left;
    while (x >= 0 && IsSeed(x, y)) --x;
    if (x < s.left) Paint(x + 1, s.left, y);
    int32_t l = x + 1;
    bool painting = x < s.left;
    if (painting) {
      if (l < s.left) Push(y, l, s.left - 1, -s.dy);
      x = s.left + 1;
    }
    while (true) {
      if (painting) {
        const int32_t from = x;
        while (x < mWidth && IsSeed(x, y)) ++x;
        if (x > from) Paint(from, x - 1, y);
        Push(y, l, x - 1, s.dy);
        if (x > s.right + 1) Push(y, s.right + 1, x - 1, -s.dy);
      }
      // The pixel at x is known not to match, or x is already mWidth, so the search for another
      // run starts one further on.
      for (++x; x <= s.right && !IsSeed(x, y); ++x) {
      }
      l = x;
      if (x > s.right) return;
      painting = true;
    }
  }

  int32_t mWidth;
  int32_t mHeight;
  uint32_t mColor;
  uint32_t mSeed = 0;
  std::vector<uint32_t> mPixels;
  std::vector<Segment> mStack;  // grows as the region needs
  std::vector<GdkSegment> mPainted;
};

}  // namespace

void rgbSurfaceSeedFill(RuntimeObjectHeader* surface, int32_t x, int32_t y, uint32_t color) {
  Drawable* drawable = SurfaceDrawable(surface);
  if (!drawable || !SurfaceContains(surface, x, y) || !drawable->GetPixmap()) return;
  GdkPixbuf* pixbuf = drawable->GetPixbuf();
  if (!pixbuf) return;
  const int32_t width = std::min(drawable->Width(), gdk_pixbuf_get_width(pixbuf));
  const int32_t height = std::min(drawable->Height(), gdk_pixbuf_get_height(pixbuf));
  if (x >= width || y >= height) return;
  // The copied pixels hold 24 bits, so the colour is cut to the same bits before Run compares the
  // two.
  SeedFill fill(pixbuf, width, height, color & 0xFFFFFF);
  fill.Run(x, y);
  if (fill.Painted().empty()) return;
  drawable->DropPixbuf();
  GdkGC* gc = gOffscreenDrawables->gcOf(drawable);
  GraphicsGDKSetGCColor(drawable->GetPixmap(), gc, RGBColorFromRGB(color));
  // One request per batch keeps the protocol's request size in reach.
  const std::vector<GdkSegment>& painted = fill.Painted();
  const size_t batch = 8192;
  // 20000 spans go out as batches of 8192, 8192 and 3616.
  for (size_t i = 0; i < painted.size(); i += batch) {
    const size_t count = std::min(batch, painted.size() - i);
    gdk_draw_segments(drawable->GetPixmap(), gc, const_cast<GdkSegment*>(&painted[i]), static_cast<gint>(count));
  }
}

}  // namespace kq
