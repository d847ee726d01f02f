#include "graphics/PrintedPages.h"

#include <algorithm>

#include "files/DataFile.h"  // floor: finished pages wait in an anonymous data file

namespace kq {

PrintedPages::PrintedPages(int32_t width, int32_t height) : mWidth(std::max(width, 1)), mHeight(std::max(height, 1)) {}

PrintedPages::~PrintedPages() { delete mFile; }

int64_t PrintedPages::PageBytes() const { return int64_t{mWidth} * 3 * mHeight; }

bool PrintedPages::Append(const GdkPixbuf* page) {
  if (!page || gdk_pixbuf_get_n_channels(page) != 3 || gdk_pixbuf_get_bits_per_sample(page) != 8 ||
      gdk_pixbuf_get_width(page) < mWidth || gdk_pixbuf_get_height(page) < mHeight) {
    return false;
  }
  if (!mFile) mFile = NewEmptyNameDataFile(nullptr);
  if (!mFile || !mFile->SetPosition(PageBytes() * mCount)) return false;
  const guchar* pixels = gdk_pixbuf_read_pixels(page);
  const int stride = gdk_pixbuf_get_rowstride(page);
  const uint32_t rowBytes = static_cast<uint32_t>(mWidth) * 3;
  for (int32_t y = 0; y < mHeight; ++y) {
    if (!mFile->Write(pixels + static_cast<ptrdiff_t>(y) * stride, rowBytes)) {
      mFile->SetLength(PageBytes() * mCount);
      return false;
    }
  }
  ++mCount;
  return true;
}

GdkPixbuf* PrintedPages::Read(int32_t index) {
  if (!mFile || index < 0 || index >= mCount || !mFile->SetPosition(PageBytes() * index)) return nullptr;
  GdkPixbuf* page = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, mWidth, mHeight);
  if (!page) return nullptr;
  guchar* pixels = gdk_pixbuf_get_pixels(page);
  const int stride = gdk_pixbuf_get_rowstride(page);
  const uint32_t rowBytes = static_cast<uint32_t>(mWidth) * 3;
  for (int32_t y = 0; y < mHeight; ++y) {
    uint32_t got = 0;
    if (!mFile->Read(pixels + static_cast<ptrdiff_t>(y) * stride, rowBytes, &got) || got != rowBytes) {
      g_object_unref(page);
      return nullptr;
    }
  }
  return page;
}

}  // namespace kq
