/*
 * Checks pictures by reading back what was written or drawn into them: sizes and depth, masks,
 * packing into strings, surface pixels, flood fill, colour maps and conversion to and from
 * pixbufs. A surface, a Graphics and the drawable all lead to the same pixels, so many tests write
 * through one of them and read through another. The fixture collects the runtime objects a test is
 * handed and releases them at its end, and it records raised exceptions so that a test can take
 * and count them. The last tests need no fixture: they watch reference counts and the shared 2D
 * group.
 */
#include "graphics/Picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "DrawingTestSupport.h"
#include "graphics/GraphicsObject.h"
#include "graphics/PicturePixbufGTK.h"
#include "graphics/PictureUtilities.h"
#include "graphics/RGBSurface.h"
#include "graphics/Shapes2D.h"
#include "lang/ArrayTestSupport.h"
#include "lang/UnsupportedFormatTestSupport.h"
#include "support/HeapInUse.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::HeapInUse;
using test::kBlack;
using test::kRed;
using test::kWhite;
using Rows = std::vector<std::string>;

// Pictures and surfaces made by one test, released at its end.
class PictureTest : public test::GdkTest {
 protected:
  // Takes over one reference, to be released in TearDown. Null passes through unrecorded, so a
  // getter's result can be wrapped directly even when the test expects null.
  RuntimeObjectHeader* Keep(RuntimeObjectHeader* object) {
    if (object) kept.push_back(object);
    return object;
  }
  // Depth 0 gives a vector picture without pixels; the default of 32 gives a raster one that
  // starts white.
  RuntimeObjectHeader* NewPicture(int32_t width, int32_t height, int32_t depth = 32) {
    return Keep(newPicture(width, height, depth));
  }
  // Every call records one more reference to release, so tests that use a surface repeatedly hold
  // on to the returned pointer.
  RuntimeObjectHeader* SurfaceOf(RuntimeObjectHeader* picture) { return Keep(pictureRGBSurfaceGetter(picture, 0)); }
  // One string a row and one character a pixel: '#' is black, '.' white, and 'r', 'g' and 'b' the
  // pure colours.
  Rows Pixels(RuntimeObjectHeader* picture) { return test::PixelRows(PictureDrawable(picture)); }
  // Copies the packed bytes out before the string is released. The picture must be one the packer
  // accepts; tests of its refusals call PicturePacker directly, since those answer null.
  std::vector<uint8_t> Packed(RuntimeObjectHeader* picture) {
    StringRecord* packed = PicturePacker(picture);
    std::vector<uint8_t> bytes(StringBytes(&packed), StringBytes(&packed) + StringRecordLength(packed));
    StringRelease(packed);
    return bytes;
  }
  void TearDown() override {
    // Newest first, so a surface, Graphics or mask is let go before the picture it was taken from.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) RuntimeUnlockObject(*it);
  }

  // One entry for each reference, not for each object: a cached Graphics fetched twice is listed
  // twice and unlocked twice.
  std::vector<RuntimeObjectHeader*> kept;
  test::RecordRaises raises;
};

// With depth 0 there is nothing to draw on, so both getters answer null instead of making a raster
// on demand. Size and resolution are still answered, the latter as 72.
TEST_F(PictureTest, VectorPictureHasNoPixelsButKeepsItsSize) {
  RuntimeObjectHeader* picture = NewPicture(30, 20, 0);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(pictureGraphicsGetter(picture, 0), nullptr);
  EXPECT_EQ(pictureRGBSurfaceGetter(picture, 0), nullptr);
  EXPECT_EQ(PictureDepthGetter(picture, 0), 0);
  EXPECT_EQ(PictureHResGetter(picture, 0), 72);
  EXPECT_EQ(PictureVResGetter(picture, 0), 72);
  EXPECT_EQ(pictureWidthGetter(picture, 0), 30);
  EXPECT_EQ(pictureHeightGetter(picture, 0), 20);
}

TEST_F(PictureTest, RasterPictureReportsItsDrawable) {
  RuntimeObjectHeader* picture = NewPicture(5, 4, 8);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(pictureWidthGetter(picture, 0), 5);
  EXPECT_EQ(pictureHeightGetter(picture, 0), 4);
  EXPECT_EQ(PictureDepthGetter(picture, 0), 8);
  EXPECT_EQ(pictureImageCountGetter(picture, 0), 1);
  PictureHResSetter(picture, 0, 300);
  EXPECT_EQ(PictureHResGetter(picture, 0), 300);
  RuntimeObjectHeader* graphics = Keep(pictureGraphicsGetter(picture, 0));
  EXPECT_EQ(Keep(pictureGraphicsGetter(picture, 0)), graphics) << "the Graphics is cached";
  // A raster picture counts as one image, and page 0 shares its drawable instead of copying the
  // pixels.
  RuntimeObjectHeader* page = Keep(pictureIndexedImage(picture, 0));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(PictureDrawable(page), PictureDrawable(picture));
}

// 32767 is the largest side a signed 16-bit value holds, so 32768 is the first one refused. Width
// is tried at depth 32 and height at depth 0, which covers raster and vector pictures alike.
TEST_F(PictureTest, SizesBeyondSixteenBitsAreRefused) {
  for (int32_t side : {-1, 32768, 0x7FFFFFFF}) {
    EXPECT_EQ(newPicture(side, 1, 32), nullptr) << side;
    EXPECT_EQ(newPicture(1, side, 0), nullptr) << side;
  }
  // The constructor works on an object that already exists, so it cannot answer null as newPicture
  // does: it raises instead and leaves the picture without a drawable. A count of exactly one also
  // shows that the newPicture refusals above raised nothing.
  RuntimeObjectHeader* picture = Keep(ObjectDefinitionNewInstance(PictureClassDefinition()));
  PictureConstructor(picture, 40000, 1, 32);
  ASSERT_EQ(test::RecordRaises::Take().size(), 1u);
  EXPECT_EQ(PictureDrawable(picture), nullptr);
}

// The layout is width and height in four bytes each, then four bytes a pixel in row order: blue,
// green, red, zero. A 2 x 1 picture takes 8 + 2 x 4 = 16 bytes.
TEST_F(PictureTest, PackerWritesSizeThenPixelsAsLittleEndianWords) {
  EXPECT_EQ(Packed(NewPicture(2, 1)),
            (std::vector<uint8_t>{2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0}));
  RuntimeObjectHeader* picture = NewPicture(2, 2);
  RuntimeObjectHeader* surface = SurfaceOf(picture);
  rgbSurfaceSetPixel(surface, 1, 0, 0x123456);
  rgbSurfaceSetPixel(surface, 0, 1, 0xABCDEF);
  const std::vector<uint8_t> packed = Packed(picture);
  ASSERT_EQ(packed.size(), 24u);
  // Pixel (1, 0) is at 8 + 4 x 1 = 12 and pixel (0, 1) at 8 + 4 x 2 = 16. They are neighbours in
  // the string because rows carry no padding, and 0x123456 reads 56 34 12 00.
  EXPECT_EQ(std::vector<uint8_t>(packed.begin() + 12, packed.begin() + 20),
            (std::vector<uint8_t>{0x56, 0x34, 0x12, 0, 0xEF, 0xCD, 0xAB, 0}));
  EXPECT_EQ(PicturePacker(nullptr), nullptr);
}

// Depth 0 spares the test a raster of this size. The packed form would take 4,294,705,164 bytes,
// more than a signed 32-bit length can express, and the packer answers null.
TEST_F(PictureTest, PackerRefusesASizeNoStringHolds) {
  // 8 + 4 x 32767 x 32767 passes 2^32; a 32-bit product would wrap to a small string.
  EXPECT_EQ(PicturePacker(NewPicture(32767, 32767, 0)), nullptr);
}

TEST_F(PictureTest, MaskedPicturePacksAsDrawn) {
  RuntimeObjectHeader* picture = NewPicture(2, 1);
  RuntimeObjectHeader* surface = SurfaceOf(picture);
  rgbSurfaceSetPixel(surface, 0, 0, kRed);
  // Passing 1 creates the mask, which turns the plain picture into a masked one before it is
  // packed.
  Keep(pictureMaskGetter(picture, 1));
  const std::vector<uint8_t> packed = Packed(picture);
  ASSERT_EQ(packed.size(), 16u);
  EXPECT_EQ(packed[10], 0xFF) << "red survives drawing through an opaque mask";
  // Byte 8 is the blue of the first pixel and byte 10 its red. White would also have 0xFF at byte
  // 10, so the zero here is what tells red from white.
  EXPECT_EQ(packed[8], 0);
}

// The getter's last argument decides what a missing mask means: 0 only looks and answers null, 1
// makes one. Black in a mask is opaque, so a new mask reads all '#'.
TEST_F(PictureTest, MaskIsMadeOnceAndStartsOpaque) {
  RuntimeObjectHeader* picture = NewPicture(3, 2);
  EXPECT_EQ(pictureMaskGetter(picture, 0), nullptr);
  EXPECT_EQ(PictureGetSpecialMaskThingy(picture), nullptr);
  RuntimeObjectHeader* mask = Keep(pictureMaskGetter(picture, 1));
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(Keep(pictureMaskGetter(picture, 1)), mask);
  EXPECT_EQ(Pixels(mask), (Rows{"###", "###"}));
  PictureMaskSetter(picture, nullptr);
  EXPECT_EQ(pictureMaskGetter(picture, 0), nullptr);
  // Clearing the mask must reach the drawable as well, which has a mask pointer of its own.
  EXPECT_EQ(PictureDrawable(picture)->mMask, nullptr);
}

// Only the first source pixel is blackened; the second keeps the white of a new picture. That
// white has to show in the mask, which a mask left at its opaque black start would fail.
TEST_F(PictureTest, MaskSetFromAPictureIsDrawnOverBlack) {
  RuntimeObjectHeader* picture = NewPicture(2, 1);
  RuntimeObjectHeader* source = NewPicture(2, 1);
  rgbSurfaceSetPixel(SurfaceOf(source), 0, 0, kBlack);
  PictureMaskSetter(picture, source);
  RuntimeObjectHeader* mask = Keep(pictureMaskGetter(picture, 0));
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(Pixels(mask), (Rows{"#."}));
}

TEST_F(PictureTest, SurfacePixelsOutsideReadZeroAndIgnoreWrites) {
  RuntimeObjectHeader* picture = NewPicture(4, 3);
  RuntimeObjectHeader* surface = SurfaceOf(picture);
  // One step past each edge, and the smallest integer for arithmetic that could overflow. In a
  // picture 4 wide, (4, 0) has the linear index of (0, 1), so x must be checked by itself and not
  // just the index.
  for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT32_MIN, 0}}) {
    EXPECT_EQ(rgbSurfaceGetPixel(surface, x, y), 0u);
    rgbSurfaceSetPixel(surface, x, y, kRed);
  }
  EXPECT_EQ(Pixels(picture), (Rows{"....", "....", "...."}));
  // The last valid pixel still takes a write, so the bounds are not one too tight.
  rgbSurfaceSetPixel(surface, 3, 2, kRed);
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 3, 2), kRed);
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 0, 0), kWhite);
}

// Reads after writes answer from the kept copy, which each write changes
// along with the pixmap (whatever clip a Graphics left on the drawable's
// GC), and drawing in between is read back as drawn.
TEST_F(PictureTest, SurfaceWritesKeepTheCopyInStepWithDrawing) {
  RuntimeObjectHeader* picture = NewPicture(4, 2);
  RuntimeObjectHeader* surface = SurfaceOf(picture);
  RuntimeObjectHeader* graphics = Keep(pictureGraphicsGetter(picture, 0));
  Drawable* drawable = PictureDrawable(picture);
  // The clip covers pixel (0, 0) alone and stays until the fill step clears it. The first write,
  // at (3, 1), therefore lies outside it and must land all the same.
  Rect clip = test::RectOf(0, 0, 1, 1);
  GraphicsOf(graphics)->SetClipRect(clip);
  struct Step {
    bool fill;  // a black FillRect of the area through the Graphics, else a surface write
    int32_t x, y, width;
    uint32_t color;
    Rows expected;
  };
  // The steps build on each other, so their order matters. The write at (2, 0) follows the fill of
  // x 1 to 3 in row 0; "##r#" comes out only if the copy has taken in the black drawn around it.
  const Step steps[] = {
      {false, 3, 1, 1, kRed, {"....", "...r"}},
      {false, 0, 0, 1, kBlack, {"#...", "...r"}},
      {true, 1, 0, 3, kBlack, {"####", "...r"}},
      {false, 2, 0, 1, kRed, {"##r#", "...r"}},
      {false, 3, 1, 1, kWhite, {"##r#", "...."}},
  };
  for (const Step& step : steps) {
    if (step.fill) {
      GraphicsOf(graphics)->ClearClip();
      graphicsForeColorSetter(graphics, 0, step.color);
      RuntimeGraphicsFillRect(graphics, step.x, step.y, step.width, 1);
    } else {
      GdkPixbuf* before = drawable->GetPixbuf();
      ASSERT_NE(before, nullptr);
      // The extra reference keeps the old copy's address in use. Without it a dropped copy could
      // be freed and a new one made at the same address, and the comparison would pass by
      // accident.
      g_object_ref(before);
      rgbSurfaceSetPixel(surface, step.x, step.y, step.color);
      EXPECT_EQ(drawable->GetPixbuf(), before) << "the copy was dropped by a write";
      g_object_unref(before);
    }
    // The picture is read twice, pixel by pixel through the surface and then as rows from its
    // drawable, so a copy and a pixmap that drift apart show up at the step that caused it.
    Rows read;
    for (int32_t y = 0; y < 2; ++y) {
      read.emplace_back();
      for (int32_t x = 0; x < 4; ++x) {
        const uint32_t pixel = rgbSurfaceGetPixel(surface, x, y);
        read.back() += pixel == kBlack ? '#' : pixel == kWhite ? '.' : pixel == kRed ? 'r' : '?';
      }
    }
    EXPECT_EQ(read, step.expected);
    EXPECT_EQ(Pixels(picture), step.expected);
  }
}

// A drawing application makes and lets go of pictures all the time: one read
// through its surface kept 1,120 bytes, one drawn into with text about 160.
TEST_F(PictureTest, PicturesReadOrWrittenAndReleasedKeepNoMemory) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer holds freed blocks back for a while, so heap use would not show what a cycle
  // really keeps.
  GTEST_SKIP() << "heap use is measured in the plain build";
#endif
  struct Cycle {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing. They release what they make
    // themselves: anything passed to Keep would live until TearDown and count as memory kept.
    void (*run)();
  };
  const Cycle cycles[] = {
      {"a pixel read through the surface",
       [] {
         RuntimeObjectHeader* picture = newPicture(400, 300, 32);
         RuntimeObjectHeader* surface = pictureRGBSurfaceGetter(picture, 0);
         rgbSurfaceSetPixel(surface, 5, 5, kRed);
         EXPECT_EQ(rgbSurfaceGetPixel(surface, 5, 5), kRed);
         RuntimeUnlockObject(surface);
         RuntimeUnlockObject(picture);
       }},
      {"text drawn through the picture's Graphics",
       [] {
         RuntimeObjectHeader* picture = newPicture(400, 300, 32);
         RuntimeObjectHeader* graphics = pictureGraphicsGetter(picture, 0);
         test::OwnedString text(test::MakeString("Quarterly totals"));
         RuntimeGraphicsDrawString(graphics, text.s, 10, 20, 0);
         RuntimeUnlockObject(graphics);
         RuntimeUnlockObject(picture);
       }},
  };
  for (const Cycle& cycle : cycles) {
    // The first runs may fill caches that stay for the life of the process; they are done before
    // the baseline is taken.
    for (int warmUp = 0; warmUp < 20; ++warmUp) cycle.run();
    const size_t before = HeapInUse();
    constexpr int kCycles = 400;
    for (int i = 0; i < kCycles; ++i) cycle.run();
    // Both values are made signed before subtracting, since the heap may have shrunk and an
    // unsigned difference would wrap. The limit of 32 allows less than 12,800 bytes over 400
    // cycles: a leak of 160 bytes a cycle adds 64,000 and fails, a single late allocation of 4,096
    // comes to 10 and passes.
    const long perCycle = (static_cast<long>(HeapInUse()) - static_cast<long>(before)) / kCycles;
    EXPECT_LT(perCycle, 32) << "bytes of heap kept a cycle: " << cycle.what;
  }
}

// Stands for a picture too large for a copy of its pixels in this process (a
// 30,000 x 30,000 one): its pixels can only be read where they are.
class UncopyableDrawable : public DrawablePane {
 public:
  UncopyableDrawable(int32_t width, int32_t height) : DrawablePane(test::RectOf(0, 0, width, height), 32) {}
  // A null copy sends the surface down its other path, reading from the drawable itself, without
  // the memory a huge picture would need.
  GdkPixbuf* GetPixbuf() override { return nullptr; }
};

TEST_F(PictureTest, SurfaceOfAPictureTooLargeToCopyReadsWhatGraphicsReads) {
  RuntimeObjectHeader* picture = Keep(NewPictureWithDrawable(new UncopyableDrawable(4, 3)));
  ASSERT_NE(picture, nullptr);
  RuntimeObjectHeader* surface = SurfaceOf(picture);
  RuntimeObjectHeader* graphics = Keep(pictureGraphicsGetter(picture, 0));
  for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {3, 2}, {1, 2}}) {
    rgbSurfaceSetPixel(surface, x, y, kRed);
    EXPECT_EQ(rgbSurfaceGetPixel(surface, x, y), kRed);
    EXPECT_EQ(graphicsPixelGetter(graphics, x, y), kRed);
  }
  // This pixel was not written by the loop, so the two readers must also agree on the untouched
  // background.
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 1, 0), graphicsPixelGetter(graphics, 1, 0));
}

// A uniform picture is filled to its edges, and a full-height black wall in column 2 then keeps
// the red in columns 0 and 1. In the repeated fill the paint equals the colour being replaced, so
// painted pixels would go on matching if the fill did not stop at once.
TEST_F(PictureTest, FloodFillPaintsTheConnectedRegionOnly) {
  RuntimeObjectHeader* picture = NewPicture(10, 10);
  RuntimeObjectHeader* surface = SurfaceOf(picture);
  rgbSurfaceSeedFill(surface, 5, 5, kRed);
  for (int32_t y = 0; y < 10; ++y) EXPECT_EQ(Pixels(picture)[y], std::string(10, 'r')) << y;
  rgbSurfaceSeedFill(surface, 5, 5, kRed);  // the seed's own colour: nothing to do

  RuntimeObjectHeader* walled = NewPicture(5, 3);
  RuntimeObjectHeader* walledSurface = SurfaceOf(walled);
  for (int32_t y = 0; y < 3; ++y) rgbSurfaceSetPixel(walledSurface, 2, y, kBlack);
  rgbSurfaceSeedFill(walledSurface, 0, 1, kRed);
  EXPECT_EQ(Pixels(walled), (Rows{"rr#..", "rr#..", "rr#.."}));
}

TEST_F(PictureTest, FloodFillReachesEveryToothOfAWideComb) {
  // Row 0 joins 10,001 teeth; filling the row below pushes one segment per tooth.
  const int32_t width = 20001;
  RuntimeObjectHeader* picture = NewPicture(width, 3);
  Graphics* graphics = PictureDrawable(picture)->NewGraphics();
  // Paints the odd columns of rows 1 and 2 in the Graphics' initial black. That is 10,000 walls,
  // leaving the even columns 0 to 20,000 as white teeth joined only by row 0.
  for (int32_t x = 1; x < width; x += 2) graphics->PaintRect(test::RectOf(x, 1, x + 1, 3));
  GraphicsDelete(graphics);
  rgbSurfaceSeedFill(SurfaceOf(picture), 0, 0, kRed);
  const Rows rows = Pixels(picture);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], std::string(width, 'r'));
  // Row 2 is the far end of the teeth, so each one has to be followed all the way down. ASSERT
  // stops at the first miss instead of reporting thousands.
  for (int32_t x = 0; x < width; x += 2) ASSERT_EQ(rows[2][x], 'r') << "tooth at " << x;
}

TEST_F(PictureTest, TransformChecksItsMapsBeforeChangingAnything) {
  RuntimeObjectHeader* picture = NewPicture(2, 1);
  RuntimeObjectHeader* surface = SurfaceOf(picture);
  rgbSurfaceSetPixel(surface, 0, 0, 0x102030);
  std::vector<int32_t> identity(256);
  std::iota(identity.begin(), identity.end(), 0);
  test::OwnedArray same(test::ArrayOf(kArrayInt32, identity));
  // A hundred zeros, so the upper bound is 99. Were it applied to green anyway, 0x102030 would
  // become 0x100030, which the unchanged-pixel check below would catch.
  test::OwnedArray shortMap(test::ArrayOf(kArrayInt32, std::vector<int32_t>(100)));
  rgbSurfaceTransform(surface, same.a);
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 0, 0), 0x102030u);
  EXPECT_TRUE(test::RecordRaises::Take().empty());

  // The faulty map sits between two valid ones. A wrong length is reported as an unsupported
  // format, a missing map as a NilObjectException.
  rgbSurfaceTransformRGB(surface, same.a, shortMap.a, same.a);
  EXPECT_EQ(test::TakeUnsupportedFormatMessages(), test::Messages{"Transform map UBound must be 255, not 99"});
  rgbSurfaceTransformRGB(surface, same.a, nullptr, same.a);
  const auto raised = test::RecordRaises::Take();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].className, "NilObjectException");
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 0, 0), 0x102030u);

  std::vector<int32_t> inverse(256);
  for (int32_t i = 0; i < 256; ++i) inverse[i] = 255 - i;
  test::OwnedArray invert(test::ArrayOf(kArrayInt32, inverse));
  // The maps come in the order red, green, blue. Inverting red alone turns 0x10 into 255 - 16 =
  // 0xEF, and the white neighbour into 0x00FFFF.
  rgbSurfaceTransformRGB(surface, invert.a, same.a, same.a);
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 0, 0), 0xEF2030u);
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 1, 0), 0x00FFFFu);
}

TEST_F(PictureTest, PixbufRoundTripKeepsPixelsAndAlphaAsMask) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 3, 1);
  guchar* p = gdk_pixbuf_get_pixels(pixbuf);
  // Opaque red, fully transparent green and half transparent blue. With a single row the bytes can
  // be copied without regard to the rowstride.
  const guchar pixels[] = {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 128};
  std::memcpy(p, pixels, sizeof pixels);
  RuntimeObjectHeader* picture = Keep(PixbufToPicture(pixbuf, true));
  g_object_unref(pixbuf);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(Pixels(picture), (Rows{"rgb"}));
  RuntimeObjectHeader* mask = Keep(pictureMaskGetter(picture, 0));
  ASSERT_NE(mask, nullptr);
  RuntimeObjectHeader* maskSurface = SurfaceOf(mask);
  // A mask runs opposite to alpha: it holds 255 - alpha in each channel, so 255 gives 0, 0 gives
  // 0xFF and 128 gives 127, or 0x7F. The green pixel keeps its colour although it is invisible.
  EXPECT_EQ(rgbSurfaceGetPixel(maskSurface, 0, 0), 0x000000u);
  EXPECT_EQ(rgbSurfaceGetPixel(maskSurface, 1, 0), 0xFFFFFFu);
  EXPECT_EQ(rgbSurfaceGetPixel(maskSurface, 2, 0), 0x7F7F7Fu);

  GdkPixbuf* back = PictureToPixbuf(picture, true);
  ASSERT_NE(back, nullptr);
  const guchar* b = gdk_pixbuf_get_pixels(back);
  // Bytes 3, 7 and 11 are the three alphas. Inverting the mask again restores 128 exactly.
  EXPECT_EQ((std::vector<int>{b[0], b[1], b[2], b[3], b[7], b[11]}), (std::vector<int>{255, 0, 0, 255, 0, 128}));
  g_object_unref(back);
}

TEST_F(PictureTest, TransparentWhiteBecomesClearWithoutAMask) {
  RuntimeObjectHeader* picture = NewPicture(2, 1);
  rgbSurfaceSetPixel(SurfaceOf(picture), 1, 0, kRed);
  pictureTransparentSetter(picture, 0, 1);
  EXPECT_EQ(pictureTransparentGetter(picture, 0), 1);
  GdkPixbuf* pixbuf = PictureToPixbuf(picture, true);
  ASSERT_NE(pixbuf, nullptr);
  // Bytes 3 and 7 are the alphas of the two pixels: white turns clear and red stays opaque, though
  // no mask was ever made.
  EXPECT_EQ(gdk_pixbuf_get_pixels(pixbuf)[3], 0);
  EXPECT_EQ(gdk_pixbuf_get_pixels(pixbuf)[7], 255);
  g_object_unref(pixbuf);
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// The provider holds a reference to its path for as long as it lives: the count goes from 1 to 2
// inside the block and back to 1 when the block ends. Page answers null even for an index below
// the count.
TEST(PictureUtilities, MoviePageProviderKeepsItsCountAndHasNoPages) {
  TULOstring path = StringFromLiteral("/tmp/movie.mov");
  {
    QT4DrawablePageProvider provider(path, 3);
    EXPECT_EQ(provider.PageCount(), 3);
    EXPECT_EQ(provider.Page(0), nullptr);
    EXPECT_EQ(path->count, 2u);
  }
  EXPECT_EQ(path->count, 1u);
  StringRelease(path);
}

TEST(PictureUtilities, ResettingTheSharedGroupGivesAnEmptyOne) {
  RuntimeObjectHeader* group = SharedGroup2D();
  RuntimeObjectHeader* member = ObjectDefinitionNewInstance(RectShapeClassDefinition());
  Group2DAppend(group, member);
  // The test gives up its own reference right after appending, so it has no claim on the member
  // when the group is reset.
  RuntimeUnlockObject(member);
  ResetSharedGroup2D();
  // The group is fetched again, because the pointer taken before the reset need not be the shared
  // group any longer.
  EXPECT_EQ(Group2DCount(SharedGroup2D(), 0), 0);
}

}  // namespace
}  // namespace kq
