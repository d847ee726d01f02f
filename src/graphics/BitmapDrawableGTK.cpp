/*
 * Decodes a bitmap file to plain RGB rows, creates an off-screen drawable of that size and copies
 * the rows into its pixmap, if it has one.
 */
#include "graphics/BitmapDrawable.h"

#include "graphics/BitmapDecoding.h"
#include "graphics/OffscreenDrawablePoint.h"

namespace kq {

Drawable* DrawablePaneDrawBitmap(const void* data, uint32_t size) {
  DecodedBitmap bitmap;
  if (!DecodeBitmap(data, size, &bitmap)) return nullptr;
  Rect bounds;
  // The casts lose nothing, since a decoded side is at most 32767.
  SetRect(&bounds, 0, 0, static_cast<int16_t>(bitmap.width), static_cast<int16_t>(bitmap.height));
  Drawable* drawable = gOffscreenDrawables->create(bounds, 24);
  if (!drawable) return nullptr;
  if (GdkPixmap* pixmap = drawable->GetPixmap()) {
    gdk_draw_rgb_image(pixmap, gOffscreenDrawables->gcOf(drawable), 0, 0, bitmap.width, bitmap.height, GDK_RGB_DITHER_MAX,
                       bitmap.rgb.data(), 3 * bitmap.width);
  }
  return drawable;
}

}  // namespace kq
