#include "ui/GTKHelpersGDK.h"

namespace kq {

namespace {

bool HasRGBA(GdkPixbuf* pixbuf) {
  return gdk_pixbuf_get_has_alpha(pixbuf) && gdk_pixbuf_get_n_channels(pixbuf) == 4 &&
         gdk_pixbuf_get_bits_per_sample(pixbuf) == 8;
}

guchar* PixelAt(GdkPixbuf* pixbuf, int x, int y) {
  return gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * gdk_pixbuf_get_n_channels(pixbuf);
}

}  // namespace

void PixbufWhiteToTransparent(GdkPixbuf* pixbuf) {
  if (!HasRGBA(pixbuf)) return;
  for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y) {
    for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x) {
      guchar* pixel = PixelAt(pixbuf, x, y);
      if (pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) pixel[3] = 0;
    }
  }
}

void PixbufApplyMask(GdkPixbuf* pixbuf, GdkPixbuf* mask) {
  if (!HasRGBA(pixbuf)) return;
  const int width = MIN(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_width(mask));
  const int height = MIN(gdk_pixbuf_get_height(pixbuf), gdk_pixbuf_get_height(mask));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) PixelAt(pixbuf, x, y)[3] = static_cast<guchar>(255 - PixelAt(mask, x, y)[0]);
  }
}

GtkClipboard* DefaultClipboard() {
  static GtkClipboard* clipboard = gtk_clipboard_get(gdk_atom_intern("CLIPBOARD", FALSE));
  return clipboard;
}

GtkClipboard* NamedClipboard(const char* name, bool create) {
  const std::string atomName = std::string("_") + name;
  GdkAtom atom = gdk_atom_intern(atomName.c_str(), !create);
  return atom == GDK_NONE ? nullptr : gtk_clipboard_get(atom);
}

void DrawEdgeLine(GdkDrawable* drawable, int32_t edge) {
  gint width = 0;
  gint height = 0;
  gdk_drawable_get_size(drawable, &width, &height);
  GdkGC* gc = gdk_gc_new(drawable);
  switch (edge) {
    case 0: gdk_draw_line(drawable, gc, 0, 0, 0, height - 1); break;
    case 1: gdk_draw_line(drawable, gc, 0, 0, width - 1, 0); break;
    case 2: gdk_draw_line(drawable, gc, width - 1, 0, width - 1, height - 1); break;
    case 3: gdk_draw_line(drawable, gc, 0, height - 1, width - 1, height - 1); break;
    default: break;
  }
  g_object_unref(gc);
}

}  // namespace kq
