/*
 * Copies a plug-in's pixel rows into a packed R, G, B buffer, then has GDK draw that buffer into
 * the pixmap of a new DrawablePane, which is handed to the new picture. Fits must accept the
 * arguments before the row loop runs, because PluginPixelRowToRGB indexes its order table by
 * format and checks nothing itself. The packed buffer belongs to the call and is freed on return.
 */
#include <gtk/gtk.h>

#include <memory>
#include <new>

#include "graphics/Picture.h"
#include "plugins/PluginPictureBuffer.h"
#include "plugins/PluginThreadCalls.h"
#include "ui/DrawablePane.h"

namespace kq {
namespace {

constexpr int64_t kLargestSource = int64_t{1} << 31;
// The packed copy lives beside the source in the same 32-bit address space.
constexpr int64_t kLargestCopy = int64_t{1} << 30;
constexpr int32_t kPictureDepth = 24;
constexpr int32_t kLargestSide = 32767;  // pane bounds are 16-bit

int32_t BytesPerPixel(int32_t format) { return format <= kPluginPixelsBGR ? 3 : 4; }

bool Fits(int32_t width, int32_t height, int32_t format, int32_t rowBytes) {
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) return false;
  if (format < kPluginPixelsRGB || format > kPluginPixelsBGRX) return false;
  // A negative rowBytes also fails here, since width is at least 1 by now. Ten pixels of format 3
  // need 10 * 4 = 40 bytes, so a rowBytes of 39 is refused.
  if (int64_t{width} * BytesPerPixel(format) > rowBytes) return false;
  // Widened to 64 bits because 32767 * 32767 * 3 is about 3.2 billion, beyond int32_t.
  return int64_t{width} * height * 3 <= kLargestCopy && int64_t{height} * rowBytes <= kLargestSource;
}

}  // namespace

void PluginPixelRowToRGB(int32_t format, const uint8_t* source, int32_t width, uint8_t* rgb) {
  // Where R, G and B sit within a source pixel.
  static const int32_t kOrder[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 2, 3}, {2, 1, 0}};
  const int32_t* order = kOrder[format - kPluginPixelsRGB];
  const int32_t size = BytesPerPixel(format);
  for (int32_t x = 0; x < width; ++x, source += size, rgb += 3) {
    for (int32_t channel = 0; channel < 3; ++channel) rgb[channel] = source[order[channel]];
  }
}

RuntimeObjectHeader* TULOBuildPictureFromBuffer(int32_t width, int32_t height, int32_t format, const uint8_t* bytes,
                                                int32_t rowBytes) {
  if (!PluginCallIsOwn("TULOBuildPictureFromBuffer", __builtin_return_address(0))) return nullptr;
  if (!bytes || !Fits(width, height, format, rowBytes)) return nullptr;
  // Allocations that fail answer nil: an exception must not leave an export.
  std::unique_ptr<uint8_t[]> rgb(new (std::nothrow) uint8_t[static_cast<size_t>(width) * static_cast<size_t>(height) * 3]);
  if (!rgb) return nullptr;
  auto* drawable = new (std::nothrow)
      DrawablePane(Rect{0, 0, static_cast<int16_t>(height), static_cast<int16_t>(width)}, kPictureDepth);
  if (!drawable) return nullptr;
  for (int32_t y = 0; y < height; ++y) {
    PluginPixelRowToRGB(format, bytes + static_cast<size_t>(y) * static_cast<size_t>(rowBytes), width,
                        &rgb[static_cast<size_t>(y) * static_cast<size_t>(width) * 3]);
  }
  if (GdkPixmap* pixmap = drawable->GetPixmap()) {
    // The packed rows have no padding, so the stride is width * 3, whatever rowBytes was.
    gdk_draw_rgb_image(pixmap, drawable->CreateGC(), 0, 0, width, height, GDK_RGB_DITHER_MAX, rgb.get(), width * 3);
  }
  return NewPictureWithDrawable(drawable);
}

}  // namespace kq
