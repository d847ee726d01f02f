/*
 * Exercises off-screen DrawablePane surfaces and the Graphics calls that copy, scale and mask one
 * onto another, then the linked list of purgeable objects. A typical drawing test paints a source,
 * calls MakeTarget for a red surface, draws the source on it and compares the target's pixels as
 * rows of letters. The fixture keeps one lock on each pane made by NewDrawable and gives it back
 * in TearDown, so a test that takes further locks must release those itself. The list test needs
 * no display and works on stack objects in a list shared by the whole process.
 */
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "graphics/Purgeable.h"

namespace kq {
namespace {

using test::PixelAt;
using test::PixelRows;
using test::RectOf;
using Rows = std::vector<std::string>;

constexpr RGBColor kRedColor = {65535, 0, 0};

// A drawable whose deletion the test can see.
class WatchedDrawable : public DrawablePane {
 public:
  // The flag is written from the destructor, so it must outlive the drawable.
  WatchedDrawable(int32_t width, int32_t height, bool* deleted)
      : DrawablePane(RectOf(0, 0, width, height), 32), mDeleted(deleted) {}
  ~WatchedDrawable() override { *mDeleted = true; }

 private:
  bool* mDeleted;
};

// A source picture and a red target to draw it on.
class DrawableTest : public test::GdkTest {
 protected:
  DrawablePane* NewDrawable(int32_t width, int32_t height) {
    // A new pane starts with a lock count of 1, which TearDown drops.
    drawables.push_back(new DrawablePane(RectOf(0, 0, width, height), 32));
    return drawables.back();
  }
  // Red tells untouched target pixels from the black and white ones of a source. The foreground
  // stays red afterwards, so a plain PaintRect wipes the target again.
  void MakeTarget(int32_t width, int32_t height) {
    target = NewDrawable(width, height);
    graphics = target->NewGraphics();
    graphics->SetForeColor(kRedColor);
    graphics->PaintRect(RectOf(0, 0, width, height));
  }
  // Paints through a short-lived Graphics and leaves the pane's cached pixbuf as it was, which
  // CachedPixelsStayUntilDropped depends on.
  void Paint(DrawablePane* drawable, const Rect& rect, const RGBColor& color) {
    Graphics* painter = drawable->NewGraphics();
    painter->SetForeColor(color);
    painter->PaintRect(rect);
    GraphicsDelete(painter);
  }
  void TearDown() override {
    // The context goes before the pane it draws on. It is null here in tests that never call
    // MakeTarget.
    GraphicsDelete(graphics);
    for (DrawablePane* drawable : drawables) DrawableUnlock(drawable);
  }

  std::vector<DrawablePane*> drawables;
  DrawablePane* target = nullptr;
  Graphics* graphics = nullptr;
};

TEST_F(DrawableTest, NewDrawableIsWhiteAndEvenAnEmptyOneHasAPixel) {
  DrawablePane* drawable = NewDrawable(3, 2);
  EXPECT_EQ(PixelRows(drawable), (Rows{"...", "..."}));
  EXPECT_TRUE(drawable->IsPixmapDrawable());
  DrawablePane* empty = NewDrawable(0, 4);
  ASSERT_TRUE(DrawablePaneHasPixmap(empty));
  gint width = 0;
  gint height = 0;
  gdk_drawable_get_size(empty->GetPixmap(), &width, &height);
  // The pixmap is widened to 1 pixel, while GetSize below still reports the requested 0 and no
  // pixbuf is made.
  EXPECT_EQ(1, width);
  EXPECT_EQ(4, height);
  EXPECT_EQ(test::kWhite, PixelAt(empty->GetPixmap(), 0, 0));
  int32_t reportedWidth = -1;
  int32_t reportedHeight = -1;
  empty->GetSize(&reportedWidth, &reportedHeight);
  EXPECT_EQ(0, reportedWidth);
  EXPECT_EQ(4, reportedHeight);
  EXPECT_EQ(nullptr, empty->GetPixbuf());
}

TEST_F(DrawableTest, CopyTakesTheSourceRectangleUnscaled) {
  DrawablePane* source = NewDrawable(4, 2);
  Paint(source, RectOf(1, 0, 3, 1), kBlackColor);
  MakeTarget(5, 3);
  // The 3, 2 is a size, not a corner: source columns 1 to 3 land on target columns 2 to 4, and
  // only the first two are black in the top row.
  graphics->CopyDrawable(2, 1, source, 1, 0, 3, 2, false);
  EXPECT_EQ(PixelRows(target), (Rows{"rrrrr", "rr##.", "rr..."}));
}

TEST_F(DrawableTest, ScalingTakesTheNearestPixel) {
  DrawablePane* source = NewDrawable(3, 2);
  Paint(source, RectOf(1, 0, 2, 1), kBlackColor);
  MakeTarget(7, 4);
  // From 3x2 to 6x4 each source pixel becomes a 2x2 block, so the black one at (1, 0) fills
  // columns 2 and 3 of the top two rows. Column 6 is outside the draw.
  graphics->DrawDrawable(0, 0, 6, 4, source, 0, 0, 3, 2, false);
  EXPECT_EQ(PixelRows(target), (Rows{"..##..r", "..##..r", "......r", "......r"}));
}

// A thumbnail of black and white stripes is grey, not one stripe's colour.
TEST_F(DrawableTest, ReducingAveragesThePixelsEachTargetPixelCovers) {
  DrawablePane* source = NewDrawable(8, 4);
  // Black on the even columns: at half size each target pixel covers one black and one white
  // column, so the average is about 128.
  for (int32_t x = 0; x < 8; x += 2) Paint(source, RectOf(x, 0, x + 1, 4), kBlackColor);
  MakeTarget(4, 2);
  graphics->DrawDrawable(0, 0, 4, 2, source, 0, 0, 8, 4, false);
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      const uint32_t pixel = PixelAt(target->GetPixmap(), x, y);
      EXPECT_NEAR(static_cast<int>(pixel & 255), 128, 16) << x << "," << y;
      EXPECT_EQ(pixel, (pixel & 255) * 0x010101u) << x << "," << y;
    }
  }
}

TEST_F(DrawableTest, UseMaskWithoutMaskMakesOnlyPureWhiteTransparent) {
  DrawablePane* source = NewDrawable(3, 1);
  // 65278 is 254 * 257, so this pixel is 0xFEFFFF, one step away from white, and must stay opaque.
  Paint(source, RectOf(1, 0, 2, 1), {65278, 65535, 65535});
  Paint(source, RectOf(2, 0, 3, 1), kBlackColor);
  MakeTarget(6, 2);
  graphics->CopyDrawableMasked(0, 0, source, 0, 0, 3, 1);
  EXPECT_EQ(test::kRed, PixelAt(target->GetPixmap(), 0, 0));
  EXPECT_EQ(0xFEFFFFu, PixelAt(target->GetPixmap(), 1, 0));
  EXPECT_EQ(test::kBlack, PixelAt(target->GetPixmap(), 2, 0));
  graphics->DrawDrawable(0, 1, 6, 1, source, 0, 0, 3, 1, true);  // scaled too
  EXPECT_EQ(test::kRed, PixelAt(target->GetPixmap(), 1, 1));
  EXPECT_EQ(0xFEFFFFu, PixelAt(target->GetPixmap(), 2, 1));
  EXPECT_EQ(test::kBlack, PixelAt(target->GetPixmap(), 5, 1));
}

TEST_F(DrawableTest, BlackMaskPixelsAreOpaqueAndWhiteOnesTransparent) {
  DrawablePane* source = NewDrawable(4, 1);
  Paint(source, RectOf(0, 0, 4, 1), kBlackColor);
  DrawablePane* maskSource = NewDrawable(4, 1);
  Paint(maskSource, RectOf(2, 0, 4, 1), kBlackColor);  // white, then black: the mask is drawn over black
  DrawableSetMaskFrom(source, maskSource);
  ASSERT_NE(nullptr, source->mMask);
  MakeTarget(8, 2);
  graphics->CopyDrawable(0, 0, source, 0, 0, 4, 1, false);
  // The mask is scaled along with the picture: its opaque columns 2 and 3 become target columns 4
  // to 7.
  graphics->DrawDrawable(0, 1, 8, 1, source, 0, 0, 4, 1, false);
  EXPECT_EQ(PixelRows(target), (Rows{"rr##rrrr", "rrrr####"}));
  DrawableSetMaskFrom(source, nullptr);
  EXPECT_EQ(nullptr, source->mMask);
  DrawableEnsureMask(source);  // white: all transparent
  // Wipes the black left by the first draws, so that any black seen below could only come from the
  // new copy.
  graphics->PaintRect(RectOf(0, 0, 8, 2));
  graphics->CopyDrawable(0, 0, source, 0, 0, 4, 1, false);
  EXPECT_EQ(PixelRows(target), (Rows{"rrrrrrrr", "rrrrrrrr"}));
}

TEST_F(DrawableTest, DrawInRectTakesTheRectanglesSizeFromTheTopLeft) {
  DrawablePane* source = NewDrawable(4, 4);
  Paint(source, RectOf(0, 0, 1, 1), kBlackColor);
  Paint(source, RectOf(3, 3, 4, 4), kBlackColor);
  MakeTarget(4, 3);
  // The 2x2 rectangle takes the source's top left 2x2 pixels unscaled, so the black pixel at (3,
  // 3) does not show.
  source->DrawInRect(graphics, RectOf(1, 1, 3, 3), false);
  EXPECT_EQ(PixelRows(target), (Rows{"rrrr", "r#.r", "r..r"}));
}

TEST_F(DrawableTest, SourceOutsideThePixmapIsNotRead) {
  DrawablePane* source = NewDrawable(2, 2);
  Paint(source, RectOf(0, 0, 2, 2), kBlackColor);
  MakeTarget(4, 2);
  // Four columns are asked for but the source has two, so target columns 2 and 3 keep their red.
  graphics->CopyDrawable(0, 0, source, 0, 0, 4, 2, false);
  graphics->DrawDrawable(0, 0, 8, 4, source, 1, 1, 4, 2, false);  // scaled: nothing
  EXPECT_EQ(PixelRows(target), (Rows{"##rr", "##rr"}));
}

TEST_F(DrawableTest, CachedPixelsStayUntilDropped) {
  DrawablePane* drawable = NewDrawable(2, 1);
  GdkPixbuf* before = drawable->GetPixbuf();
  ASSERT_NE(nullptr, before);
  EXPECT_EQ(4, gdk_pixbuf_get_n_channels(before));
  Paint(drawable, RectOf(0, 0, 1, 1), kBlackColor);
  // The same pixbuf comes back with its old white pixel, although the pixmap is now black there.
  EXPECT_EQ(before, drawable->GetPixbuf());
  EXPECT_EQ(255, gdk_pixbuf_get_pixels(drawable->GetPixbuf())[0]);
  drawable->DropPixbuf();
  EXPECT_EQ(0, gdk_pixbuf_get_pixels(drawable->GetPixbuf())[0]);
}

TEST_F(DrawableTest, LastUnlockDeletes) {
  bool deleted = false;
  // Kept out of the fixture's list: its last lock is released here, and TearDown would otherwise
  // unlock a deleted object.
  auto* drawable = new WatchedDrawable(2, 2, &deleted);
  DrawableLock(drawable);
  EXPECT_FALSE(DrawableUnlock(drawable));
  EXPECT_FALSE(deleted);
  EXPECT_TRUE(drawable->Release());
  EXPECT_TRUE(deleted);
}

TEST_F(DrawableTest, PixmapHandleHoldsTheDrawableUntilReleased) {
  DrawablePane* drawable = NewDrawable(5, 3);
  DrawableHandleRecord record = {};
  // A refused kind takes no lock, so there is nothing to release after it.
  EXPECT_FALSE(drawable->GetHandleRecordOfKind(&record, 3));
  EXPECT_EQ(1, drawable->mLockCount);
  ASSERT_TRUE(drawable->GetHandleRecordOfKind(&record, kDrawableHandlePixmap));
  EXPECT_EQ(2, drawable->mLockCount);
  EXPECT_EQ(drawable->GetPixmap(), record.handle);
  EXPECT_EQ(5, record.width);
  EXPECT_EQ(3, record.height);
  // Gives back the lock that came with the record, leaving the one TearDown drops.
  drawable->Release();
  EXPECT_EQ(1, drawable->mLockCount);
}

TEST_F(DrawableTest, WithoutPageProviderTheDrawableIsItsOnlyPage) {
  DrawablePane* drawable = NewDrawable(1, 1);
  EXPECT_EQ(1, DrawablePageCount(drawable));
  // The page comes back with a lock of its own, released below, even though it is the drawable
  // itself.
  EXPECT_EQ(drawable, DrawablePage(drawable, 0));
  EXPECT_EQ(2, drawable->mLockCount);
  DrawableUnlock(drawable);
  EXPECT_EQ(72, drawable->GetHResolution());
  drawable->SetVResolution(300);
  EXPECT_EQ(300, drawable->GetVResolution());
}

TEST_F(DrawableTest, NextPageErasesThePane) {
  DrawablePane* drawable = NewDrawable(2, 1);
  Paint(drawable, RectOf(0, 0, 2, 1), kBlackColor);
  drawable->NextPage();
  EXPECT_EQ(PixelRows(drawable), (Rows{".."}));
}

TEST(PurgeableTest, TouchedObjectsComeFirstAndLeaveWhenDestroyed) {
  purgableObject a;
  purgableObject b;
  {
    purgableObject c;
    // New objects go in at the head, so linking a, b, c gives c, b, a. Touching a then makes it a,
    // c, b. The tail check presumes the list was empty beforehand.
    PurgeableLink(&a);
    PurgeableLink(&b);
    PurgeableLink(&c);
    PurgeableLink(&a);  // already in: stays where it is
    EXPECT_EQ(&c, PurgeableHead());
    EXPECT_EQ(&a, PurgeableTail());
    PurgeableTouch(&a);
    EXPECT_EQ(&a, PurgeableHead());
    EXPECT_EQ(&b, PurgeableTail());
    EXPECT_EQ(&c, a.mNext);
  }
  // The destructor of c has taken it out of the list and joined its neighbours a and b.
  EXPECT_EQ(&b, a.mNext);
  EXPECT_EQ(&a, b.mPrevious);
  PurgeableUnlink(&b);
  EXPECT_EQ(&a, PurgeableTail());
  EXPECT_EQ(0, b.mInList);
  PurgeableUnlink(&a);
  EXPECT_EQ(nullptr, PurgeableHead());
  EXPECT_EQ(nullptr, PurgeableTail());
}

}  // namespace
}  // namespace kq
