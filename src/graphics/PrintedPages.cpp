/*
 * Stores pages of one fixed size back to back, so page i starts at i times PageBytes and no index
 * is needed. Append and Read both seek first, since they share one file position, and mCount marks
 * where the next page goes.
 */
#include "graphics/PrintedPages.h"

#include <unistd.h>

#include <algorithm>

namespace kq {

PrintedPages::PrintedPages(int32_t width, int32_t height) : mWidth(std::max(width, 1)), mHeight(std::max(height, 1)) {}

PrintedPages::~PrintedPages() {
  if (mFile) std::fclose(mFile);
}

// Widened before multiplying: 5000 x 7000 pixels take 105,000,000 bytes, and 21 such pages pass
// the 32-bit range.
int64_t PrintedPages::PageBytes() const { return int64_t{mWidth} * 3 * mHeight; }

bool PrintedPages::DropPartialPage() {
  // Buffered rows must reach the file before it is cut, or a later flush would write them past the
  // new end.
  std::fflush(mFile);
  return ftruncate64(fileno(mFile), PageBytes() * mCount) == 0;
}

bool PrintedPages::Append(const GdkPixbuf* page) {
  if (!page || gdk_pixbuf_get_n_channels(page) != 3 || gdk_pixbuf_get_bits_per_sample(page) != 8 ||
      gdk_pixbuf_get_width(page) < mWidth || gdk_pixbuf_get_height(page) < mHeight) {
    return false;
  }
  if (!mFile) mFile = tmpfile64();
  if (!mFile || fseeko64(mFile, PageBytes() * mCount, SEEK_SET) != 0) return false;
  const guchar* pixels = gdk_pixbuf_read_pixels(page);
  const int stride = gdk_pixbuf_get_rowstride(page);
  const uint32_t rowBytes = static_cast<uint32_t>(mWidth) * 3;
  for (int32_t y = 0; y < mHeight; ++y) {
    // Only the pixels of a row are written; the pixbuf's own stride may include padding or extra
    // columns.
    if (std::fwrite(pixels + static_cast<ptrdiff_t>(y) * stride, 1, rowBytes, mFile) != rowBytes) {
      DropPartialPage();
      return false;
    }
  }
  // Counted only after the last row, so a failed page's place is used again by the next Append.
  ++mCount;
  return true;
}

GdkPixbuf* PrintedPages::Read(int32_t index) {
  if (!mFile || index < 0 || index >= mCount || fseeko64(mFile, PageBytes() * index, SEEK_SET) != 0) return nullptr;
  GdkPixbuf* page = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, mWidth, mHeight);
  if (!page) return nullptr;
  guchar* pixels = gdk_pixbuf_get_pixels(page);
  const int stride = gdk_pixbuf_get_rowstride(page);
  const uint32_t rowBytes = static_cast<uint32_t>(mWidth) * 3;
  for (int32_t y = 0; y < mHeight; ++y) {
    if (std::fread(pixels + static_cast<ptrdiff_t>(y) * stride, 1, rowBytes, mFile) != rowBytes) {
      g_object_unref(page);
      return nullptr;
    }
  }
  return page;
}

}  // namespace kq
