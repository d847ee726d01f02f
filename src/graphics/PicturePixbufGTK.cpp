#include "graphics/PicturePixbufGTK.h"

#include <algorithm>

#include "graphics/OffscreenDrawablePoint.h"
#include "graphics/Picture.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/GTKHelpers";

bool HasRGBA(GdkPixbuf* pixbuf) {
  return gdk_pixbuf_get_has_alpha(pixbuf) && gdk_pixbuf_get_n_channels(pixbuf) == 4 &&
         gdk_pixbuf_get_bits_per_sample(pixbuf) == 8;
}

guchar* PixelAt(GdkPixbuf* pixbuf, int x, int y) {
  return gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * gdk_pixbuf_get_n_channels(pixbuf);
}

// Grey levels of 255 minus alpha: black where the pixbuf is opaque.
GdkPixbuf* MaskOfAlpha(GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  GdkPixbuf* mask = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
  if (!mask) return nullptr;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      guchar* grey = PixelAt(mask, x, y);
      grey[0] = grey[1] = grey[2] = static_cast<guchar>(255 - PixelAt(pixbuf, x, y)[3]);
    }
  }
  return mask;
}

void DrawInto(Drawable* drawable, GdkPixbuf* pixbuf) {
  if (!drawable || !drawable->GetPixmap()) return;
  drawable->DropPixbuf();
  gdk_draw_pixbuf(drawable->GetPixmap(), gOffscreenDrawables->gcOf(drawable), pixbuf, 0, 0, 0, 0, -1, -1, GDK_RGB_DITHER_NONE, 0, 0);
}

// The pixels as they are, alpha left out: the mask carries the transparency.
GdkPixbuf* OpaqueCopy(GdkPixbuf* pixbuf) {
  GdkPixbuf* opaque = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, gdk_pixbuf_get_width(pixbuf),
                                     gdk_pixbuf_get_height(pixbuf));
  if (!opaque) return nullptr;
  for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y) {
    for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x) std::copy_n(PixelAt(pixbuf, x, y), 3, PixelAt(opaque, x, y));
  }
  return opaque;
}

void AttachMask(RuntimeObjectHeader* picture, GdkPixbuf* pixbuf) {
  GdkPixbuf* maskPixels = MaskOfAlpha(pixbuf);
  if (!maskPixels) return;
  RuntimeObjectHeader* mask = newPicture(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), 32);
  if (!mask) {
    ReportFailure(kSourcePath, __LINE__, "maskBits");
  } else {
    DrawInto(PictureDrawable(mask), maskPixels);
    PictureMaskSetter(picture, mask);
    RuntimeUnlockObject(mask);
  }
  g_object_unref(maskPixels);
}

}  // namespace

void PixbufWhiteToTransparent(GdkPixbuf* pixbuf) {
  if (!HasRGBA(pixbuf)) return;
  for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y) {
    for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x) {
      guchar* pixel = PixelAt(pixbuf, x, y);
      if (pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) pixel[3] = 0;
    }
  }
}

void PixbufApplyMask(GdkPixbuf* pixbuf, GdkPixbuf* mask) {
  if (!HasRGBA(pixbuf)) return;
  const int width = std::min(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_width(mask));
  const int height = std::min(gdk_pixbuf_get_height(pixbuf), gdk_pixbuf_get_height(mask));
  for (int y = 0; y < height; ++y) {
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
  const bool maskFromAlpha = withMask && HasRGBA(pixbuf);
  GdkPixbuf* pixels = maskFromAlpha ? OpaqueCopy(pixbuf) : static_cast<GdkPixbuf*>(g_object_ref(pixbuf));
  if (pixels) {
    DrawInto(PictureDrawable(picture), pixels);
    g_object_unref(pixels);
  }
  if (maskFromAlpha) AttachMask(picture, pixbuf);
  return picture;
}

GdkPixbuf* PictureToPixbuf(RuntimeObjectHeader* picture, bool withMask) {
  Drawable* drawable = PictureDrawable(picture);
  GdkPixbuf* pixels = drawable ? drawable->GetPixbuf() : nullptr;
  if (!pixels) return nullptr;
  GdkPixbuf* result = gdk_pixbuf_copy(pixels);
  if (!result || !withMask) return result;
  Drawable* maskDrawable = PictureDrawable(AsPicture(picture)->mask);
  GdkPixbuf* mask = maskDrawable ? maskDrawable->GetPixbuf() : nullptr;
  if (mask) {
    PixbufApplyMask(result, mask);
  } else if (AsPicture(picture)->transparent) {
    PixbufWhiteToTransparent(result);
  }
  return result;
}

}  // namespace kq
