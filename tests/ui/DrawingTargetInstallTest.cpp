// Graphics reaches the surface it draws on only through its drawing-target
// operations; these are the panes' answers, for a pane and for an off-screen
// drawable, which is a pane too.
#include <gtest/gtest.h>

#include <array>

#include "graphics/DrawingTargetPoint.h"
#include "graphics/Graphics.h"
#include "ui/DrawablePane.h"
#include "ui/PaneTestSupport.h"

namespace kq {
namespace {

using test::MakeRect;
using AreaFigures = std::array<int32_t, 4>;

// An off-screen drawable's pixmap needs the display open, which this suite
// must not leave to whichever suite ran before it in the same process.
using DrawingTargetInstall = test::GtkPaneTest;

// Records the page turn and its own end.
class WatchedPane : public Pane {
 public:
  WatchedPane(const Rect& bounds, bool* deleted) : Pane(bounds), mDeleted(deleted) {}
  ~WatchedPane() override { *mDeleted = true; }
  void NextPage() override { ++pagesTurned; }

  int32_t pagesTurned = 0;

 private:
  bool* mDeleted;
};

// Left, top, width and height.
AreaFigures AreaOf(Pane* target) {
  const DrawingArea area = DrawingTargetArea(target);
  return {area.left, area.top, area.width, area.height};
}

TEST_F(DrawingTargetInstall, APaneWithoutWidgetHasItsAreaAndNothingToDrawOn) {
  bool deleted = false;
  auto* pane = new WatchedPane(MakeRect(10, 20, 110, 70), &deleted);
  EXPECT_EQ(AreaOf(pane), (AreaFigures{10, 20, 100, 50}));
  EXPECT_EQ(gDrawingTarget->drawableOf(pane), nullptr);
  EXPECT_EQ(gDrawingTarget->gcOf(pane), nullptr);
  EXPECT_EQ(gDrawingTarget->widgetOf(pane), nullptr);
  EXPECT_EQ(gDrawingTarget->offscreenOf(pane), nullptr);
  gDrawingTarget->nextPage(pane);
  EXPECT_EQ(pane->pagesTurned, 1);
  gDrawingTarget->destroy(pane);
  EXPECT_TRUE(deleted);
}

TEST_F(DrawingTargetInstall, AnOffscreenDrawableDrawsOnItsPixmapWithItsGC) {
  auto* drawable = new DrawablePane(MakeRect(0, 0, 30, 20), 32);
  ASSERT_NE(drawable->GetPixmap(), nullptr);
  Pane* target = drawable;
  EXPECT_EQ(AreaOf(target), (AreaFigures{0, 0, 30, 20}));
  EXPECT_EQ(gDrawingTarget->drawableOf(target), drawable->GetPixmap());
  EXPECT_EQ(gDrawingTarget->gcOf(target), drawable->CreateGC());
  EXPECT_NE(gDrawingTarget->gcOf(target), nullptr);
  EXPECT_EQ(gDrawingTarget->offscreenOf(target), static_cast<Drawable*>(drawable));
  DrawableUnlock(drawable);
}

// A Graphics kept longer than its pane (as plug-ins, canvases and windows keep
// theirs) finds nothing to draw on once the pane is gone.
TEST_F(DrawingTargetInstall, AGraphicsKeptPastItsPaneDrawsNothing) {
  auto* drawable = new DrawablePane(MakeRect(0, 0, 30, 20), 32);
  ASSERT_NE(drawable->GetPixmap(), nullptr);
  Graphics* kept = drawable->NewGraphics();
  ASSERT_NE(kept->GetHandle(kHandleDrawable), 0);
  DrawableUnlock(drawable);
  EXPECT_EQ(kept->GetHandle(kHandleDrawable), 0);
  EXPECT_EQ(kept->GetHandle(kHandleGC), 0);
  EXPECT_EQ(kept->TextHeight(), 0);
  kept->FillRect(MakeRect(0, 0, 10, 10));
  kept->EraseRect(MakeRect(0, 0, 10, 10));
  GraphicsDelete(kept);
}

TEST_F(DrawingTargetInstall, NoTargetHasNoArea) { EXPECT_EQ(AreaOf(nullptr), (AreaFigures{0, 0, 0, 0})); }

}  // namespace
}  // namespace kq
