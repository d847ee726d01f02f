// Memory kept per Picture made, used and released, against GDK's own pixmap
// doing the same in the same process: the heap in use before and after many
// cycles, after a warm-up, at two cycle counts so that growth shows as growth.
#include <gtk/gtk.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "graphics/RGBSurface.h"

#include "BenchRow.h"
#include "tests/support/HeapInUse.h"

namespace kqbench {
namespace {

// Runs paired cycles of picture work, one through the run-time and one through GDK alone, and
// prints how many heap bytes each leaves behind a cycle. A table pairs each kind of work with its
// two functions, and KeptPerCycle takes either through the same warm-up, flush and measurement.
// Each cycle releases what it made before it ends, so a figure that stays above zero is memory
// held beyond the objects' lives.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr const char* kText = "Quarterly totals";

void OursPixelRead() {
  kq::RuntimeObjectHeader* picture = kq::newPicture(kWidth, kHeight, 32);
  kq::RuntimeObjectHeader* surface = kq::pictureRGBSurfaceGetter(picture, 0);
  gSink = gSink + kq::rgbSurfaceGetPixel(surface, 5, 5);
  kq::RuntimeUnlockObject(surface);
  kq::RuntimeUnlockObject(picture);
}

void OursDrawString() {
  kq::RuntimeObjectHeader* picture = kq::newPicture(kWidth, kHeight, 32);
  kq::RuntimeObjectHeader* graphics = kq::pictureGraphicsGetter(picture, 0);
  Text text(kText);
  kq::RuntimeGraphicsDrawString(graphics, text.s, 10, 20, 0);
  kq::RuntimeUnlockObject(graphics);
  kq::RuntimeUnlockObject(picture);
}

// Depth -1 takes the root window's depth.
GdkPixmap* PeerPixmap() { return gdk_pixmap_new(gdk_get_default_root_window(), kWidth, kHeight, -1); }

void PeerPixelRead() {
  GdkPixmap* pixmap = PeerPixmap();
  // The image holds just the pixel at (5, 5), which is therefore (0, 0) within it.
  GdkImage* image = gdk_drawable_get_image(pixmap, 5, 5, 1, 1);
  if (image) {
    gSink = gSink + gdk_image_get_pixel(image, 0, 0);
    g_object_unref(image);
  }
  g_object_unref(pixmap);
}

void PeerDrawString() {
  GdkPixmap* pixmap = PeerPixmap();
  GdkGC* gc = gdk_gc_new(pixmap);
  PangoContext* context = gdk_pango_context_get();
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_text(layout, kText, -1);
  gdk_draw_layout(pixmap, gc, 10, 20, layout);
  g_object_unref(layout);
  g_object_unref(context);
  g_object_unref(gc);
  g_object_unref(pixmap);
}

// Bytes of heap kept a cycle over `cycles` cycles, each waiting for the server.
double KeptPerCycle(const std::function<void()>& cycle, int cycles) {
  // Caches and other one-time allocations are made in these cycles, so they count in `before` and
  // not as growth.
  for (int i = 0; i < 20; ++i) cycle();
  gdk_flush();
  const size_t before = kq::test::HeapInUse();
  for (int i = 0; i < cycles; ++i) cycle();
  gdk_flush();
  // Both readings become double before the subtraction, since unsigned values would wrap if the
  // heap shrank: 1000 before and 600 after 50 cycles gives -8.0.
  return (double(kq::test::HeapInUse()) - double(before)) / cycles;
}

struct MemoryRow {
  const char* work;
  const char* peer;
  void (*ours)();
  void (*theirs)();
};

}  // namespace

void RunPictureMemoryBenchmark(const Options& options) {
  const MemoryRow rows[] = {
      {"Picture memory: 400x300, RGBSurface, one Pixel get", "GdkPixmap, one-pixel GdkImage", OursPixelRead,
       PeerPixelRead},
      {"Picture memory: 400x300, DrawString", "GdkPixmap, gdk_draw_layout", OursDrawString, PeerDrawString},
  };
  for (const MemoryRow& row : rows) {
    if (!Selected(row.work, options)) continue;
    // Two counts tell a fixed leftover from steady growth: 8000 bytes kept once shows as 4.0 and
    // then 2.0, while 16 bytes kept by every cycle shows as 16.0 both times.
    const std::vector<int> counts = options.quick ? std::vector<int>{50} : std::vector<int>{2000, 4000};
    for (int cycles : counts) {
      const double ours = KeptPerCycle(row.ours, cycles);
      const double theirs = KeptPerCycle(row.theirs, cycles);
      std::printf("%-52s %5d cycles: heap kept %7.1f bytes a cycle, peer %7.1f  (goal: about 0)\n", row.work, cycles,
                  ours, theirs);
    }
    std::printf("%-52s peer: %s, released, in the same process\n", "", row.peer);
  }
}

}  // namespace kqbench
