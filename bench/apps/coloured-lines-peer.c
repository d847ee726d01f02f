/* The peer of the coloured lines row of kqrt_bench: a plain GDK program that
   draws on a pixmap of its own, in the same X server, in a process of its own.
   It says "ready" once its 400x400 pixmap is made, then answers each line of
   its standard input:
     clear     fills the pixmap white, says "cleared"
     draw N    draws N lines, a new colour set with gdk_gc_set_rgb_fg_color
               before each, waits for the server (gdk_flush), says "drawn"
     fold      reads the pixels back and says their fold, as kqrt_bench folds
               its picture's
   and leaves at the end of its input. */
#include <gdk/gdk.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kSide = 400 };

static uint32_t LineColor(int line) { return (uint32_t)line * 0x9E3779u & 0xFFFFFF; }

static void SetColour(GdkGC* gc, uint32_t rgb) {
  GdkColor colour = {0, (guint16)((rgb >> 16) * 257), (guint16)((rgb >> 8 & 255) * 257), (guint16)((rgb & 255) * 257)};
  gdk_gc_set_rgb_fg_color(gc, &colour);
}

static void Draw(GdkPixmap* pixmap, GdkGC* gc, int count) {
  for (int i = 0; i < count; ++i) {
    SetColour(gc, LineColor(i));
    gdk_draw_line(pixmap, gc, i % kSide, 0, kSide - 1 - i % kSide, kSide - 1);
  }
  gdk_flush();
}

/* FNV-1a over each row's red, green and blue bytes. */
static unsigned long long Fold(GdkPixmap* pixmap) {
  GdkPixbuf* pixels = gdk_pixbuf_get_from_drawable(NULL, pixmap, gdk_colormap_get_system(), 0, 0, 0, 0, kSide, kSide);
  unsigned long long hash = 1469598103934665603ull;
  if (!pixels) return 0;
  const int rowBytes = gdk_pixbuf_get_width(pixels) * gdk_pixbuf_get_n_channels(pixels);
  for (int y = 0; y < gdk_pixbuf_get_height(pixels); ++y) {
    const guchar* row = gdk_pixbuf_get_pixels(pixels) + (size_t)y * gdk_pixbuf_get_rowstride(pixels);
    for (int i = 0; i < rowBytes; ++i) hash = (hash ^ row[i]) * 1099511628211ull;
  }
  g_object_unref(pixels);
  return hash;
}

int main(int argc, char** argv) {
  if (!gdk_init_check(&argc, &argv)) return 2;
  GdkPixmap* pixmap = gdk_pixmap_new(gdk_get_default_root_window(), kSide, kSide, -1);
  GdkGC* gc = gdk_gc_new(pixmap);
  setvbuf(stdout, NULL, _IOLBF, 0);
  printf("ready\n");
  char line[64];
  while (fgets(line, sizeof line, stdin)) {
    int count = 0;
    if (strcmp(line, "clear\n") == 0) {
      SetColour(gc, 0xFFFFFF);
      gdk_draw_rectangle(pixmap, gc, TRUE, 0, 0, kSide, kSide);
      gdk_flush();
      printf("cleared\n");
    } else if (sscanf(line, "draw %d", &count) == 1 && count >= 0) {
      Draw(pixmap, gc, count);
      printf("drawn\n");
    } else if (strcmp(line, "fold\n") == 0) {
      printf("%llu\n", Fold(pixmap));
    } else {
      printf("?\n");
    }
  }
  g_object_unref(gc);
  g_object_unref(pixmap);
  return 0;
}
