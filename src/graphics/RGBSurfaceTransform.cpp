// Transform: maps every colour component of the picture through a table of
// 256 integers, one table per component.
#include <gtk/gtk.h>

#include <string>

#include "graphics/Drawable.h"
#include "graphics/GraphicsGDK.h"
#include "graphics/OffscreenDrawablePoint.h"
#include "graphics/RGBSurface.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "lang/UnsupportedFormatRaise.h"

namespace kq {
namespace {

constexpr int32_t kMapUBound = 255;

// An array without dimensions gives -1, which can never equal 255, so it is refused like a map of
// the wrong size.
int32_t UBoundOf(const Array* map) { return map->dimensions > 0 ? map->upperBounds[0] : -1; }

// A map of 256 integers the table can be read from.
bool IsComplete(const Array* map) {
  // The length is compared in bytes: 256 entries of 4 bytes need at least 1024.
  return UBoundOf(map) == kMapUBound && map->buffer && map->bufferLength >= int32_t((kMapUBound + 1) * sizeof(int32_t));
}

// Raises for a nil map or one whose UBound is not 255; the message names the
// last such map in the order blue, green, red.
bool MapsUsable(Array* red, Array* green, Array* blue) {
  if (!red || !green || !blue) {
    RaiseNilObjectException();
    return false;
  }
  const Array* bad = nullptr;
  for (const Array* map : {blue, green, red}) {
    if (UBoundOf(map) != kMapUBound) bad = map;
  }
  if (bad) {
    const std::string message = "Transform map UBound must be 255, not " + std::to_string(UBoundOf(bad));
    RaiseUnsupportedFormatException(message.c_str());
    return false;
  }
  // A map with the right bound but a missing or short buffer raises nothing; the caller just
  // returns and the surface stays as it was.
  return IsComplete(red) && IsComplete(green) && IsComplete(blue);
}

guchar Mapped(const Array* map, guchar component) {
  // The component is a byte, so the index stays within 0 to 255. An entry outside that range keeps
  // only its low eight bits: 256 gives 0, 300 gives 44 and -1 gives 255.
  return static_cast<guchar>(static_cast<const int32_t*>(map->buffer)[component]);
}

// Works in place. The pointer moves on by the channel count, so a fourth byte, the alpha, is
// stepped over unchanged.
void MapPixels(GdkPixbuf* pixbuf, const Array* red, const Array* green, const Array* blue) {
  guchar* base = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y) {
    guchar* pixel = base + y * stride;
    for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x, pixel += channels) {
      pixel[0] = Mapped(red, pixel[0]);
      pixel[1] = Mapped(green, pixel[1]);
      pixel[2] = Mapped(blue, pixel[2]);
    }
  }
}

}  // namespace

void rgbSurfaceTransform(RuntimeObjectHeader* surface, Array* map) { rgbSurfaceTransformRGB(surface, map, map, map); }

void rgbSurfaceTransformRGB(RuntimeObjectHeader* surface, Array* redMap, Array* greenMap, Array* blueMap) {
  // The maps are checked before the surface, so an unsuitable map raises even when there is
  // nothing to draw on.
  if (!MapsUsable(redMap, greenMap, blueMap)) return;
  Drawable* drawable = SurfaceDrawable(surface);
  if (!drawable || !drawable->GetPixmap() || drawable->Width() < 1 || drawable->Height() < 1) return;
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, drawable->Width(), drawable->Height());
  if (!pixbuf) return;
  // Only a successful read leads to any change; otherwise the drawable keeps its pixels and
  // DropPixbuf is not called.
  if (ReadDrawableArea(drawable->GetPixmap(), 0, 0, drawable->Width(), drawable->Height(), pixbuf)) {
    MapPixels(pixbuf, redMap, greenMap, blueMap);
    drawable->DropPixbuf();
    // The two -1 arguments ask GDK for the pixbuf's full width and height.
    gdk_draw_pixbuf(drawable->GetPixmap(), gOffscreenDrawables->gcOf(drawable), pixbuf, 0, 0, 0, 0, -1, -1, GDK_RGB_DITHER_NONE, 0,
                    0);
  }
  // This function owns the pixbuf and releases it whether or not the read succeeded.
  g_object_unref(pixbuf);
}

}  // namespace kq
