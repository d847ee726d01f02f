// Drawing edit panes into a picture: the background in the pane's colour,
// the frame, the text inside it and the scroll-bar images.
#include "graphics/DrawablePane.h"
#include "graphics/Picture.h"
#include "text/EditPaneTestSupport.h"
#include "ui/ControlAccessors.h"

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

  RuntimeObjectHeader* picture_ = nullptr;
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

}  // namespace
}  // namespace kq::test
