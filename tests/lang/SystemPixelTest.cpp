// System.Pixel reads the screen: the colours drawn there, 0 off it, and no
// memory kept however often an application samples it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <climits>
#include <iterator>
#include <utility>
#include <vector>

#include "lang/SystemModule.h"
#include "support/HeapInUse.h"

namespace kq {
namespace {

constexpr uint32_t kColours[] = {0xFF0000, 0x123456, 0x010203, 0xFEFDFC, 0x00FF00};
constexpr int kTop = 10;

int LeftOf(int index) { return 10 + 4 * index; }

// Small squares of the colours straight on the screen, over any window there.
void PaintColours() {
  GdkWindow* root = gdk_get_default_root_window();
  GdkGC* gc = gdk_gc_new(root);
  gdk_gc_set_subwindow(gc, GDK_INCLUDE_INFERIORS);
  for (int i = 0; i < int(std::size(kColours)); ++i) {
    const uint32_t rgb = kColours[i];
    GdkColor colour = {0, guint16((rgb >> 16) * 257), guint16((rgb >> 8 & 0xFF) * 257), guint16((rgb & 0xFF) * 257)};
    gdk_gc_set_rgb_fg_color(gc, &colour);
    gdk_draw_rectangle(root, gc, TRUE, LeftOf(i), kTop, 2, 2);
  }
  g_object_unref(gc);
  gdk_flush();
}

class SystemPixel : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    PaintColours();
  }
};

TEST_F(SystemPixel, ReadsTheScreensColoursAndZeroOffIt) {
  for (int i = 0; i < int(std::size(kColours)); ++i) {
    EXPECT_EQ(systemPixel(nullptr, LeftOf(i) + 1, kTop + 1), kColours[i]) << i;
  }
  const int width = gdk_screen_width();
  const int height = gdk_screen_height();
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {width, 0}, {0, height}, {INT_MIN, INT_MAX}}) {
    EXPECT_EQ(systemPixel(nullptr, x, y), 0u) << x << "," << y;
  }
}

// An eyedropper samples the screen at every pointer move.
TEST_F(SystemPixel, ReadingOftenKeepsNoMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "heap use is measured in the plain build";
#endif
  for (int warmUp = 0; warmUp < 20; ++warmUp) systemPixel(nullptr, LeftOf(1), kTop);
  const size_t before = test::HeapInUse();
  constexpr int kReads = 1000;
  uint32_t wrong = 0;
  for (int i = 0; i < kReads; ++i) wrong += systemPixel(nullptr, LeftOf(1), kTop) != kColours[1];
  const long perRead = (static_cast<long>(test::HeapInUse()) - static_cast<long>(before)) / kReads;
  EXPECT_EQ(wrong, 0u);
  EXPECT_LT(perRead, 16) << "bytes of heap kept a read";
}

}  // namespace
}  // namespace kq
