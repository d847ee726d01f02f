// PicturePacker: the picture's pixels as a string of little-endian words,
// width, height, then 0x00RRGGBB per pixel, rows from the top. Pictures with a
// mask or vector contents are drawn into a plain picture first.
#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>

#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "graphics/Shapes2D.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/runPicture";

void PutWord(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
  at[2] = static_cast<uint8_t>(value >> 16);
  at[3] = static_cast<uint8_t>(value >> 24);
}

// 8 + 4 x W x H, or 0 when a string cannot hold it.
uint32_t PackedSize(int32_t width, int32_t height) {
  if (width < 0 || height < 0) return 0;
  const uint64_t size = 8 + 4 * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  return size > 0x7FFFFFF0u ? 0 : static_cast<uint32_t>(size);
}

// The pixels of a W x H area of the drawable's RGBA copy; outside it they read 0.
void PackPixels(Drawable* drawable, int32_t width, int32_t height, uint8_t* out) {
  GdkPixbuf* pixbuf = drawable->GetPixbuf();
  const int32_t haveWidth = pixbuf ? std::min(width, gdk_pixbuf_get_width(pixbuf)) : 0;
  const int32_t haveHeight = pixbuf ? std::min(height, gdk_pixbuf_get_height(pixbuf)) : 0;
  const guchar* pixels = pixbuf ? gdk_pixbuf_get_pixels(pixbuf) : nullptr;
  const int32_t stride = pixbuf ? gdk_pixbuf_get_rowstride(pixbuf) : 0;
  const int32_t channels = pixbuf ? gdk_pixbuf_get_n_channels(pixbuf) : 0;
  std::memset(out, 0, 4 * static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int32_t y = 0; y < haveHeight; ++y) {
    const guchar* p = pixels + static_cast<size_t>(y) * stride;
    uint8_t* word = out + 4 * static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int32_t x = 0; x < haveWidth; ++x, p += channels, word += 4) {
      word[0] = p[2];
      word[1] = p[1];
      word[2] = p[0];
    }
  }
}

// A plain depth-32 picture holding the picture as DrawPicture draws it.
RuntimeObjectHeader* DrawnCopy(RuntimeObjectHeader* picture, int32_t width, int32_t height) {
  RuntimeObjectHeader* copy = newPicture(width, height, 32);
  if (!copy) {
    ReportFailure(kSourcePath, __LINE__, "tempPicture");
    return nullptr;
  }
  RuntimeObjectHeader* graphics = pictureGraphicsGetter(copy, 0);
  if (!graphics) {
    ReportFailure(kSourcePath, __LINE__, "tempG");
    RuntimeUnlockObject(copy);
    return nullptr;
  }
  RuntimeGraphicsDrawPicture(graphics, picture, 0, 0, width, height, 0, 0, width, height);
  RuntimeUnlockObject(graphics);
  return copy;
}

}  // namespace

StringRecord* PicturePacker(RuntimeObjectHeader* picture) {
  if (!picture) return nullptr;
  const int32_t width = pictureWidthGetter(picture, 0);
  const int32_t height = pictureHeightGetter(picture, 0);
  const uint32_t size = PackedSize(width, height);
  if (size == 0) return nullptr;
  PictureObject* self = AsPicture(picture);
  const bool plain = !self->mask && Group2DCount(self->objects, 0) == 0 && self->drawable && self->drawable->IsPixmapDrawable();
  RuntimeObjectHeader* source = plain ? picture : DrawnCopy(picture, width, height);
  if (!source) return nullptr;
  TULOstring packed = nullptr;
  StringAllocate(&packed, size);
  if (packed) {
    uint8_t* bytes = StringBytes(&packed);
    PutWord(bytes, static_cast<uint32_t>(width));
    PutWord(bytes + 4, static_cast<uint32_t>(height));
    PackPixels(AsPicture(source)->drawable, width, height, bytes + 8);
  }
  if (source != picture) RuntimeUnlockObject(source);
  return packed;
}

}  // namespace kq
