/*
 * Turns pixels by three shears that run back and forth between two buffers, so the result lands in
 * the destination and the source is overwritten. RotatePixels brings the angle into range, makes a
 * quarter turn first when it is 90 degrees or more either way, and shears by what remains. Shear
 * does the moving for rows and columns alike, splitting a pixel between two neighbouring places
 * when the offset is not whole. PixMapRotate applies this to two drawables, draws the result on
 * the destination's pixmap and drops both pixel copies.
 */
#include "graphics/PixMapRotate.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstring>

#include "graphics/Drawable.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/Graphics2D/PixMapRotate";
constexpr uint32_t kBlank = 0x00FFFFFF;

// The share f of each colour channel; the alpha byte gets none.
uint32_t Part(uint32_t pixel, double f) {
  // Cutting down to an integer keeps each part no larger than its channel, so subtracting it from
  // the pixel borrows nothing from the next one: half of 0x804020 is 0x402010.
  const auto channel = [&](int shift) { return static_cast<uint32_t>(f * ((pixel >> shift) & 0xFF)); };
  return channel(0) + channel(8) * 256 + channel(16) * 65536;
}

enum class Fraction { kNone, kWhole, kBlend };

// Moves every line of a buffer along itself: rows for an x shear, columns for a y shear.
class Shear {
 public:
  Shear(uint32_t* from, uint32_t* to, int32_t width, int32_t height, bool alongRows, int32_t flags)
      : mFrom(from), mTo(to), mWidth(width), mAlongRows(alongRows), mFlags(flags),
        mPixels(alongRows ? width : height), mLines(alongRows ? height : width) {}

  void Run(double factor) {
    // Offsets are centred on line mLines / 2, which stays in place: 4 lines with factor 1 move by
    // -2, -1, 0 and 1.
    double offset = -0.5 * mLines * factor;
    for (int32_t j = 0; j < mLines; ++j, offset += factor) Line(j, offset);
  }

 private:
  uint32_t& From(int32_t line, int32_t i) { return mAlongRows ? mFrom[line * mWidth + i] : mFrom[i * mWidth + line]; }
  uint32_t& To(int32_t line, int32_t i) { return mAlongRows ? mTo[line * mWidth + i] : mTo[i * mWidth + line]; }

  void Line(int32_t j, double offset) {
    // Offsets beyond the line move nothing into it; the bound keeps the integer in range.
    const double limit = 2.0 * mPixels + 2;
    offset = std::fmax(-limit, std::fmin(limit, offset));
    // Goes to the lower integer so that f is not negative: -0.5 gives whole -1 and f 0.5. An exact
    // -2 gives whole -3 and f 1, which kWhole turns back into a move by -2.
    const auto whole = static_cast<int32_t>(offset >= 0 ? std::trunc(offset) : std::trunc(offset - 1.0));
    const double f = offset - whole;
    const Fraction kind = f < 0.0039 ? Fraction::kNone : f > 0.96 ? Fraction::kWhole : Fraction::kBlend;
    const int32_t n = mPixels;
    if (mFlags & kRotateFillBlank) {
      for (int32_t i = 0; i < whole && i < n; ++i) To(j, i) = kBlank;
      if (whole < -1) {
        // Starts one past whole + n, because that place is written after the loop: 10 pixels with
        // whole -3 leave 8 and 9 to fill.
        for (int32_t i = std::max(whole + n + 1, 0); i < n; ++i) To(j, i) = kBlank;
      }
    }
    const uint32_t first = (mFlags & kRotateExtendEdges) ? From(j, 0) : kBlank;
    // What enters the line's first written place from outside the edge, as if a pixel before the
    // first had passed on its share.
    uint32_t carry = kind == Fraction::kNone ? 0 : kind == Fraction::kWhole ? first : Part(first, f);
    for (int32_t i = 0; i < n; ++i) {
      uint32_t p = From(j, i);
      uint32_t left = 0;
      if (kind == Fraction::kWhole) {
        left = p;
        p = 0;
      } else if (kind == Fraction::kBlend) {
        left = Part(p, f);
        p -= left;
      }
      // Place whole + i gets what pixel i keeps plus the share passed on by pixel i - 1: with f
      // 0.25, channels 100 and then 200 give 25 + 150 = 175. When blending, the alpha stays with
      // the kept part, since Part leaves it out.
      const int32_t target = whole + i;
      if (target >= 0 && target < n) To(j, target) = carry + p;
      carry = left;
    }
    // The place after the last pixel lies inside the line only when whole is negative; it takes
    // the last pixel's share, filled up from beyond the edge.
    const int32_t after = whole + n;
    if (after < 0 || after >= n) return;
    const uint32_t last = (mFlags & kRotateExtendEdges) ? From(j, n - 1) : kBlank;
    const uint32_t tail = kind == Fraction::kNone ? last : kind == Fraction::kWhole ? 0 : last - Part(last, f);
    To(j, after) = carry + tail;
  }

  uint32_t* mFrom;
  uint32_t* mTo;
  int32_t mWidth;
  bool mAlongRows;
  int32_t mFlags;
  int32_t mPixels;
  int32_t mLines;
};

void YShear(uint32_t* from, uint32_t* to, int32_t width, int32_t height, int32_t flags, double factor) {
  Shear(from, to, width, height, false, flags).Run(factor);
}

// Three shears by the factors: source to destination, back, and again.
void ThreeShears(uint32_t* source, uint32_t* destination, int32_t width, int32_t height, int32_t flags, double first,
                 double second) {
  // The buffers must alternate, as a shear cannot work in place; an odd number of passes leaves
  // the result in destination.
  XShearPixels(source, destination, width, height, flags, first);
  YShear(destination, source, width, height, flags, second);
  XShearPixels(source, destination, width, height, flags, first);
}

uint32_t* PixelWords(GdkPixbuf* pixbuf) { return reinterpret_cast<uint32_t*>(gdk_pixbuf_get_pixels(pixbuf)); }

// Shear finds a pixel at line * width + i in 32-bit words, so padded rows or three channels would
// be misread.
bool IsPackedRGBA(GdkPixbuf* pixbuf, int32_t width, int32_t height) {
  return pixbuf && gdk_pixbuf_get_n_channels(pixbuf) == 4 && gdk_pixbuf_get_width(pixbuf) == width &&
         gdk_pixbuf_get_height(pixbuf) == height && gdk_pixbuf_get_rowstride(pixbuf) == 4 * width;
}

}  // namespace

void XShearPixels(uint32_t* from, uint32_t* to, int32_t width, int32_t height, int32_t flags, double factor) {
  Shear(from, to, width, height, true, flags).Run(factor);
}

void RotatePixels(uint32_t* source, uint32_t* destination, int32_t width, int32_t height, double angle,
                  int32_t flags) {
  // These steps leave a above -pi and at most pi: 3 pi / 2 becomes -pi / 2, and exactly pi goes to
  // -pi and back.
  double a = std::fmod(angle, 2 * M_PI);
  if (a >= M_PI) a -= 2 * M_PI;
  if (a <= -M_PI) a += 2 * M_PI;
  if (a >= M_PI / 2 || a <= -M_PI / 2) {
    const double turn = a >= M_PI / 2 ? 1 : -1;
    ThreeShears(source, destination, width, height, flags, turn, -turn);
    a -= turn * M_PI / 2;
    if (a > -0.0001 && a < 0.0001) return;
    // The quarter turn ended in destination, but the next three shears read from source.
    std::memcpy(source, destination, sizeof(uint32_t) * static_cast<size_t>(width) * static_cast<size_t>(height));
  }
  // The second factor equals -sin(a). A quarter turn has tan(a / 2) = 1 and sin(a) = 1, hence the
  // factors turn and -turn above.
  const double t = std::tan(a / 2);
  ThreeShears(source, destination, width, height, flags, t, -2 * t / (1 + t * t));
}

void PixMapRotate(Drawable* source, Drawable* destination, double angle, int32_t flags) {
  if (!source || !destination || source == destination) {
    ReportFailure(kSourcePath, __LINE__, "srcDP and dstDP and srcDP != dstDP");
    return;
  }
  int32_t width = 0;
  int32_t height = 0;
  source->GetSize(&width, &height);
  GdkPixbuf* from = source->GetPixbuf();
  GdkPixbuf* to = destination->GetPixbuf();
  GdkPixmap* pixmap = destination->GetPixmap();
  // Checked before any pixel changes, so a mismatch in size or layout leaves both drawables as
  // they were.
  if (!IsPackedRGBA(from, width, height) || !IsPackedRGBA(to, width, height) || !pixmap) return;
  RotatePixels(PixelWords(from), PixelWords(to), width, height, angle, flags);
  GdkGC* gc = gdk_gc_new(pixmap);
  gdk_draw_pixbuf(pixmap, gc, to, 0, 0, 0, 0, width, height, GDK_RGB_DITHER_NONE, 0, 0);
  g_object_unref(gc);
  // Both copies now differ from their pixmaps.
  source->DropPixbuf();
  destination->DropPixbuf();
}

}  // namespace kq
