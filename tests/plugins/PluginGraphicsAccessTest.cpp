// A Graphics object's origin, GDK handles and text style as plug-ins see them.
#include "plugins/PluginGraphicsAccess.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include "graphics/Picture.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

TEST(PluginGraphicsAccess, NilGraphicsDoNothing) {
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
  StringRelease(read.font);
  RuntimeUnlockObject(graphics);
  RuntimeUnlockObject(picture);
}

}  // namespace
}  // namespace kq
