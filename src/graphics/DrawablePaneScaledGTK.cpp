// Drawing an off-screen drawable into a drawing context: straight copies,
// nearest-neighbour scaling, and transparency from the mask or from white.
#include <algorithm>

#include "graphics/DrawablePane.h"
#include "graphics/GraphicsGDKCoordinates.h"
#include "graphics/PicturePixbufGTK.h"

namespace kq {

namespace {

struct Area {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

Area AreaOf(const Rect& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

bool InsidePixmap(GdkPixmap* pixmap, const Area& area) {
  gint width = 0;
  gint height = 0;
  gdk_drawable_get_size(pixmap, &width, &height);
  return area.x >= 0 && area.y >= 0 && area.x + area.width <= width && area.y + area.height <= height;
}

// The source area of the pixmap scaled to the size, or nil when the area
// does not lie within the pixmap.
GdkPixbuf* ScaledCopy(GdkPixmap* pixmap, const Area& source, int32_t width, int32_t height) {
  if (!pixmap || !InsidePixmap(pixmap, source)) return nullptr;
  GdkPixbuf* unscaled = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, source.width, source.height);
  if (!unscaled) return nullptr;
  GdkPixbuf* scaled = nullptr;
  if (gdk_pixbuf_get_from_drawable(unscaled, pixmap, nullptr, source.x, source.y, 0, 0, source.width, source.height)) {
    scaled = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
  }
  if (scaled) {
    gdk_pixbuf_scale(unscaled, scaled, 0, 0, width, height, 0, 0, static_cast<double>(width) / source.width,
                     static_cast<double>(height) / source.height, GDK_INTERP_NEAREST);
  }
  g_object_unref(unscaled);
  return scaled;
}

}  // namespace

void DrawablePane::DrawScaled(Graphics* graphics, const Rect& source, const Rect& destination, bool useMask) {
  const Area from = AreaOf(source);
  const Area to = AreaOf(destination);
  if (from.width < 1 || from.height < 1 || to.width < 1 || to.height < 1) return;
  const bool scaled = from.width != to.width || from.height != to.height;
  auto* target = reinterpret_cast<GdkDrawable*>(graphics->GetHandle(kHandleDrawable));
  auto* gc = reinterpret_cast<GdkGC*>(graphics->GetHandle(kHandleGC));
  if (!target || !gc || !mPixmap) return;
  // The destination comes without the origin, which the conversion takes off again.
  Rect local = destination;
  OffsetRect(&local, static_cast<int16_t>(graphics->mOriginX), static_cast<int16_t>(graphics->mOriginY));
  const DeviceRect whole = GraphicsRectToDrawable(graphics, local, false);
  const DeviceRect shown = GraphicsRectToDrawable(graphics, local, true);
  if (shown.Width() < 1 || shown.Height() < 1) return;
  // What clipping cut off at the left and top is skipped in the source too.
  const int32_t skipX = shown.left - whole.left;
  const int32_t skipY = shown.top - whole.top;

  if (!scaled && !mMask && !useMask) {
    // Pixels outside the pixmap are undefined, so the copy stops at its edges.
    gint pixmapWidth = 0;
    gint pixmapHeight = 0;
    gdk_drawable_get_size(mPixmap, &pixmapWidth, &pixmapHeight);
    const int32_t x = from.x + skipX;
    const int32_t y = from.y + skipY;
    const int32_t width = std::min({from.width - skipX, shown.Width(), pixmapWidth - x});
    const int32_t height = std::min({from.height - skipY, shown.Height(), pixmapHeight - y});
    if (x >= 0 && y >= 0 && width > 0 && height > 0) {
      gdk_draw_drawable(target, gc, mPixmap, x, y, shown.left, shown.top, width, height);
    }
    return;
  }
  GdkPixbuf* pixels = scaled ? ScaledCopy(mPixmap, from, to.width, to.height) : GetPixbuf();
  if (!pixels) return;
  const int32_t pixelsX = (scaled ? 0 : from.x) + skipX;
  const int32_t pixelsY = (scaled ? 0 : from.y) + skipY;
  // Black mask pixels are opaque, white ones transparent.
  if (mMask) {
    GdkPixbuf* mask = scaled ? ScaledCopy(mMask->GetPixmap(), from, to.width, to.height) : mMask->GetPixbuf();
    if (mask) PixbufApplyMask(pixels, mask);
    if (mask && scaled) g_object_unref(mask);
  } else if (useMask) {
    PixbufWhiteToTransparent(pixels);
  }
  const int32_t width = std::min(gdk_pixbuf_get_width(pixels) - pixelsX, shown.Width());
  const int32_t height = std::min(gdk_pixbuf_get_height(pixels) - pixelsY, shown.Height());
  if (pixelsX >= 0 && pixelsY >= 0 && width > 0 && height > 0) {
    gdk_draw_pixbuf(target, gc, pixels, pixelsX, pixelsY, shown.left, shown.top, width, height, GDK_RGB_DITHER_NONE,
                    0, 0);
  }
  if (scaled) g_object_unref(pixels);
}

}  // namespace kq
