// Icons of menu items from the application's Pictures.
#include "graphics/Picture.h"
#include "ui/XMenuGTKWidgets.h"

namespace kq {
namespace {

// The cast is unchecked: the caller must pass a Picture or nil. Nil and a Picture without a
// drawable both give nullptr.
Drawable* DrawableOf(RuntimeObjectHeader* picture) {
  return picture ? reinterpret_cast<PictureObject*>(picture)->drawable : nullptr;
}

// Rows may be padded, so y steps by the row stride; x steps by 3 or 4 bytes, depending on whether
// the pixbuf has alpha.
const guchar* PixelAt(GdkPixbuf* pixels, int32_t x, int32_t y) {
  return gdk_pixbuf_get_pixels(pixels) + y * gdk_pixbuf_get_rowstride(pixels) + x * gdk_pixbuf_get_n_channels(pixels);
}

// Black mask pixels are opaque, white ones transparent.
guchar MaskAlpha(GdkPixbuf* mask, int32_t x, int32_t y) {
  // A mask smaller than the picture leaves the uncovered part opaque.
  if (x >= gdk_pixbuf_get_width(mask) || y >= gdk_pixbuf_get_height(mask)) return 255;
  const guchar* rgb = PixelAt(mask, x, y);
  // The mean of the channels, inverted: white gives 0, black 255, and a grey of 128 gives 127.
  return static_cast<guchar>(255 - (rgb[0] + rgb[1] + rgb[2]) / 3);
}

bool IsWhite(const uint8_t* rgb) { return rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255; }

}  // namespace

// The caller owns the returned pixbuf. A mask takes precedence over the transparent flag, which is
// consulted only when the mask yields no pixbuf.
GdkPixbuf* XMenuIconOfPicture(RuntimeObjectHeader* picture) {
  Drawable* drawable = DrawableOf(picture);
  GdkPixbuf* pixels = drawable ? drawable->GetPixbuf() : nullptr;
  if (!pixels) return nullptr;
  // The new buffer is not cleared, so the loop has to write all four bytes of each pixel.
  GdkPixbuf* icon = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, drawable->Width(), drawable->Height());
  if (!icon) return nullptr;
  Drawable* maskDrawable = DrawableOf(reinterpret_cast<PictureObject*>(picture)->mask);
  GdkPixbuf* mask = maskDrawable ? maskDrawable->GetPixbuf() : nullptr;
  const bool whiteIsClear = reinterpret_cast<PictureObject*>(picture)->transparent != 0;
  const int stride = gdk_pixbuf_get_rowstride(icon);
  guchar* target = gdk_pixbuf_get_pixels(icon);
  for (int32_t y = 0; y < drawable->Height(); ++y, target += stride) {
    for (int32_t x = 0; x < drawable->Width(); ++x) {
      const guchar* source = PixelAt(pixels, x, y);
      guchar* pixel = target + 4 * x;
      pixel[0] = source[0];
      pixel[1] = source[1];
      pixel[2] = source[2];
      if (mask) {
        pixel[3] = MaskAlpha(mask, x, y);
      } else {
        pixel[3] = whiteIsClear && IsWhite(source) ? 0 : 255;
      }
    }
  }
  return icon;
}

}  // namespace kq
