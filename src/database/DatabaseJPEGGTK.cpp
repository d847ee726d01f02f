/*
 * Converts pictures to JPEG bytes and back in memory through gdk-pixbuf, answering nil on failure
 * without passing on the reason.
 */
#include "database/DatabaseJPEGGTK.h"

#include <gtk/gtk.h>

#include "files/PictureFormats.h"
#include "graphics/PicturePixbufGTK.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {

TULOstring DatabaseJPEGOfPicture(RuntimeObjectHeader* picture) {
  GdkPixbuf* pixbuf = picture ? PictureToPixbuf(picture, false) : nullptr;
  if (!pixbuf) return nullptr;
  gchar* bytes = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  const bool saved = gdk_pixbuf_save_to_buffer(pixbuf, &bytes, &length, "jpeg", &error, "quality", kJPEGQuality, nullptr);
  g_object_unref(pixbuf);
  if (error) g_error_free(error);
  TULOstring text = saved ? StringFromBytes(bytes, static_cast<uint32_t>(length), kEncodingASCII) : nullptr;
  // g_free accepts nil, so a failed save that left no buffer needs no separate path.
  g_free(bytes);
  return text;
}

RuntimeObjectHeader* DatabasePictureOfJPEG(const void* bytes, uint32_t length) {
  if (!bytes || length == 0) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("jpeg", nullptr);
  if (!loader) return nullptr;
  const bool read = gdk_pixbuf_loader_write(loader, static_cast<const guchar*>(bytes), length, nullptr);
  // The loader is closed even after a failed write, as gdk-pixbuf wants it closed before its last
  // reference goes. Closing also reports data that ended too early.
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* pixbuf = read && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  // The pixbuf belongs to the loader, so the picture is made before the loader is released.
  RuntimeObjectHeader* picture = pixbuf ? PixbufToPicture(pixbuf, false) : nullptr;
  g_object_unref(loader);
  return picture;
}

}  // namespace kq
