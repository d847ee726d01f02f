#include "lang/DrawablePixelGDK.h"

namespace kq {

// One image of one pixel, made and freed here: gdk_pixbuf_get_from_drawable
// reads through scratch images and keeps 112 bytes of them each call.
bool ReadDrawablePixel(GdkDrawable* drawable, int x, int y, uint32_t* rgb) {
  GdkImage* image = gdk_drawable_get_image(drawable, x, y, 1, 1);
  if (!image) return false;
  const guint32 pixel = gdk_image_get_pixel(image, 0, 0);
  g_object_unref(image);
  GdkColormap* colormap = gdk_drawable_get_colormap(drawable);
  if (!colormap) colormap = gdk_colormap_get_system();
  GdkColor color = {};
  gdk_colormap_query_color(colormap, pixel, &color);
  *rgb = static_cast<uint32_t>(color.red >> 8) << 16 | static_cast<uint32_t>(color.green >> 8) << 8 | color.blue >> 8;
  return true;
}

}  // namespace kq
