// Icons of menu items from the application's Pictures.
#include "graphics/Picture.h"
#include "ui/XMenuGTKWidgets.h"

namespace kq {
namespace {

DrawablePane* DrawableOf(RuntimeObjectHeader* picture) {
  return picture ? reinterpret_cast<PictureObject*>(picture)->drawable : nullptr;
}

// Black mask pixels are opaque, white ones transparent.
guchar MaskAlpha(const DrawablePane& mask, int32_t x, int32_t y) {
  if (x >= mask.Width() || y >= mask.Height()) return 255;
  const uint8_t* rgb = mask.Row(y) + 3 * x;
  return static_cast<guchar>(255 - (rgb[0] + rgb[1] + rgb[2]) / 3);
}

bool IsWhite(const uint8_t* rgb) { return rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255; }

}  // namespace

GdkPixbuf* XMenuIconOfPicture(RuntimeObjectHeader* picture) {
  const DrawablePane* drawable = DrawableOf(picture);
  if (!drawable || drawable->Width() <= 0 || drawable->Height() <= 0) return nullptr;
  GdkPixbuf* icon = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, drawable->Width(), drawable->Height());
  if (!icon) return nullptr;
  const DrawablePane* mask = DrawableOf(reinterpret_cast<PictureObject*>(picture)->mask);
  const bool whiteIsClear = reinterpret_cast<PictureObject*>(picture)->transparent != 0;
  const int stride = gdk_pixbuf_get_rowstride(icon);
  guchar* pixels = gdk_pixbuf_get_pixels(icon);
  for (int32_t y = 0; y < drawable->Height(); ++y) {
    const uint8_t* source = drawable->Row(y);
    guchar* target = pixels + y * stride;
    for (int32_t x = 0; x < drawable->Width(); ++x, source += 3, target += 4) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
      if (mask) {
        target[3] = MaskAlpha(*mask, x, y);
      } else {
        target[3] = whiteIsClear && IsWhite(source) ? 0 : 255;
      }
    }
  }
  return icon;
}

}  // namespace kq
