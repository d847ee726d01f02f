// Drawing an off-screen drawable into a drawing context: straight copies,
// scaling, and transparency from the mask or from white.
#include <algorithm>

#include "graphics/GraphicsGDKCoordinates.h"
#include "graphics/PicturePixbufGTK.h"
#include "ui/DrawablePane.h"

namespace kq {

namespace {

struct Area {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

Area AreaOf(const Rect& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

// The part of the pixels' source area scaled to the whole size, or nil when
// the area does not lie within the pixels; each pixel of the part comes out as
// it would in the whole. Enlarged, a pixel becomes a block of its colour;
// reduced, the pixels a target pixel covers are averaged, so that a
// photograph's thumbnail shows no aliasing.
GdkPixbuf* ScaledCopy(GdkPixbuf* pixels, const DrawablePane::ScaledPart& part) {
  const Area source = AreaOf(part.source);
  if (!pixels || source.x < 0 || source.y < 0 || source.x + source.width > gdk_pixbuf_get_width(pixels) ||
      source.y + source.height > gdk_pixbuf_get_height(pixels)) {
    return nullptr;
  }
  GdkPixbuf* area = gdk_pixbuf_new_subpixbuf(pixels, source.x, source.y, source.width, source.height);
  GdkPixbuf* scaled = area ? gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, part.partWidth, part.partHeight) : nullptr;
  if (scaled) {
    const bool reduced = part.width < source.width || part.height < source.height;
    gdk_pixbuf_scale(area, scaled, 0, 0, part.partWidth, part.partHeight, -part.partX, -part.partY,
                     static_cast<double>(part.width) / source.width, static_cast<double>(part.height) / source.height,
                     reduced ? GDK_INTERP_BILINEAR : GDK_INTERP_NEAREST);
  }
  if (area) g_object_unref(area);
  return scaled;
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SamePart(const DrawablePane::ScaledPart& a, const DrawablePane::ScaledPart& b) {
  return SameRect(a.source, b.source) && a.width == b.width && a.height == b.height && a.partX == b.partX &&
         a.partY == b.partY && a.partWidth == b.partWidth && a.partHeight == b.partHeight;
}

// What of the destination the clip and the target let show.
DeviceRect ShownPart(Graphics* graphics, GdkDrawable* target, const Rect& local) {
  gint width = 0;
  gint height = 0;
  gdk_drawable_get_size(target, &width, &height);
  return DeviceRectIntersection(GraphicsRectToDrawable(graphics, local, true), {0, 0, width, height});
}

}  // namespace

GdkPixbuf* DrawablePane::ScaledPixbuf(const ScaledPart& part) {
  if (mScaled && SamePart(mScaledPart, part)) return mScaled;
  if (mScaled) g_object_unref(mScaled);
  mScaled = ScaledCopy(GetPixbuf(), part);
  mScaledPart = part;
  return mScaled;
}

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
  const DeviceRect shown = ShownPart(graphics, target, local);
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
  const ScaledPart part{source, to.width, to.height, skipX, skipY, shown.Width(), shown.Height()};
  GdkPixbuf* kept = scaled ? ScaledPixbuf(part) : GetPixbuf();
  // Transparency goes into a copy: the kept pixels stay as drawn for the next use.
  const bool blends = mMask || useMask;
  GdkPixbuf* pixels = kept && blends ? gdk_pixbuf_copy(kept) : kept;
  if (!pixels) return;
  const int32_t pixelsX = scaled ? 0 : from.x + skipX;
  const int32_t pixelsY = scaled ? 0 : from.y + skipY;
  // Black mask pixels are opaque, white ones transparent.
  if (mMask) {
    GdkPixbuf* mask = scaled ? ScaledCopy(mMask->GetPixbuf(), part) : mMask->GetPixbuf();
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
  if (blends) g_object_unref(pixels);
}

}  // namespace kq
