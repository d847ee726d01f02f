/*
 * Checks, by reading pixels back, where a window's painting lands when it is drawn into a picture.
 * The fixture builds a window whose paint handler fills a red square, plus a picture and its
 * graphics; the tests draw through that graphics and then sample the picture. It needs a display,
 * and skips its tests without one.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "ControlTestSupport.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "graphics/PicturePixbufGTK.h"

namespace kq::test {
namespace {

// Paint draws a red square of 10 at the window's top-left.
void PaintSquare(RuntimeObjectHeader*, RuntimeObjectHeader* graphics) {
  graphicsForeColorSetter(graphics, 0, 0xFF0000);
  RuntimeGraphicsFillRect(graphics, 0, 0, 10, 10);
}

void LayOut(RuntimeObjectHeader* window) {
  WindowMove(window, 0, 0, 60, 40);
  WindowVisibleSetter(window, 0, true);
}

RuntimeClass* SquareWindowClass() {
  static RuntimeClass* const c = NewSubclass(WindowClassDefinition(), "SquareWindow",
                                             {{kWindowLayout, reinterpret_cast<void*>(&LayOut)},
                                              {kWindowPaint, reinterpret_cast<void*>(&PaintSquare)}});
  return c;
}

class WindowDrawIntoTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    window_ = RuntimeNewObject(SquareWindowClass());
    WindowDefaultConstructor(window_);
    picture_ = newPicture(30, 30, 32);
    graphics_ = pictureGraphicsGetter(picture_, 0);
  }
  // Runs after a skip in SetUp too, with the fields still null, hence the check before closing.
  // Pending events are handled while window_ still holds its reference.
  void TearDown() override {
    RuntimeUnlockObject(graphics_);
    RuntimeUnlockObject(picture_);
    if (window_) RuntimeCloseWindow(window_);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    RuntimeUnlockObject(window_);
  }
  bool RedAt(int x, int y) {
    GdkPixbuf* pixbuf = PictureToPixbuf(picture_, false);
    // The pointer leads into the pixbuf's own memory, so the colour is read before the unref. Rows
    // may be padded, hence the rowstride.
    const guchar* pixel =
        gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * gdk_pixbuf_get_n_channels(pixbuf);
    const bool red = pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0;
    g_object_unref(pixbuf);
    return red;
  }

  RuntimeObjectHeader* window_ = nullptr;
  RuntimeObjectHeader* picture_ = nullptr;
  RuntimeObjectHeader* graphics_ = nullptr;
};

TEST_F(WindowDrawIntoTest, DrawIntoPutsTheWindowsTopLeftAtTheGivenPoint) {
  for (bool asActive : {false, true}) {
    // From an origin of 5 the square covers 5 to 14 each way: 14 is red, 16 is not.
    formDrawInto(window_, graphics_, 5, 5, asActive);
    EXPECT_TRUE(RedAt(7, 7)) << asActive;
    EXPECT_TRUE(RedAt(14, 14)) << asActive;
    EXPECT_FALSE(RedAt(2, 2)) << asActive;
    EXPECT_FALSE(RedAt(16, 16)) << asActive;
  }
}

TEST_F(WindowDrawIntoTest, DrawBackgroundShiftsOnlyBySourceLeftAndTop) {
  // The final 5, 5 shifts the drawing by -5, leaving red on 0 to 4; the 20, 20 and 1, 1 neither
  // move nor clip it.
  formDrawBackground(window_, graphics_, 20, 20, 1, 1, 5, 5);
  EXPECT_TRUE(RedAt(2, 2));
  EXPECT_FALSE(RedAt(7, 7));
  formDrawBackground(window_, nullptr, 0, 0, 0, 0, 0, 0);
}

TEST_F(WindowDrawIntoTest, WindowWithoutViewDrawsNothing) {
  RuntimeCloseWindow(window_);
  formDrawInto(window_, graphics_, 0, 0, false);
  formDrawBackground(window_, graphics_, 0, 0, 0, 0, 0, 0);
  EXPECT_FALSE(RedAt(2, 2));
}

}  // namespace
}  // namespace kq::test
