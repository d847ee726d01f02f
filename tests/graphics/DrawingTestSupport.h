// Off-screen drawables, drawing contexts and pixel read-back for the drawing
// tests. Pixels are read straight from the X server.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Graphics.h"
#include "ui/DrawablePane.h"

namespace kq::test {

inline Rect RectOf(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Rect rect;
  SetRect(&rect, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
          static_cast<int16_t>(bottom));
  return rect;
}

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

inline uint32_t RGBOf(const guchar* rgb) {
  return static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
}

// 0xRRGGBB of the pixel; 0xFF000000 when it cannot be read.
inline uint32_t PixelAt(GdkDrawable* drawable, int32_t x, int32_t y) {
  GdkPixbuf* pixel = gdk_pixbuf_get_from_drawable(nullptr, drawable, gdk_colormap_get_system(), x, y, 0, 0, 1, 1);
  if (!pixel) return 0xFF000000;
  const uint32_t value = RGBOf(gdk_pixbuf_get_pixels(pixel));
  g_object_unref(pixel);
  return value;
}

// The area row by row: "#" black, "." white, "r" red, "g" green, "b" blue, "?" anything else.
inline std::vector<std::string> PixelRows(GdkDrawable* drawable, int32_t left, int32_t top, int32_t width,
                                          int32_t height) {
  std::vector<std::string> rows;
  GdkPixbuf* area =
      gdk_pixbuf_get_from_drawable(nullptr, drawable, gdk_colormap_get_system(), left, top, 0, 0, width, height);
  if (!area) return rows;
  for (int32_t y = 0; y < height; ++y) {
    std::string row;
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t value = RGBOf(gdk_pixbuf_get_pixels(area) + y * gdk_pixbuf_get_rowstride(area) +
                                   x * gdk_pixbuf_get_n_channels(area));
      row += value == kBlack   ? '#'
             : value == kWhite ? '.'
             : value == kRed   ? 'r'
             : value == kGreen ? 'g'
             : value == kBlue  ? 'b'
                               : '?';
    }
    rows.push_back(row);
  }
  g_object_unref(area);
  return rows;
}

inline std::vector<std::string> PixelRows(Drawable* drawable) {
  return PixelRows(drawable->GetPixmap(), 0, 0, drawable->Width(), drawable->Height());
}

// Every drawing test needs a display: GDK makes the pixmaps.
class GdkTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
};

// A white off-screen drawable of the size and a drawing context on it.
class OffscreenTest : public GdkTest {
 protected:
  // A fresh white surface; one made before in the same test is let go.
  void MakeSurface(int32_t width, int32_t height) {
    ReleaseSurface();
    drawable = new DrawablePane(RectOf(0, 0, width, height), 32);
    graphics = drawable->NewGraphics();
  }
  void TearDown() override { ReleaseSurface(); }
  void ReleaseSurface() {
    GraphicsDelete(graphics);
    graphics = nullptr;
    if (drawable) DrawableUnlock(drawable);
    drawable = nullptr;
  }
  std::vector<std::string> Pixels() { return PixelRows(drawable); }

  DrawablePane* drawable = nullptr;
  Graphics* graphics = nullptr;
};

}  // namespace kq::test
