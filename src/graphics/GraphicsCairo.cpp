// Drawing on a printed page's cairo context. Each shape covers the pixels the
// GDK context would fill: a one-pixel line runs through pixel centres, a fill
// covers whole pixels, and a wide pen sweeps its rectangle along the line.
#include "graphics/GraphicsCairo.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/Drawable.h"
#include "graphics/DrawnArea.h"
#include "graphics/GraphicsPolygon.h"
#include "graphics/PicturePixbufGTK.h"
#include "graphics/WidePenLine.h"

namespace kq {

namespace {

constexpr double kComponentMax = 65535.0;
constexpr double kFocusDash = 4.0;  // GDK's dotted line
constexpr double kPageDotsPerInch = 72.0;

struct Corner {
  double x;
  double y;
};

double Turn(const Corner& o, const Corner& a, const Corner& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The outline of the area a width x height pen covers moving from one
// top-left corner to the other: the convex hull of its two positions.
void AddPenSweep(cairo_t* cr, const Corner& from, const Corner& to, double width, double height) {
  std::array<Corner, 8> corners = {{{from.x, from.y},
                                     {from.x + width, from.y},
                                     {from.x + width, from.y + height},
                                     {from.x, from.y + height},
                                     {to.x, to.y},
                                     {to.x + width, to.y},
                                     {to.x + width, to.y + height},
                                     {to.x, to.y + height}}};
  std::sort(corners.begin(), corners.end(),
            [](const Corner& a, const Corner& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::array<Corner, 16> hull{};
  size_t count = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const size_t floor = count;
    for (size_t i = 0; i < corners.size(); ++i) {
      const Corner& next = pass == 0 ? corners[i] : corners[corners.size() - 1 - i];
      while (count >= floor + 2 && Turn(hull[count - 2], hull[count - 1], next) <= 0) --count;
      hull[count++] = next;
    }
    --count;  // each chain's last corner starts the other
  }
  cairo_move_to(cr, hull[0].x, hull[0].y);
  for (size_t i = 1; i < count; ++i) cairo_line_to(cr, hull[i].x, hull[i].y);
  cairo_close_path(cr);
}

void AddEllipse(cairo_t* cr, double centreX, double centreY, double radiusX, double radiusY) {
  if (radiusX <= 0 || radiusY <= 0) {
    cairo_move_to(cr, centreX - radiusX, centreY - radiusY);
    cairo_line_to(cr, centreX + radiusX, centreY + radiusY);
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, centreX, centreY);
  cairo_scale(cr, radiusX, radiusY);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Text for the page, whose dots are points: sized at 72 dots per inch, not at
// the screen's resolution, so that 8-point text is 8 points high on paper,
// and placed with unhinted metrics, as glyphs on paper are.
PangoContext* NewPageTextContext() {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_resolution(context, kPageDotsPerInch);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  return context;
}

}  // namespace

Graphics* NewGraphicsCairo(Pane* owner, PrintCanvas* canvas) { return new GraphicsCairo(owner, canvas); }

GraphicsCairo::GraphicsCairo(Pane* owner, PrintCanvas* canvas)
    : GraphicsGTK(owner, NewPageTextContext()), mCanvas(canvas) {}

bool GraphicsCairo::CanDraw() { return mOwner && mCanvas->cr; }

cairo_t* GraphicsCairo::Begin() {
  if (!CanDraw()) return nullptr;
  PrintCanvasTakeGDKDrawing(mCanvas);  // it lies below what is drawn now
  cairo_t* cr = mCanvas->cr;
  cairo_save(cr);
  if (mClipped) {
    cairo_rectangle(cr, mClip.left, mClip.top, mClip.Width(), mClip.Height());
    cairo_clip(cr);
  }
  cairo_set_source_rgb(cr, mForeColor.red / kComponentMax, mForeColor.green / kComponentMax,
                       mForeColor.blue / kComponentMax);
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  return cr;
}

void GraphicsCairo::End() { cairo_restore(mCanvas->cr); }

void GraphicsCairo::SetClipRect(const Rect& rect) {
  GraphicsGTK::SetClipRect(rect);
  mClip = GraphicsRectToDrawable(this, rect, false);
  mClipped = true;
}

void GraphicsCairo::ClearClip() {
  GraphicsGTK::ClearClip();
  mClipped = false;
}

void GraphicsCairo::FrameRect(const Rect& rect) {
  const DeviceRect device = GraphicsRectToDrawable(this, rect, false);
  if (device.Width() < 1 || device.Height() < 1) return;
  cairo_t* cr = Begin();
  if (!cr) return;
  cairo_rectangle(cr, device.left + 0.5, device.top + 0.5, device.Width() - 1, device.Height() - 1);
  cairo_stroke(cr);
  End();
}

void GraphicsCairo::PaintRect(const Rect& rect) {
  const DeviceRect device = GraphicsRectToDrawable(this, rect, false);
  if (device.Width() < 1 || device.Height() < 1) return;
  cairo_t* cr = Begin();
  if (!cr) return;
  cairo_rectangle(cr, device.left, device.top, device.Width(), device.Height());
  cairo_fill(cr);
  End();
}

void GraphicsCairo::FrameOval(const Rect& rect) {
  const DeviceRect device = GraphicsRectToDrawable(this, rect, false);
  if (device.Width() < 1 || device.Height() < 1) return;
  cairo_t* cr = Begin();
  if (!cr) return;
  AddEllipse(cr, device.left + device.Width() / 2.0, device.top + device.Height() / 2.0, (device.Width() - 1) / 2.0,
             (device.Height() - 1) / 2.0);
  cairo_stroke(cr);
  End();
}

void GraphicsCairo::PaintOval(const Rect& rect) {
  const DeviceRect device = GraphicsRectToDrawable(this, rect, false);
  if (device.Width() < 1 || device.Height() < 1) return;
  cairo_t* cr = Begin();
  if (!cr) return;
  AddEllipse(cr, device.left + device.Width() / 2.0, device.top + device.Height() / 2.0, device.Width() / 2.0,
             device.Height() / 2.0);
  cairo_fill(cr);
  End();
}

void GraphicsCairo::LineTo(int32_t x, int32_t y) {
  if (cairo_t* cr = Begin()) {
    const DevicePoint from = GraphicsPointToDrawable(this, mPenX, mPenY);
    const DevicePoint to = GraphicsPointToDrawable(this, x, y);
    if (mPenWidth < 2 && mPenHeight < 2) {
      cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
      cairo_line_to(cr, to.x + 0.5, to.y + 0.5);
      cairo_stroke(cr);
    } else if (mPenWidth > 0 && mPenHeight > 0) {  // an empty pen draws nothing
      AddPenSweep(cr, {static_cast<double>(from.x), static_cast<double>(from.y)},
                  {static_cast<double>(to.x), static_cast<double>(to.y)}, std::min(mPenWidth, kLargestPenExtent),
                  std::min(mPenHeight, kLargestPenExtent));
      cairo_fill(cr);
    }
    End();
  }
  mPenX = x;
  mPenY = y;
}

// A filled polygon also covers its outline, as on GDK.
void GraphicsCairo::DrawPolygon(Array* points, bool fill) {
  if (!points) return;
  const int32_t count = RuntimeUBound(points) / 2;
  if (count < 1) return;
  cairo_t* cr = Begin();
  if (!cr) return;
  const DevicePoint offset = GraphicsPolygonOffset(mOwner);
  for (int32_t i = 0; i < count; ++i) {
    const double x = PolygonElement(points, 2 * i + 1) + offset.x + 0.5;
    const double y = PolygonElement(points, 2 * i + 2) + offset.y + 0.5;
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
  if (fill) cairo_fill_preserve(cr);
  cairo_stroke(cr);
  End();
}

// The picture goes onto the page at its own resolution, scaled by the page:
// enlarged pixels stay blocks, reduced ones are smoothed, as on screen.
void GraphicsCairo::DrawDrawable(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable,
                                 int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight,
                                 bool useMask) {
  if (!drawable || width < 1 || height < 1 || sourceWidth < 1 || sourceHeight < 1) return;
  GdkPixbuf* kept = drawable->GetPixbuf();
  if (!kept || !CanDraw()) return;
  const bool blends = drawable->mMask || useMask;
  GdkPixbuf* pixels = blends ? gdk_pixbuf_copy(kept) : kept;
  if (!pixels) return;
  if (drawable->mMask) {
    if (GdkPixbuf* mask = drawable->mMask->GetPixbuf()) PixbufApplyMask(pixels, mask);
  } else if (useMask) {
    PixbufWhiteToTransparent(pixels);
  }
  cairo_t* cr = Begin();
  const DevicePoint at = GraphicsPointToDrawable(this, x, y);
  cairo_rectangle(cr, at.x, at.y, width, height);
  cairo_clip(cr);
  cairo_translate(cr, at.x, at.y);
  cairo_scale(cr, static_cast<double>(width) / sourceWidth, static_cast<double>(height) / sourceHeight);
  gdk_cairo_set_source_pixbuf(cr, pixels, -sourceX, -sourceY);
  const bool reduced = width < sourceWidth || height < sourceHeight;
  cairo_pattern_set_filter(cairo_get_source(cr), reduced ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  End();
  if (blends) g_object_unref(pixels);
}

// A page's pixels cannot be read back: the colour is left as it was.
void GraphicsCairo::GetPixel(int32_t, int32_t, RGBColor*) {}

void GraphicsCairo::SetPixel(int32_t x, int32_t y, const RGBColor& color) {
  const RGBColor saved = mForeColor;
  mForeColor = color;
  if (cairo_t* cr = Begin()) {
    const DevicePoint point = GraphicsPointToDrawable(this, x, y);
    cairo_rectangle(cr, point.x, point.y, 1, 1);
    cairo_fill(cr);
    End();
  }
  mForeColor = saved;
}

void GraphicsCairo::DrawFocusRing(const Rect& rect) {
  const DeviceRect device = GraphicsRectToDrawable(this, rect, false);
  if (device.Width() < 1 || device.Height() < 1) return;
  cairo_t* cr = Begin();
  if (!cr) return;
  const double dashes[] = {kFocusDash, kFocusDash};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_rectangle(cr, device.left + 0.5, device.top + 0.5, device.Width() - 1, device.Height() - 1);
  cairo_stroke(cr);
  End();
}

namespace {

// Hands the pixmap out for the rest of the page: what it holds already goes
// onto the page first.
void HandOutGDKDrawing(PrintCanvas* canvas, GdkDrawable* drawable) {
  if (drawable == canvas->drawnThroughGDK) return;
  PrintCanvasEndGDKDrawing(canvas);
  if (!drawable) return;
  canvas->drawnThroughGDK = GDK_DRAWABLE(g_object_ref(drawable));
  PrintCanvasTakeGDKDrawing(canvas);  // not yet watched: all of it
  canvas->drawnArea = WatchDrawnArea(drawable);
}

}  // namespace

intptr_t GraphicsCairo::GetHandle(int32_t kind) {
  if (!CanDraw() || (kind != kHandleDrawable && kind != kHandleGC)) return 0;
  // Whoever holds the GC draws on the drawable too, so either hands it out.
  HandOutGDKDrawing(mCanvas, TargetDrawable());
  return GraphicsGTK::GetHandle(kind);
}

void PrintCanvasTakeGDKDrawing(PrintCanvas* canvas) {
  GdkDrawable* drawable = canvas->drawnThroughGDK;
  if (!drawable || !canvas->cr) return;
  const GdkRectangle area = TakeDrawnArea(drawable, canvas->drawnArea);
  if (area.width < 1 || area.height < 1) return;
  if (GdkPixbuf* pixels = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, area.width, area.height)) {
    if (ReadDrawableArea(drawable, area.x, area.y, area.width, area.height, pixels)) {
      PixbufWhiteToTransparent(pixels);
      gdk_cairo_set_source_pixbuf(canvas->cr, pixels, area.x, area.y);
      cairo_paint(canvas->cr);
      cairo_set_source_rgb(canvas->cr, 0, 0, 0);  // lets go of the pixels
    }
    g_object_unref(pixels);
  }
  // A GC of its own: the pane's carries a Graphics' clip and colour.
  if (GdkGC* gc = gdk_gc_new(drawable)) {
    GraphicsGDKSetGCColor(drawable, gc, kWhiteColor);
    gdk_draw_rectangle(drawable, gc, TRUE, area.x, area.y, area.width, area.height);
    g_object_unref(gc);
  }
  ForgetDrawnArea(drawable, canvas->drawnArea);
}

void PrintCanvasEndGDKDrawing(PrintCanvas* canvas) {
  GdkDrawable* drawable = canvas->drawnThroughGDK;
  if (!drawable) return;
  PrintCanvasTakeGDKDrawing(canvas);
  EndDrawnAreaWatch(drawable, canvas->drawnArea);
  canvas->drawnArea = 0;
  canvas->drawnThroughGDK = nullptr;
  g_object_unref(drawable);
}

void GraphicsCairo::ShowLayout(PangoLayout* layout, int32_t left, int32_t top) {
  cairo_t* cr = Begin();
  if (!cr) return;
  cairo_move_to(cr, left, top);
  pango_cairo_show_layout(cr, layout);
  End();
}

void GraphicsCairo::ShowPixbuf(GdkPixbuf* pixbuf, int32_t left, int32_t top) {
  cairo_t* cr = Begin();
  if (!cr) return;
  gdk_cairo_set_source_pixbuf(cr, pixbuf, left, top);
  cairo_paint(cr);
  End();
}

}  // namespace kq
