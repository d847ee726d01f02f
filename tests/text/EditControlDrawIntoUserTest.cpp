// Drawing edit panes into a picture: the background in the pane's colour,
// the frame, the text inside it and the scroll-bar images. Pictures are
// compared with screenshots, so these tests run alone: another test's window
// over the field would show in the shot.
#include <cstdio>
#include <string>

#include "graphics/Picture.h"
#include "support/TempFolder.h"
#include "text/EditPaneTestSupport.h"
#include "ui/ControlAccessors.h"
#include "ui/DrawablePane.h"

namespace kq::test {
namespace {

constexpr uint32_t kYellow = 0xFFFFC0;
const Rgb16 kYellow16{0xFFFF, 0xFFFF, 0xC0 * 257};

class EditDrawIntoTest : public EditPaneTest {
 protected:
  // The pane drawn into a picture of its size.
  void Draw(int32_t width, int32_t height) {
    picture_ = Keep(newPicture(width, height, 32));
    RuntimeObjectHeader* g = pictureGraphicsGetter(picture_, 0);
    RuntimeControlDrawInto(control_, g, 0, 0);
    RuntimeUnlockObject(g);
    PictureDrawable(picture_)->DropPixbuf();
  }
  uint32_t Pixel(int32_t x, int32_t y) {
    GdkPixbuf* pixels = PictureDrawable(picture_)->GetPixbuf();
    const guchar* pixel =
        gdk_pixbuf_get_pixels(pixels) + y * gdk_pixbuf_get_rowstride(pixels) + x * gdk_pixbuf_get_n_channels(pixels);
    return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
  }
  // Pixels of the rectangle that differ from the colour.
  int32_t Differing(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) {
    int32_t count = 0;
    for (int32_t y = top; y < bottom; ++y) {
      for (int32_t x = left; x < right; ++x) count += Pixel(x, y) != colour;
    }
    return count;
  }

  // A pane of the kind on the screen, without the keyboard focus (DrawInto
  // draws no caret), showing the text.
  void ShowOnScreen(EditKind kind, const Rect& bounds, const char* text) {
    NextEditPane().kind = kind;
    control_ = Add(EditHostClass(), "Edit", bounds);
    OpenShown();
    gtk_window_set_focus(WindowView(window_)->GetGtkWindow(), nullptr);
    Set(static_cast<EditControl*>(AsControlObject(control_)->pane), text);
  }

  // Pixels where DrawInto's picture differs from the pane's rectangle on the
  // screen, shot with ImageMagick's import and compared with its compare;
  // -1 when either tool failed.
  int64_t DifferingFromScreen(int32_t width, int32_t height) {
    SettleDisplay();
    const GdkPoint at = ScreenPoint(control_, 0, 0);
    const std::string shot = folder_.path + "/shot.png", drawn = folder_.path + "/drawn.png";
    const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(at.x) + "+" +
                             std::to_string(at.y);
    if (!Shell("import -window root -crop " + crop + " +repage '" + shot + "'")) return -1;
    Draw(width, height);
    if (!gdk_pixbuf_save(PictureDrawable(picture_)->GetPixbuf(), drawn.c_str(), "png", nullptr, nullptr)) return -1;
    FILE* compare = popen(("compare -metric AE '" + shot + "' '" + drawn + "' null: 2>&1").c_str(), "r");
    if (!compare) return -1;
    long long differing = -1;
    if (std::fscanf(compare, "%lld", &differing) != 1) differing = -1;
    pclose(compare);
    return differing;
  }

  RuntimeObjectHeader* picture_ = nullptr;
  TempFolder folder_;
};

TEST_F(EditDrawIntoTest, MultiLinePaneDrawsItsTextFrameAndScrollBar) {
  EditControlGTK* pane = Open(EditKind::kStyledMultiLine, Rect{10, 10, 110, 210});
  pane->SetBackColor(kYellow16);
  Set(pane, "MMMM");
  Draw(200, 100);
  EXPECT_EQ(Pixel(100, 60), kYellow);
  EXPECT_NE(Pixel(0, 50), kYellow);
  EXPECT_GT(Differing(6, 5, 60, 25, kYellow), 20);
  EXPECT_EQ(Differing(100, 30, 170, 90, kYellow), 0);
  EXPECT_GT(Differing(186, 10, 200, 80, kYellow), 100);
}

TEST_F(EditDrawIntoTest, SingleLinePaneDrawsItsTextOnItsBackColour) {
  EditControlGTK* pane = Open(EditKind::kPlainSingleLine, Rect{10, 10, 40, 210});
  pane->SetBackColor(kYellow16);
  Set(pane, "MMMM");
  Draw(200, 30);
  EXPECT_EQ(Pixel(150, 15), kYellow);
  EXPECT_GT(Differing(6, 3, 60, 27, kYellow), 20);
  Set(pane, "");
  Draw(200, 30);
  EXPECT_EQ(Differing(6, 3, 60, 27, kYellow), 0);
}

// What DrawInto draws is what the window shows in the field's rectangle.
TEST_F(EditDrawIntoTest, SingleLinePictureIsTheScreenshot) {
  ShowOnScreen(EditKind::kPlainSingleLine, Rect{10, 10, 40, 210}, "Shown as drawn");
  EXPECT_EQ(DifferingFromScreen(200, 30), 0);
}

TEST_F(EditDrawIntoTest, MultiLinePictureIsTheScreenshot) {
  ShowOnScreen(EditKind::kStyledMultiLine, Rect{10, 10, 110, 210}, "Shown as drawn\nover two lines");
  EXPECT_EQ(DifferingFromScreen(200, 100), 0);
}

}  // namespace
}  // namespace kq::test
