// Pictures made from a plug-in's pixel buffers.
#include "plugins/PluginPictureBuffer.h"
#include "plugins/PluginPictureDescription.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <vector>

#include "graphics/Picture.h"
#include "ui/DrawablePane.h"

namespace kq {
namespace {

// The same eight bytes are read as two pixels under each format. The three-byte formats take six
// bytes and leave 7 and 8 unread; the four-byte ones take all eight and drop the X byte, so XRGB
// skips 1 and 5 and gives 2, 3, 4, 6, 7, 8.
TEST(PluginPictureBuffer, PixelFormatsToRGB) {
  const uint8_t source[] = {1, 2, 3, 4, 5, 6, 7, 8};
  const struct {
    int32_t format;
    std::vector<uint8_t> rgb;
  } cases[] = {
      {kPluginPixelsRGB, {1, 2, 3, 4, 5, 6}},
      {kPluginPixelsBGR, {3, 2, 1, 6, 5, 4}},
      {kPluginPixelsXRGB, {2, 3, 4, 6, 7, 8}},
      {kPluginPixelsBGRX, {3, 2, 1, 7, 6, 5}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> rgb(6);
    PluginPixelRowToRGB(c.format, source, 2, rgb.data());
    EXPECT_EQ(rgb, c.rgb) << c.format;
  }
}

// The buffer has just 64 bytes, so the large cases must be turned down on their numbers, before a
// row is read. Some rows miss by one: two three-byte pixels need 6 bytes and get 5, two four-byte
// pixels need 8 and get 7. The 40000 wide row has its full 120000 bytes and is refused for its
// side.
TEST(PluginPictureBuffer, RefusesWhatDoesNotDescribePixels) {
  static const uint8_t pixels[64] = {};
  const struct {
    int32_t width, height, format, rowBytes;
  } refused[] = {
      {1, 1, 0, 4},          {1, 1, 5, 4},           {0, 1, 1, 4},      {1, 0, 1, 4},
      {-5, 1, 1, 4},         {2, 1, 1, 5},           {2, 1, 3, 7},      {1, 1, 1, -3},
      {40000, 1, 1, 120000}, {1, 32767, 1, 200000},  {32767, 32767, 1, 98301},
      {0x7FFFFFFF, 0x7FFFFFFF, 4, 0x7FFFFFFF},
      // Sides within bounds whose packed copy a 32-bit process cannot hold
      // beside its source: nil, never an exception out of the export.
      {32767, 21000, 1, 98301},  {32767, 21000, 4, 131068},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(TULOBuildPictureFromBuffer(r.width, r.height, r.format, pixels, r.rowBytes), nullptr)
        << r.width << "x" << r.height << " format " << r.format << " rows " << r.rowBytes;
  }
  EXPECT_EQ(TULOBuildPictureFromBuffer(1, 1, 1, nullptr, 3), nullptr);
}

// Rows are read rowBytes apart, whatever lies between them.
TEST(PluginPictureBuffer, PicturesHoldThePixels) {
  // gtk_init_check reports failure where gtk_init would end the process, so a machine without a
  // display skips the test.
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  const uint8_t bgr[] = {10, 20, 30, 99, 40, 50, 60, 99};
  // Each row is one three-byte pixel and a filler byte, 99. Were the filler not skipped, the
  // second pixel would be read from 99, 40, 50 and come out as 50, 40, 99.
  RuntimeObjectHeader* picture = TULOBuildPictureFromBuffer(1, 2, kPluginPixelsBGR, bgr, 4);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(pictureWidthGetter(picture, 0), 1);
  EXPECT_EQ(pictureHeightGetter(picture, 0), 2);
  GdkPixbuf* pixbuf = PictureDrawable(picture)->GetPixbuf();
  ASSERT_NE(pixbuf, nullptr);
  const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  // GdkPixbuf may pad its rows too, so the second row is found through its own stride and not at
  // byte 3.
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  EXPECT_EQ(std::vector<int>(pixels, pixels + 3), (std::vector<int>{30, 20, 10}));
  EXPECT_EQ(std::vector<int>(pixels + stride, pixels + stride + 3), (std::vector<int>{60, 50, 40}));
  RuntimeUnlockObject(picture);
}

// Kinds 0 and 6 describe the picture and hold its lock until it is given
// back; other kinds are refused and fill nothing.
TEST(PluginPictureBuffer, DescriptionsOfKindsNoneAndPixmap) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  const uint8_t rgb[12] = {};
  RuntimeObjectHeader* picture = TULOBuildPictureFromBuffer(2, 2, kPluginPixelsRGB, rgb, 6);
  ASSERT_NE(picture, nullptr);
  Drawable* drawable = PictureDrawable(picture);
  // The count is kept as a baseline, since the picture may already hold locks of its own; the
  // checks below look at the difference.
  const uint16_t locks = drawable->mLockCount;
  const struct {
    int32_t kind;
    void* handle;
  } accepted[] = {{kPluginPictureNoHandle, nullptr}, {kPluginPicturePixmap, drawable->GetPixmap()}};
  for (const auto& a : accepted) {
    // Kind -1 and transparent 9 are values a successful call must overwrite, so fields left
    // unwritten show up.
    PluginPictureDescription description{-1, nullptr, 0, 0, 0, 9};
    ASSERT_TRUE(TULOLockPictureDescription(picture, &description, a.kind)) << a.kind;
    EXPECT_EQ(description.kind, a.kind);
    EXPECT_EQ(description.handle, a.handle);
    EXPECT_EQ(description.width, 2);
    EXPECT_EQ(description.height, 2);
    EXPECT_EQ(description.depth, 24);
    EXPECT_EQ(description.transparent, 0);
    EXPECT_EQ(drawable->mLockCount, locks + 1);
    // Each successful description needs its own unlock; without it the next round would find locks
    // + 2.
    unlockPictureDescription(picture);
    EXPECT_EQ(drawable->mLockCount, locks);
  }
  for (int32_t kind : {1, 5, 7, -1}) {
    PluginPictureDescription description{-1, nullptr, 0, 0, 0, 9};
    EXPECT_FALSE(TULOLockPictureDescription(picture, &description, kind)) << kind;
    EXPECT_EQ(description.kind, -1);
    EXPECT_EQ(drawable->mLockCount, locks);
  }
  EXPECT_FALSE(TULOLockPictureDescription(nullptr, nullptr, kPluginPicturePixmap));
  EXPECT_EQ(TULOGetPictureMask(picture, false), nullptr);
  RuntimeUnlockObject(picture);
}

}  // namespace
}  // namespace kq
