// The GDK drawing context: its life, its GC and fore colour, its clip, its
// handles, single pixels and reading pixels back.
#include "graphics/GraphicsGDK.h"

#include <algorithm>

#include "graphics/DrawingTargetPoint.h"
#include "graphics/GraphicsGDKCoordinates.h"
#include "lang/DrawablePixelGDK.h"

namespace kq {

namespace {

constexpr int32_t kComponentScale = 257;

bool InsideDrawable(GdkDrawable* drawable, const DevicePoint& point) {
  gint width = 0;
  gint height = 0;
  gdk_drawable_get_size(drawable, &width, &height);
  return point.x >= 0 && point.y >= 0 && point.x < width && point.y < height;
}

// The component's top bits placed where the visual's mask has them; the
// precision and shift come from the X server, so they are bounded.
guint32 PixelComponent(uint16_t value, gint precision, gint shift) {
  if (precision <= 0 || shift < 0 || shift > 31) return 0;
  return static_cast<guint32>(value >> (16 - std::min(precision, 16))) << shift;
}

}  // namespace

// A colour allocated for each SetForeColor cost a trip through the colormap
// for every line of a chart; where pixels are the colour's bits there is
// nothing to allocate. Other visuals keep GDK's allocation, which counts
// repeated colours instead of asking the server again.
void GraphicsGDKSetGCColor(GdkDrawable* drawable, GdkGC* gc, const RGBColor& color) {
  GdkColormap* colormap = gdk_drawable_get_colormap(drawable);
  if (!colormap) colormap = gdk_colormap_get_system();
  GdkColor pixel = {0, color.red, color.green, color.blue};
  const GdkVisual* visual = gdk_colormap_get_visual(colormap);
  if (visual->type == GDK_VISUAL_TRUE_COLOR) {
    pixel.pixel = PixelComponent(color.red, visual->red_prec, visual->red_shift) |
                  PixelComponent(color.green, visual->green_prec, visual->green_shift) |
                  PixelComponent(color.blue, visual->blue_prec, visual->blue_shift);
  } else {
    gdk_colormap_alloc_color(colormap, &pixel, FALSE, TRUE);
  }
  gdk_gc_set_foreground(gc, &pixel);
}

Graphics* NewGraphicsGTK(Pane* owner) { return new GraphicsGTK(owner); }

GraphicsGTK::GraphicsGTK(Pane* owner) : GraphicsGTK(owner, gdk_pango_context_get()) {}

GraphicsGTK::GraphicsGTK(Pane* owner, PangoContext* textContext)
    : Graphics(owner), mPangoContext(textContext), mLayout(pango_layout_new(mPangoContext)) {}

GraphicsGTK::~GraphicsGTK() {
  if (mFontDescription) pango_font_description_free(mFontDescription);
  g_object_unref(mLayout);
  g_object_unref(mPangoContext);
  delete mClipRect;
}

GdkDrawable* GraphicsGTK::TargetDrawable() { return mOwner ? gDrawingTarget->drawableOf(mOwner) : nullptr; }

// The first use sets this context's colour on the pane's GC, which other
// contexts on the same pane may have changed.
GdkGC* GraphicsGTK::GraphicsGTKApplyForeColor() {
  GdkDrawable* drawable = TargetDrawable();
  GdkGC* gc = drawable ? gDrawingTarget->gcOf(mOwner) : nullptr;
  if (gc && !mGCPrepared) {
    GraphicsGDKSetGCColor(drawable, gc, mForeColor);
    mGCPrepared = 1;
  }
  return gc;
}

bool GraphicsGTK::HasClip() { return mClipRect != nullptr; }

void GraphicsGTK::SetClipRect(const Rect& rect) {
  GdkGC* gc = TargetDrawable() ? gDrawingTarget->gcOf(mOwner) : nullptr;
  if (gc) {
    const DeviceRect device = GraphicsRectToDrawable(this, rect, false);
    GdkRectangle clip = {device.left, device.top, device.Width(), device.Height()};
    gdk_gc_set_clip_rectangle(gc, &clip);
  }
  if (!mClipRect) mClipRect = new Rect;
  *mClipRect = rect;
  OffsetRect(mClipRect, static_cast<int16_t>(-mOriginX), static_cast<int16_t>(-mOriginY));
}

void GraphicsGTK::ClearClip() {
  if (!mClipRect) return;
  if (GdkGC* gc = TargetDrawable() ? gDrawingTarget->gcOf(mOwner) : nullptr) gdk_gc_set_clip_rectangle(gc, nullptr);
  delete mClipRect;
  mClipRect = nullptr;
}

const Rect* GraphicsGTK::GetClipRect() { return mClipRect; }

void GraphicsGTK::SetPenMode(int32_t) {}

void GraphicsGTK::PenNormal() { SetPenSize(1, 1); }

void GraphicsGTK::SetForeColor(const RGBColor& color) {
  mForeColor = color;
  GdkDrawable* drawable = TargetDrawable();
  if (!drawable) return;
  if (GdkGC* gc = gDrawingTarget->gcOf(mOwner)) GraphicsGDKSetGCColor(drawable, gc, color);
}

intptr_t GraphicsGTK::GetHandle(int32_t kind) {
  switch (kind) {
    case kHandleGC: return reinterpret_cast<intptr_t>(GraphicsGTKApplyForeColor());
    case kHandleDrawable: return reinterpret_cast<intptr_t>(TargetDrawable());
    default: return 0;
  }
}

void GraphicsGTK::GetPixel(int32_t x, int32_t y, RGBColor* color) {
  GdkDrawable* drawable = TargetDrawable();
  if (!drawable) return;
  const DevicePoint point = GraphicsPointToDrawable(this, x, y);
  uint32_t rgb = 0;
  if (!InsideDrawable(drawable, point) || !ReadDrawablePixel(drawable, point.x, point.y, &rgb)) return;
  *color = {static_cast<uint16_t>((rgb >> 16 & 0xFF) * kComponentScale),
            static_cast<uint16_t>((rgb >> 8 & 0xFF) * kComponentScale), static_cast<uint16_t>((rgb & 0xFF) * kComponentScale)};
}

// gdk_pixbuf_get_from_drawable loses 112 bytes for every 256 x 64 piece it
// reads through its scratch images, so pixels are read through images made
// and freed here; pieces keep each image small however large the area (an
// image of 20,000 columns comes back short).
bool ReadDrawableArea(GdkDrawable* drawable, int x, int y, int width, int height, GdkPixbuf* pixbuf) {
  constexpr int kPieceColumns = 1024;
  constexpr int kPieceRows = 64;
  GdkColormap* colormap = gdk_drawable_get_colormap(drawable);
  if (!colormap) colormap = gdk_colormap_get_system();
  for (int top = 0; top < height; top += kPieceRows) {
    const int rows = std::min(kPieceRows, height - top);
    for (int left = 0; left < width; left += kPieceColumns) {
      const int columns = std::min(kPieceColumns, width - left);
      GdkImage* image = gdk_drawable_get_image(drawable, x + left, y + top, columns, rows);
      if (!image) return false;
      const bool read = gdk_pixbuf_get_from_image(pixbuf, image, colormap, 0, 0, left, top, columns, rows) != nullptr;
      g_object_unref(image);
      if (!read) return false;
    }
  }
  return true;
}

void GraphicsGTK::SetPixel(int32_t x, int32_t y, const RGBColor& color) {
  GdkDrawable* drawable = TargetDrawable();
  if (!drawable) return;
  const RGBColor saved = mForeColor;
  SetForeColor(color);
  if (GdkGC* gc = GraphicsGTKApplyForeColor()) {
    const DevicePoint point = GraphicsPointToDrawable(this, x, y);
    gdk_draw_point(drawable, gc, point.x, point.y);
  }
  SetForeColor(saved);
}

}  // namespace kq
