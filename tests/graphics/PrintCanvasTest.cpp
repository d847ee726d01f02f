// A printed page mixes vector drawing with drawing through its GDK handles,
// which whoever asked for them may keep and draw on at any time after: each
// lands on the page in the order it was drawn, up to the page's end.
#include <cairo.h>
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "graphics/GraphicsCairo.h"

namespace kq {
namespace {

using test::RectOf;

constexpr int32_t kPageSide = 100;
constexpr int32_t kSquare = 20;
constexpr int32_t kStep = 10;  // each square covers half of the one before
constexpr uint32_t kColors[] = {0xFF0000, 0x0000FF, 0x00FF00, 0xFF00FF, 0xFFFF00};

RGBColor ColorOf(uint32_t rgb) {
  return {static_cast<uint16_t>((rgb >> 16 & 0xFF) * 257), static_cast<uint16_t>((rgb >> 8 & 0xFF) * 257),
          static_cast<uint16_t>((rgb & 0xFF) * 257)};
}

class PrintCanvasTest : public test::GdkTest {};

// Steps: 'g' paints the next square through the handle asked for at the
// start, 'v' paints it as vectors, 'h' only asks for the handle again.
TEST_F(PrintCanvasTest, DrawingThroughAKeptHandleLandsInItsPlaceAmongTheVectorDrawing) {
  const char* const sequences[] = {"gvgvg", "gvgvh", "vgvgv"};
  for (const char* steps : sequences) {
    cairo_surface_t* paper = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageSide, kPageSide);
    PrintCanvas canvas;
    canvas.cr = cairo_create(paper);
    Graphics* context = NewGraphicsCairo(new DrawablePane(RectOf(0, 0, kPageSide, kPageSide), 24), &canvas);
    context->mOwnsOwner = 1;
    auto* drawable = reinterpret_cast<GdkDrawable*>(context->GetHandle(kHandleDrawable));
    ASSERT_NE(drawable, nullptr);
    GdkGC* gc = gdk_gc_new(drawable);
    int32_t squares = 0;
    for (const char* step = steps; *step; ++step) {
      if (*step == 'h') {
        context->GetHandle(kHandleGC);
        continue;
      }
      const uint32_t color = kColors[squares];
      const int32_t corner = kStep * squares++;
      if (*step == 'g') {
        const GdkColor gdkColor = {0, static_cast<guint16>((color >> 16 & 0xFF) * 257),
                                   static_cast<guint16>((color >> 8 & 0xFF) * 257),
                                   static_cast<guint16>((color & 0xFF) * 257)};
        gdk_gc_set_rgb_fg_color(gc, &gdkColor);
        gdk_draw_rectangle(drawable, gc, TRUE, corner, corner, kSquare, kSquare);
      } else {
        context->SetForeColor(ColorOf(color));
        context->PaintRect(RectOf(corner, corner, corner + kSquare, corner + kSquare));
      }
    }
    g_object_unref(gc);
    PrintCanvasEndGDKDrawing(&canvas);
    GraphicsDelete(context);
    cairo_destroy(canvas.cr);

    cairo_surface_flush(paper);
    const auto at = [paper](int32_t x, int32_t y) {
      const auto* row = cairo_image_surface_get_data(paper) + y * cairo_image_surface_get_stride(paper);
      return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    };
    // Each square's first half lies above the one before; the last one shows whole.
    for (int32_t square = 0; square <= squares; ++square) {
      const int32_t inside = kStep * square + kStep / 2;
      EXPECT_EQ(at(inside, inside), kColors[square < squares ? square : squares - 1])
          << steps << ", square " << square;
    }
    cairo_surface_destroy(paper);
  }
}

}  // namespace
}  // namespace kq
