// Pictures on the clipboard. With the image functions of newer GTK+ versions
// the picture goes on the system clipboard, where other programs read it as
// an image; without them it goes on the private clipboard "PictureClipboard",
// which only this process reads.
#include <gtk/gtk.h>

#include <cstring>
#include <new>

#include "graphics/Picture.h"
#include "graphics/PicturePixbufGTK.h"
#include "ui/Clipboard.h"
#include "ui/ClipboardPrivateGTK.h"
#include "ui/ClipboardRecords.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersGDK.h"

namespace kq {
namespace {

constexpr const char kPictureClipboard[] = "PictureClipboard";
const GdkAtom kPictureTarget = GDK_SELECTION_TYPE_PIXMAP;

// A larger image from another program gives nil rather than a picture the
// display may refuse to make.
constexpr int64_t kLargestPicturePixels = int64_t{1} << 24;

struct ImageFunctions {
  GdkPixbuf* (*waitForImage)(GtkClipboard* clipboard);
  gboolean (*waitIsImageAvailable)(GtkClipboard* clipboard);
  void (*store)(GtkClipboard* clipboard);
  void (*setCanStore)(GtkClipboard* clipboard, const GtkTargetEntry* targets, gint count);
  void (*setImage)(GtkClipboard* clipboard, GdkPixbuf* pixbuf);
};

ImageFunctions LookUpImageFunctions() {
  ImageFunctions f{};
  GtkFunctionLookup(&f.waitForImage, "gtk_clipboard_wait_for_image");
  GtkFunctionLookup(&f.waitIsImageAvailable, "gtk_clipboard_wait_is_image_available");
  GtkFunctionLookup(&f.store, "gtk_clipboard_store");
  GtkFunctionLookup(&f.setCanStore, "gtk_clipboard_set_can_store");
  GtkFunctionLookup(&f.setImage, "gtk_clipboard_set_image");
  return f;
}

const ImageFunctions& Functions() { return GtkFunctionTable<&LookUpImageFunctions>(); }

void FreePictureRecord(void* data) {
  auto* record = static_cast<PictureRecord*>(data);
  delete[] record->pixels;
  delete record;
}

// The pixbuf's last row ends after its pixels, not at a full row stride.
PictureRecord* NewPictureRecord(GdkPixbuf* pixbuf) {
  if (gdk_pixbuf_get_n_channels(pixbuf) != 4) return nullptr;
  const int32_t rowStride = gdk_pixbuf_get_rowstride(pixbuf);
  const int32_t height = gdk_pixbuf_get_height(pixbuf);
  const int32_t width = gdk_pixbuf_get_width(pixbuf);
  const size_t size = static_cast<size_t>(rowStride) * static_cast<size_t>(height);
  const size_t used = size - static_cast<size_t>(rowStride) + static_cast<size_t>(width) * 4;
  auto* pixels = new (std::nothrow) uint8_t[size]();
  auto* record = pixels ? new (std::nothrow) PictureRecord{rowStride, height, width, pixels} : nullptr;
  if (!record) {
    delete[] pixels;
    return nullptr;
  }
  std::memcpy(pixels, gdk_pixbuf_get_pixels(pixbuf), used);
  return record;
}

void OfferPrivately(GdkPixbuf* pixbuf) {
  if (PictureRecord* record = NewPictureRecord(pixbuf)) {
    PrivateClipboardOffer(kPictureClipboard, kPictureTarget, record, sizeof(PictureRecord), &FreePictureRecord);
  }
}

void OfferOnSystemClipboard(const ImageFunctions& f, GdkPixbuf* pixbuf) {
  GtkClipboard* clipboard = DefaultClipboard();
  f.setImage(clipboard, pixbuf);
  // Kept by the clipboard manager, when there is one, after the application quits.
  if (f.setCanStore) f.setCanStore(clipboard, nullptr, 0);
  if (f.store) f.store(clipboard);
}

const PictureRecord* FetchPrivatePicture() {
  return static_cast<const PictureRecord*>(PrivateClipboardFetch(kPictureClipboard, kPictureTarget));
}

// The alpha of the record is not kept: the picture is opaque.
RuntimeObjectHeader* PictureFromRecord(const PictureRecord& record) {
  GdkPixbuf* pixels = gdk_pixbuf_new_from_data(record.pixels, GDK_COLORSPACE_RGB, TRUE, 8, record.width,
                                               record.height, record.rowStride, nullptr, nullptr);
  if (!pixels) return nullptr;
  RuntimeObjectHeader* picture = PixbufToPicture(pixels, false);
  g_object_unref(pixels);
  return picture;
}

bool FitsAPicture(GdkPixbuf* pixbuf) {
  const int64_t width = gdk_pixbuf_get_width(pixbuf);
  const int64_t height = gdk_pixbuf_get_height(pixbuf);
  return width > 0 && height > 0 && width <= kPictureSideLimit && height <= kPictureSideLimit &&
         width * height <= kLargestPicturePixels;
}

}  // namespace

void clipboardPictureSetter(RuntimeObjectHeader* self, uint32_t, RuntimeObjectHeader* picture) {
  const ImageFunctions& f = Functions();
  ClipboardEmptyOnce(reinterpret_cast<ClipboardObject*>(self));
  GdkPixbuf* pixbuf = picture ? PictureToPixbuf(picture, true) : nullptr;
  if (!pixbuf) return;
  if (f.setImage) {
    OfferOnSystemClipboard(f, pixbuf);
  } else {
    OfferPrivately(pixbuf);
  }
  g_object_unref(pixbuf);
}

RuntimeObjectHeader* clipboardPictureGetter(RuntimeObjectHeader*, uint32_t) {
  const ImageFunctions& f = Functions();
  if (!f.waitForImage) {
    const PictureRecord* record = FetchPrivatePicture();
    return record ? PictureFromRecord(*record) : nullptr;
  }
  GdkPixbuf* pixbuf = f.waitForImage(DefaultClipboard());
  if (!pixbuf) return nullptr;
  RuntimeObjectHeader* picture = FitsAPicture(pixbuf) ? PixbufToPicture(pixbuf, true) : nullptr;
  g_object_unref(pixbuf);
  return picture;
}

bool clipboardPictureAvailable(RuntimeObjectHeader*) {
  const ImageFunctions& f = Functions();
  if (f.waitIsImageAvailable) return f.waitIsImageAvailable(DefaultClipboard());
  return FetchPrivatePicture() != nullptr;
}

}  // namespace kq
