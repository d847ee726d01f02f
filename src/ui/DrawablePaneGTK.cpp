/*
 * Holds one image twice: as a pixmap that is drawn on, and as an RGBA copy that GetPixbuf reads
 * back on first request and then keeps. WritePixel changes both, so single pixels cost no new
 * read. Whoever draws on the pixmap in another way has to call DropPixbuf, or GetPixbuf goes on
 * returning the old pixels. Without a pixmap the methods that need one do nothing or return null.
 */
#include <algorithm>

#include "graphics/GraphicsGDK.h"
#include "ui/DrawablePane.h"

namespace kq {

namespace {

// Pixel writes draw with a GC of their own: the drawable's GC carries the
// clip of whichever Graphics drew last, which a pixel write does not obey.
// Every pixmap here has the screen's depth, so one GC serves them all.
GdkGC* PixelWriterGC(GdkPixmap* pixmap) {
  // Made from the first pixmap that comes along and kept until the program ends.
  static GdkGC* const gc = gdk_gc_new(pixmap);
  return gc;
}

}  // namespace

DrawablePane::DrawablePane(const Rect& bounds, int32_t depth) : Drawable(depth), Pane(bounds) {
  GdkScreen* screen = gdk_screen_get_default();
  if (!screen) return;
  // GDK refuses a pixmap without area. Bounds of 0 by 0 give a pixmap of 1 by 1, while mWidth and
  // mHeight stay 0 and GetPixbuf returns null.
  const gint width = std::max(mWidth, 1);
  const gint height = std::max(mHeight, 1);
  // With no drawable to copy from, GDK needs the depth spelled out and sets no colormap, hence the
  // next step. The depth passed to the constructor goes to Drawable alone.
  mPixmap = gdk_pixmap_new(nullptr, width, height, gdk_screen_get_system_visual(screen)->depth);
  if (!mPixmap) return;
  if (!gdk_drawable_get_colormap(mPixmap)) gdk_drawable_set_colormap(mPixmap, gdk_screen_get_system_colormap(screen));
  mGC = gdk_gc_new(mPixmap);
  GraphicsGDKSetGCColor(mPixmap, mGC, kWhiteColor);
  gdk_draw_rectangle(mPixmap, mGC, TRUE, 0, 0, width, height);
}

DrawablePane::~DrawablePane() {
  if (mPixmap) g_object_unref(mPixmap);
  if (mGC) g_object_unref(mGC);
  DropPixbuf();
}

void DrawablePane::GetHandleRecord(DrawableHandleRecord* record) {
  Drawable::GetHandleRecord(record);
  record->kind = kDrawableHandlePixmap;
  record->handle = mPixmap;
}

bool DrawablePane::GetHandleRecordOfKind(DrawableHandleRecord* record, int32_t kind) {
  if (kind != kDrawableHandlePixmap) return false;
  GetHandleRecord(record);
  return true;
}

Pane* DrawablePane::Retain() {
  DrawableLock(this);
  return this;
}

bool DrawablePane::Release() { return DrawableUnlock(this); }

void DrawablePane::PreDelete() { Close(); }

void DrawablePane::DropPixbuf() {
  if (mPixbuf) g_object_unref(mPixbuf);
  mPixbuf = nullptr;
  if (mScaled) g_object_unref(mScaled);
  mScaled = nullptr;
}

GdkPixbuf* DrawablePane::GetPixbuf() {
  if (mPixbuf || !mPixmap || mWidth < 1 || mHeight < 1) return mPixbuf;
  mPixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, mWidth, mHeight);
  // A failed read drops the new buffer, so the caller gets null and not undefined pixels, and the
  // next call tries again.
  if (mPixbuf && !ReadDrawableArea(mPixmap, 0, 0, mWidth, mHeight, mPixbuf)) DropPixbuf();
  return mPixbuf;
}

void DrawablePane::WritePixel(int32_t x, int32_t y, uint32_t rgb) {
  if (!mPixmap || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
  GdkGC* gc = PixelWriterGC(mPixmap);
  if (!gc) return;
  GraphicsGDKSetGCColor(mPixmap, gc, RGBColorFromRGB(rgb));
  gdk_draw_point(mPixmap, gc, x, y);
  // The scaled part may contain this pixel, so it is dropped, while the full copy below is
  // corrected in place.
  if (mScaled) g_object_unref(mScaled);
  mScaled = nullptr;
  if (!mPixbuf) return;
  if (x >= gdk_pixbuf_get_width(mPixbuf) || y >= gdk_pixbuf_get_height(mPixbuf)) {
    DropPixbuf();
    return;
  }
  // Rows may be padded, so the row stride counts and not the width. An rgb of 0x336699 is stored
  // as 0x33, 0x66, 0x99; the alpha byte stays as it was.
  guchar* pixel = gdk_pixbuf_get_pixels(mPixbuf) + y * gdk_pixbuf_get_rowstride(mPixbuf) +
                  x * gdk_pixbuf_get_n_channels(mPixbuf);
  pixel[0] = static_cast<guchar>(rgb >> 16);
  pixel[1] = static_cast<guchar>(rgb >> 8);
  pixel[2] = static_cast<guchar>(rgb);
}

GdkPixmap* DrawablePane::GetPixmap() { return mPixmap; }

bool DrawablePane::IsPixmapDrawable() { return true; }

void DrawablePane::GetSize(int32_t* width, int32_t* height) {
  *width = mWidth;
  *height = mHeight;
}

void DrawablePane::DrawWhole(Graphics* graphics, const Rect& destination, bool useMask) {
  Rect whole;
  SetRect(&whole, 0, 0, static_cast<int16_t>(mWidth), static_cast<int16_t>(mHeight));
  DrawScaled(graphics, whole, destination, useMask);
}

Graphics* DrawablePane::NewGraphics() { return NewGraphicsGTK(this); }

// Returns the drawable's own GC without adding a reference; the destructor releases it, so a
// caller must not.
GdkGC* DrawablePane::CreateGC() { return mGC; }

GdkWindow* DrawablePane::GetGdkWindow() { return mPixmap; }

}  // namespace kq
