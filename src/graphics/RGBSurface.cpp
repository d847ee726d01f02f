/*
 * Gives access to single pixels of a picture through a surface object that holds one reference to
 * it. Reads and writes first find the picture's drawable and then check the coordinates against
 * the surface's size; a nil surface or a point outside reads as 0 and is not written.
 * NewRGBSurface takes the picture's reference and RGBSurfaceDestructor gives it back.
 */
#include "graphics/RGBSurface.h"

#include "graphics/GraphicsGDK.h"
#include "graphics/Picture.h"
#include "lang/DrawablePixelGDK.h"

namespace kq {
namespace {

RGBSurfaceObject* AsSurface(RuntimeObjectHeader* surface) { return reinterpret_cast<RGBSurfaceObject*>(surface); }

}  // namespace

Drawable* SurfaceDrawable(RuntimeObjectHeader* surface) {
  return surface ? PictureDrawable(AsSurface(surface)->picture) : nullptr;
}

bool SurfaceContains(RuntimeObjectHeader* surface, int32_t x, int32_t y) {
  // Reads the surface without a nil check; the callers here test SurfaceDrawable first, which is
  // nil for a nil surface.
  return x >= 0 && y >= 0 && x < AsSurface(surface)->width && y < AsSurface(surface)->height;
}

RuntimeObjectHeader* NewRGBSurface(RuntimeObjectHeader* picture, int32_t width, int32_t height) {
  RuntimeObjectHeader* surface = ObjectDefinitionNewInstance(RGBSurfaceClassDefinition());
  if (!surface) return nullptr;
  // Locked only once the surface exists, so a failed creation leaves the picture's count alone.
  RuntimeLockObject(picture);
  AsSurface(surface)->picture = picture;
  AsSurface(surface)->width = width;
  AsSurface(surface)->height = height;
  AsSurface(surface)->depth = 32;
  return surface;
}

void RGBSurfaceDestructor(RuntimeObjectHeader* surface) {
  if (!surface || !AsSurface(surface)->picture) return;
  RuntimeObjectHeader* picture = AsSurface(surface)->picture;
  // Cleared before the unlock, so a second run finds no picture and releases nothing twice.
  AsSurface(surface)->picture = nullptr;
  RuntimeUnlockObject(picture);
}

uint32_t rgbSurfaceGetPixel(RuntimeObjectHeader* surface, int32_t x, int32_t y) {
  Drawable* drawable = SurfaceDrawable(surface);
  if (!drawable || !SurfaceContains(surface, x, y)) return 0;
  GdkPixbuf* pixbuf = drawable->GetPixbuf();
  // A picture too large for a copy of its pixels in this process is read a
  // pixel at a time, as its Graphics reads it.
  if (!pixbuf) {
    uint32_t rgb = 0;
    GdkPixmap* pixmap = drawable->GetPixmap();
    return pixmap && ReadDrawablePixel(pixmap, x, y, &rgb) ? rgb : 0;
  }
  // The pixel copy has its own size, which is checked besides the surface's before the address is
  // computed.
  if (x >= gdk_pixbuf_get_width(pixbuf) || y >= gdk_pixbuf_get_height(pixbuf)) return 0;
  const guchar* pixel = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) +
                        x * gdk_pixbuf_get_n_channels(pixbuf);
  // Bytes 0x12, 0x34, 0x56 become 0x123456; an alpha byte is left out.
  return static_cast<uint32_t>(pixel[0]) << 16 | static_cast<uint32_t>(pixel[1]) << 8 | pixel[2];
}

void rgbSurfaceSetPixel(RuntimeObjectHeader* surface, int32_t x, int32_t y, uint32_t color) {
  Drawable* drawable = SurfaceDrawable(surface);
  // The mask drops the top byte: 0xFF123456 is written as 0x123456.
  if (drawable && SurfaceContains(surface, x, y)) drawable->WritePixel(x, y, color & 0xFFFFFF);
}

}  // namespace kq
