/*
 * Checks the screen object against what GDK and the window manager report, then checks window
 * placement against the same numbers. A test takes screen 0 through a guard that gives the
 * reference back, reads its fields either directly or through the getters, and compares them with
 * GDK's values or the published work area. The fixture skips its tests without a display, and the
 * work area test also skips when nothing is published.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstring>

#include "kernel/objects/FieldAccessors.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace kq {
namespace {

struct ScreenRef {
  explicit ScreenRef(RuntimeObjectHeader* taken) : object(taken) {}
  // Gives back the reference that getScreen handed over, also when a failed ASSERT leaves the test
  // early.
  ~ScreenRef() { RuntimeUnlockObject(object); }
  const ScreenObject* operator->() const { return reinterpret_cast<const ScreenObject*>(object); }
  RuntimeObjectHeader* object;
};

class ScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
};

// The work area as the window manager publishes it on the root window; false
// when there is none.
bool PublishedWorkArea(glong area[4]) {
  GdkAtom type = GDK_NONE;
  gint format = 0;
  gint length = 0;
  guchar* data = nullptr;
  if (!gdk_property_get(gdk_get_default_root_window(), gdk_atom_intern("_NET_WORKAREA", FALSE),
                        gdk_atom_intern("CARDINAL", FALSE), 0, 0x7fffffff, FALSE, &type, &format, &length, &data)) {
    return false;
  }
  // GDK hands 32-bit properties back as an array of glong and counts the length in bytes, so four
  // values take 32 bytes where a glong has 8. A property listing several desktops is longer; its
  // first four values are the ones copied.
  const bool complete = length >= static_cast<gint>(4 * sizeof(glong));
  if (complete) memcpy(area, data, 4 * sizeof(glong));
  g_free(data);
  return complete;
}

TEST_F(ScreenTest, OneScreenOnly) {
  EXPECT_EQ(1, getScreenCount());
  for (int32_t index : {-1, 1, 2}) EXPECT_EQ(nullptr, getScreen(index)) << index;
}

TEST_F(ScreenTest, ScreenZeroHasTheDisplaysGeometry) {
  ScreenRef screen(getScreen(0));
  ASSERT_NE(nullptr, screen.object);
  // The guard's reference is the sole one, so a screen object is not kept elsewhere between calls.
  EXPECT_EQ(1, screen.object->refCount);
  EXPECT_EQ(0, screenLeftGetter(screen.object, 0));
  EXPECT_EQ(0, screenTopGetter(screen.object, 0));
  EXPECT_EQ(gdk_screen_width(), screenWidthGetter(screen.object, 0));
  EXPECT_EQ(gdk_screen_height(), screenHeightGetter(screen.object, 0));
  EXPECT_EQ(gdk_drawable_get_depth(gdk_get_default_root_window()), screenDepthGetter(screen.object, 0));
  EXPECT_GT(screen->width, 0);
  EXPECT_GT(screen->height, 0);
}

TEST_F(ScreenTest, AvailableAreaLiesInsideTheScreen) {
  ScreenRef screen(getScreen(0));
  ASSERT_NE(nullptr, screen.object);
  EXPECT_GE(screen->availableLeft, 0);
  EXPECT_GE(screen->availableTop, 0);
  EXPECT_GT(screen->availableWidth, 0);
  EXPECT_GT(screen->availableHeight, 0);
  EXPECT_LE(screen->availableLeft + screen->availableWidth, screen->width);
  EXPECT_LE(screen->availableTop + screen->availableHeight, screen->height);
  // Reads the field by its byte offset, as a generic getter does, and must agree with the struct
  // member.
  EXPECT_EQ(screen->availableWidth, intGetter(screen.object, offsetof(ScreenObject, availableWidth)));
}

TEST_F(ScreenTest, AvailableAreaIsTheWindowManagersWorkArea) {
  glong area[4];
  if (!PublishedWorkArea(area)) GTEST_SKIP() << "no window manager publishes a work area";
  ScreenRef screen(getScreen(0));
  ASSERT_NE(nullptr, screen.object);
  EXPECT_EQ(area[0], screen->availableLeft);
  EXPECT_EQ(area[1], screen->availableTop);
  EXPECT_EQ(area[2], screen->availableWidth);
  EXPECT_EQ(area[3], screen->availableHeight);
}

TEST_F(ScreenTest, PlacementKeepsWindowsInTheAvailableArea) {
  ScreenRef screen(getScreen(0));
  ASSERT_NE(nullptr, screen.object);
  const int32_t right = screen->availableLeft + screen->availableWidth;
  const int32_t bottom = screen->availableTop + screen->availableHeight;
  Rect rect;
  // A rectangle 200 wide and 100 high that starts above and left of the screen. With an available
  // area starting at 0, 0 its left edge goes from -50 to 2 and its top from -50 to 25, the larger
  // top margin.
  SetRect(&rect, -50, -50, 150, 50);
  WindowConstrainToScreen(&rect, 0);
  EXPECT_EQ(screen->availableLeft + 2, rect.left);
  EXPECT_EQ(screen->availableTop + 25, rect.top);
  // A 100 by 100 rectangle hanging 50 pixels over the bottom right corner. With right at 1000, its
  // right edge goes from 1050 to 998.
  SetRect(&rect, static_cast<int16_t>(right - 50), static_cast<int16_t>(bottom - 50), static_cast<int16_t>(right + 50),
          static_cast<int16_t>(bottom + 50));
  WindowConstrainToScreen(&rect, 1);
  EXPECT_EQ(right - 2, rect.right);
  EXPECT_EQ(bottom - 2, rect.bottom);
}

}  // namespace
}  // namespace kq
