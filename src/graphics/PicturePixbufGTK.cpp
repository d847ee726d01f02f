/*
 * Moves pixels between pictures and pixbufs, with transparency kept in a separate mask picture on
 * one side and in the alpha channel on the other. The two scales run in opposite directions, so
 * both ways convert with 255 minus the value. Towards a picture, colours and alpha are drawn into
 * two pixmaps; towards a pixbuf, a copy of the drawable's pixels gets its alpha from the mask or
 * from white.
 */
#include "graphics/PicturePixbufGTK.h"

#include <algorithm>
#include <vector>

#include "graphics/OffscreenDrawablePoint.h"
#include "graphics/Picture.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/GTKHelpers";

// The functions that step four bytes a pixel, or write a fourth byte, rely on this layout.
bool HasRGBA(GdkPixbuf* pixbuf) {
  return gdk_pixbuf_get_has_alpha(pixbuf) && gdk_pixbuf_get_n_channels(pixbuf) == 4 &&
         gdk_pixbuf_get_bits_per_sample(pixbuf) == 8;
}

// Uses the pixbuf's own rowstride, since rows may be padded, and its own channel count, so it also
// serves a mask without alpha. The position must lie inside the pixbuf.
guchar* PixelAt(GdkPixbuf* pixbuf, int x, int y) {
  return gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * gdk_pixbuf_get_n_channels(pixbuf);
}

void DrawInto(Drawable* drawable, GdkPixbuf* pixbuf) {
  if (!drawable || !drawable->GetPixmap()) return;
  // Dropped because it would not show what is drawn next.
  drawable->DropPixbuf();
  // A width and height of -1 stand for the whole pixbuf.
  gdk_draw_pixbuf(drawable->GetPixmap(), gOffscreenDrawables->gcOf(drawable), pixbuf, 0, 0, 0, 0, -1, -1, GDK_RGB_DITHER_NONE, 0, 0);
}

// The colours as they are, alpha left out (the mask carries the
// transparency), drawn from the pixbuf's own bytes: GdkRGB reads four bytes
// a pixel and skips the fourth, so no opaque copy is made.
void DrawOpaqueInto(Drawable* drawable, GdkPixbuf* pixbuf) {
  if (!drawable || !drawable->GetPixmap()) return;
  drawable->DropPixbuf();
  gdk_draw_rgb_32_image(drawable->GetPixmap(), gOffscreenDrawables->gcOf(drawable), 0, 0, gdk_pixbuf_get_width(pixbuf),
                        gdk_pixbuf_get_height(pixbuf), GDK_RGB_DITHER_NONE, gdk_pixbuf_get_pixels(pixbuf),
                        gdk_pixbuf_get_rowstride(pixbuf));
}

// Grey levels of 255 minus alpha, black where the pixbuf is opaque, drawn a
// band of rows at a time, so the mask costs no copy of the whole picture.
void DrawMaskOfAlpha(Drawable* drawable, GdkPixbuf* pixbuf) {
  constexpr int kBandRows = 64;
  if (!drawable || !drawable->GetPixmap()) return;
  drawable->DropPixbuf();
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  // One buffer serves all the bands: at a width of 640 it takes 40,960 bytes, whatever the height.
  std::vector<guchar> band(static_cast<size_t>(width) * kBandRows);
  for (int top = 0; top < height; top += kBandRows) {
    // The last band may be shorter: a height of 150 gives bands of 64, 64 and 22 rows.
    const int rows = std::min(kBandRows, height - top);
    for (int row = 0; row < rows; ++row) {
      // Alpha is the fourth byte of a pixel, hence the 3 here and the step of 4 below. Alpha 255
      // gives grey 0, alpha 0 gives 255 and alpha 128 gives 127.
      const guchar* alpha = pixels + static_cast<size_t>(top + row) * rowstride + 3;
      guchar* grey = band.data() + static_cast<size_t>(row) * width;
      for (int x = 0; x < width; ++x) grey[x] = static_cast<guchar>(255 - alpha[4 * x]);
    }
    gdk_draw_gray_image(drawable->GetPixmap(), gOffscreenDrawables->gcOf(drawable), 0, top, width, rows,
                        GDK_RGB_DITHER_NONE, band.data(), width);
  }
}

// If the mask cannot be made, the failure is reported and the picture stays as it is, with its
// colours and no transparency.
void AttachMask(RuntimeObjectHeader* picture, GdkPixbuf* pixbuf) {
  RuntimeObjectHeader* mask = newPicture(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), 32);
  if (!mask) {
    ReportFailure(kSourcePath, __LINE__, "maskBits");
    return;
  }
  DrawMaskOfAlpha(PictureDrawable(mask), pixbuf);
  PictureMaskSetter(picture, mask);
  // The picture keeps a mask picture of its own by now, so this one is no longer needed.
  RuntimeUnlockObject(mask);
}

}  // namespace

void PixbufWhiteToTransparent(GdkPixbuf* pixbuf) {
  if (!HasRGBA(pixbuf)) return;
  for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y) {
    for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x) {
      guchar* pixel = PixelAt(pixbuf, x, y);
      // Only the alpha changes and the colour bytes stay white. A pixel of 255, 255, 254 is left
      // alone.
      if (pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) pixel[3] = 0;
    }
  }
}

void PixbufApplyMask(GdkPixbuf* pixbuf, GdkPixbuf* mask) {
  if (!HasRGBA(pixbuf)) return;
  const int width = std::min(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_width(mask));
  const int height = std::min(gdk_pixbuf_get_height(pixbuf), gdk_pixbuf_get_height(mask));
  for (int y = 0; y < height; ++y) {
    // The old alpha is replaced, not combined with the mask. Pixels beyond the mask's size keep
    // theirs.
    for (int x = 0; x < width; ++x) PixelAt(pixbuf, x, y)[3] = static_cast<guchar>(255 - PixelAt(mask, x, y)[0]);
  }
}

RuntimeObjectHeader* PixbufToPicture(GdkPixbuf* pixbuf, bool withMask) {
  if (!pixbuf) return nullptr;
  RuntimeObjectHeader* picture = newPicture(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), 32);
  if (!picture) {
    ReportFailure(kSourcePath, __LINE__, "picBits");
    return nullptr;
  }
  // Both calls below read the bytes as four to a pixel, so other layouts take the plain drawing
  // path even when a mask is asked for.
  if (withMask && HasRGBA(pixbuf)) {
    DrawOpaqueInto(PictureDrawable(picture), pixbuf);
    AttachMask(picture, pixbuf);
  } else {
    DrawInto(PictureDrawable(picture), pixbuf);
  }
  return picture;
}

GdkPixbuf* PictureToPixbuf(RuntimeObjectHeader* picture, bool withMask) {
  Drawable* drawable = PictureDrawable(picture);
  GdkPixbuf* pixels = drawable ? drawable->GetPixbuf() : nullptr;
  if (!pixels) return nullptr;
  // The alpha is changed below, so the work is done on a copy and the drawable's own pixbuf stays
  // as it was.
  GdkPixbuf* result = gdk_pixbuf_copy(pixels);
  if (!result || !withMask) return result;
  // The picture cannot be nil here, since it had a drawable; its mask may be, and then so is the
  // mask's drawable.
  Drawable* maskDrawable = PictureDrawable(AsPicture(picture)->mask);
  GdkPixbuf* mask = maskDrawable ? maskDrawable->GetPixbuf() : nullptr;
  if (mask) {
    // A mask picture takes precedence, and the transparent setting counts only without mask
    // pixels.
    PixbufApplyMask(result, mask);
  } else if (AsPicture(picture)->transparent) {
    PixbufWhiteToTransparent(result);
  }
  return result;
}

}  // namespace kq
