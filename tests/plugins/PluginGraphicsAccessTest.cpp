// A Graphics object's origin, GDK handles and text style as plug-ins see them.
#include "plugins/PluginGraphicsAccess.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "plugins/PluginPictureDrawing.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

// Exercises the calls through which plug-ins read and change a Graphics object's origin, handles
// and text style, and the call that draws a picture into one. The first test passes nil objects
// and needs no display. The other two skip when GTK cannot start, then make real pictures and work
// on the graphics that pictureGraphicsGetter hands out. Each of them unlocks at its end the
// pictures and graphics it obtained.
TEST(PluginGraphicsAccess, NilGraphicsDoNothing) {
  // Starting away from zero shows that the getter writes both outputs even for a nil object.
  int32_t x = 5;
  int32_t y = 6;
  TULOGetGraphicsOrigin(nullptr, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  TULOSetGraphicsOrigin(nullptr, 1, 2);
  EXPECT_EQ(TULOGraphicsDC(nullptr), nullptr);
  EXPECT_EQ(TULOGraphicsGdkDrawable(nullptr), nullptr);
  PluginGraphicsStyle style{};
  TULOGetGraphicsFontStyle(nullptr, &style);
  TULOSetGraphicsStyle(nullptr, &style);
  EXPECT_EQ(style.font, nullptr);
}

TEST(PluginGraphicsAccess, StyleOriginAndHandlesOfAPicturesGraphics) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  RuntimeObjectHeader* picture = newPicture(20, 10, 32);
  ASSERT_NE(picture, nullptr);
  RuntimeObjectHeader* graphics = pictureGraphicsGetter(picture, 0);
  ASSERT_NE(graphics, nullptr);
  EXPECT_NE(TULOGraphicsDC(graphics), nullptr);
  EXPECT_NE(TULOGraphicsGdkDrawable(graphics), nullptr);
  TULOSetGraphicsOrigin(graphics, 3, 4);
  int32_t x = 0;
  int32_t y = 0;
  TULOGetGraphicsOrigin(graphics, &x, &y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);

  test::OwnedString font(test::MakeString("Sans"));
  const PluginGraphicsStyle wanted{0, font.s, 17, 0x123456, 1, 0, 1, 0};
  TULOSetGraphicsStyle(graphics, &wanted);
  PluginGraphicsStyle read{};
  TULOGetGraphicsFontStyle(graphics, &read);
  EXPECT_EQ(test::BytesOf(read.font), "Sans");
  EXPECT_EQ(read.size, 17);
  EXPECT_EQ(read.foreColor, 0x123456u);
  EXPECT_EQ(read.bold, 1);
  EXPECT_EQ(read.italic, 0);
  EXPECT_EQ(read.underline, 1);
  // The style getter hands its caller a string to release, separate from the one that the
  // OwnedString above lets go.
  StringRelease(read.font);
  RuntimeUnlockObject(graphics);
  RuntimeUnlockObject(picture);
}

// The whole 2 x 2 source fills the 6 x 4 destination; nil arguments draw nothing.
TEST(PluginGraphicsAccess, PicturePrimitiveScalesTheWholePicture) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  RuntimeObjectHeader* source = newPicture(2, 2, 32);
  RuntimeObjectHeader* sourceGraphics = pictureGraphicsGetter(source, 0);
  for (int32_t y = 0; y < 2; ++y) {
    // One colour throughout, so a scaled pixel has the same value however the scaling picks or
    // blends its sources.
    for (int32_t x = 0; x < 2; ++x) graphicsPixelSetter(sourceGraphics, x, y, 0x00FF00);
  }
  RuntimeObjectHeader* target = newPicture(10, 10, 32);
  RuntimeObjectHeader* graphics = pictureGraphicsGetter(target, 0);
  // Width is 7 - 1 = 6 and height 6 - 2 = 4, so x runs from 1 to 6 and y from 2 to 5.
  const Rect destination{2, 1, 6, 7};  // top, left, bottom, right
  TULODrawPicturePrimitive(nullptr, source, &destination, false);
  TULODrawPicturePrimitive(graphics, nullptr, &destination, false);
  TULODrawPicturePrimitive(graphics, source, nullptr, false);
  // (3, 3) lies inside the destination, so a nil call that drew after all would show here.
  EXPECT_NE(graphicsPixelGetter(graphics, 3, 3), 0x00FF00u);
  TULODrawPicturePrimitive(graphics, source, &destination, false);
  struct Case {
    int32_t x, y;
    bool inside;
  };
  // The first two are opposite corners of the destination; the other four lie one pixel beyond its
  // left, right, top and bottom edges.
  const Case cases[] = {{1, 2, true}, {6, 5, true}, {0, 2, false}, {7, 2, false}, {3, 1, false}, {3, 6, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(graphicsPixelGetter(graphics, c.x, c.y) == 0x00FF00u, c.inside) << c.x << "," << c.y;
  }
  TULOPictureClearCache(nullptr);
  TULOPictureClearCache(source);
  for (RuntimeObjectHeader* object : {sourceGraphics, source, graphics, target}) RuntimeUnlockObject(object);
}

}  // namespace
}  // namespace kq
