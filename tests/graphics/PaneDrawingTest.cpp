// Panes and windows drawing through their Graphics: on a real window, read
// back from the X server, and into an off-screen drawable.
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "graphics/GraphicsState.h"
#include "support/AssertRecorder.h"
#include "support/SettleDisplay.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneAccessors.h"
#include "ui/PaneTestSupport.h"

namespace kq {
namespace {

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;
using test::PixelAt;

constexpr RGBColor kRedColor = {65535, 0, 0};
constexpr RGBColor kBlueColor = {0, 0, 65535};

void Settle() {
  gdk_flush();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Paints red over its bounds and five pixels around them.
class RedPane : public test::TracedSubPane {
 public:
  RedPane(SubPane* parent, const Rect& bounds, GtkWidget* widget = nullptr) : TracedSubPane(parent, "red", bounds) {
    if (!widget) return;
    mWidget = widget;
    PanePutInWindow(this, true);
  }
  void Draw(Graphics* graphics) override {
    graphics->SetForeColor(kRedColor);
    const Rect& b = mBounds;
    graphics->PaintRect(test::RectOf(b.left - 5, b.top - 5, b.right + 5, b.bottom + 5));
  }
};

// Test programs run side by side on one display, and pixels are read from
// the screen: each window that is read back has a place of its own at the
// right of the screen and stays above the others.
Rect ScreenPlace(int32_t slot) {
  const int32_t top = 40 + 190 * slot;
  return test::RectOf(1000, top, 1200, top + 150);
}

Window* NewPlacedWindow(int32_t slot) {
  return new Window(nullptr, ScreenPlace(slot), kFrameDocument, true, nullptr, true, true, 0, true);
}

// Paints a blue square at (10, 10) over whatever the window erased.
class PaintingWindow : public Window {
 public:
  explicit PaintingWindow(int32_t slot)
      : Window(nullptr, ScreenPlace(slot), kFrameDocument, true, nullptr, true, true, 0, true) {}
  void PaintWindow(Graphics* graphics) override {
    graphics->SetForeColor(kBlueColor);
    graphics->PaintRect(test::RectOf(10, 10, 20, 20));
  }
};

class PaneDrawingTest : public test::GtkPaneTest {
 protected:
  // Shows the window and waits until the X server shows it: until then its
  // pixels read back black, where the theme's background is never black.
  // The window manager may still restack it, and the server then clears it
  // again: its events are handled until the display is quiet.
  GdkWindow* Shown(Window* window) {
    gtk_window_set_keep_above(window->GetGtkWindow(), TRUE);
    ShowPendingWindows();
    for (int i = 0; i < 2000 && !OnScreen(window); ++i) {
      Settle();
      g_usleep(1000);
    }
    test::SettleDisplay();
    gdk_window_process_all_updates();
    Settle();
    return OnScreen(window) ? GdkWindowOf(window) : nullptr;
  }
  static GdkWindow* GdkWindowOf(Window* window) { return GTK_WIDGET(window->GetGtkWindow())->window; }
  static bool OnScreen(Window* window) {
    GdkWindow* gdkWindow = GdkWindowOf(window);
    return gdkWindow && gdk_window_is_viewable(gdkWindow) && PixelAt(gdkWindow, 0, 0) != kBlack;
  }
};

TEST_F(PaneDrawingTest, RedrawNowDrawsAPaneClippedToItsBounds) {
  Window* window = NewPlacedWindow(0);
  auto* pane = new RedPane(window, test::RectOf(20, 30, 60, 50), gtk_label_new(""));
  GdkWindow* shown = Shown(window);
  ASSERT_NE(nullptr, shown);
  ASSERT_EQ(shown, pane->GetGdkWindow());  // the label draws into the window's own GdkWindow
  pane->RedrawNow();
  const int32_t top = WindowContentTop(window);
  EXPECT_EQ(kRed, PixelAt(shown, 20, 30 + top));
  EXPECT_EQ(kRed, PixelAt(shown, 59, 49 + top));
  EXPECT_NE(kRed, PixelAt(shown, 19, 40 + top));
  EXPECT_NE(kRed, PixelAt(shown, 60, 40 + top));
  EXPECT_NE(kRed, PixelAt(shown, 40, 29 + top));
  EXPECT_NE(kRed, PixelAt(shown, 40, 50 + top));
}

TEST_F(PaneDrawingTest, PaneWithAWindowOfItsOwnDrawsFromItsTopLeft) {
  Window* window = NewPlacedWindow(1);
  auto* pane = new RedPane(window, test::RectOf(20, 30, 60, 50), gtk_drawing_area_new());
  ASSERT_NE(nullptr, Shown(window));
  GdkWindow* own = pane->GetGdkWindow();
  ASSERT_NE(GdkWindowOf(window), own);
  pane->RedrawNow();
  EXPECT_EQ(kRed, PixelAt(own, 0, 0));
  EXPECT_EQ(kRed, PixelAt(own, 39, 19));
}

TEST_F(PaneDrawingTest, WindowWithABackColourErasesItThenPaints) {
  auto* window = new PaintingWindow(2);
  WindowSetBackColor(window, 0x00FF00);
  GdkWindow* shown = Shown(window);
  ASSERT_NE(nullptr, shown);
  window->Update();
  const int32_t top = WindowContentTop(window);
  EXPECT_EQ(kGreen, PixelAt(shown, 5, 5 + top));
  EXPECT_EQ(kBlue, PixelAt(shown, 15, 15 + top));
  EXPECT_EQ(kGreen, PixelAt(shown, 199, 149 + top));
}

TEST_F(PaneDrawingTest, EraseBackgroundPaintsTheBackColourOrTheSystemFill) {
  Window* window = test::NewTestWindow(4, 2);
  DrawablePane* drawable = new DrawablePane(test::RectOf(0, 0, 4, 2), 32);
  Graphics* graphics = drawable->NewGraphics();
  WindowSetBackColor(window, 0x0000FF);
  WindowEraseBackground(window, graphics);
  EXPECT_EQ(kBlue, PixelAt(drawable->GetPixmap(), 3, 1));
  WindowClearBackColor(window);
  WindowEraseBackground(window, graphics);
  EXPECT_EQ(getFillColor(), PixelAt(drawable->GetPixmap(), 0, 0));
  WindowEraseBackground(window, nullptr);
  ASSERT_EQ(1u, test::Asserts().reports.size());
  EXPECT_EQ("gfx", test::Asserts().reports[0].condition);
  GraphicsDelete(graphics);
  DrawableUnlock(drawable);
}

TEST_F(PaneDrawingTest, DrawIntoClipsEachChildToItsBoundsAndPutsTheContextBack) {
  Window* window = test::NewTestWindow(60, 20);
  new RedPane(window, test::RectOf(10, 5, 20, 15));
  auto* hidden = new RedPane(window, test::RectOf(40, 5, 50, 15));
  hidden->Show(false);
  DrawablePane* drawable = new DrawablePane(test::RectOf(0, 0, 60, 20), 32);
  Graphics* graphics = drawable->NewGraphics();
  window->DrawInto(graphics);
  GdkPixmap* pixels = drawable->GetPixmap();
  EXPECT_EQ(kRed, PixelAt(pixels, 10, 5));
  EXPECT_EQ(kRed, PixelAt(pixels, 19, 14));
  EXPECT_EQ(kWhite, PixelAt(pixels, 9, 10));
  EXPECT_EQ(kWhite, PixelAt(pixels, 20, 10));
  EXPECT_EQ(kWhite, PixelAt(pixels, 45, 10));
  EXPECT_FALSE(graphics->HasClip());
  EXPECT_EQ(0, graphics->mForeColor.red);
  graphics->PaintRect(test::RectOf(0, 0, 1, 1));
  EXPECT_EQ(kBlack, PixelAt(pixels, 0, 0));
  GraphicsDelete(graphics);
  DrawableUnlock(drawable);
}

TEST_F(PaneDrawingTest, PictureCutAtThePanesLeftEdgeShowsItsRemainder) {
  Window* window = NewPlacedWindow(3);
  auto* pane = new RedPane(window, test::RectOf(20, 30, 60, 50), gtk_label_new(""));
  DrawablePane* picture = new DrawablePane(test::RectOf(0, 0, 10, 4), 32);
  Graphics* painter = picture->NewGraphics();
  painter->PaintRect(test::RectOf(2, 0, 3, 4));
  GraphicsDelete(painter);
  GdkWindow* shown = Shown(window);
  ASSERT_NE(nullptr, shown);
  Graphics* graphics = pane->NewGraphics();
  graphics->CopyDrawable(18, 30, picture, 0, 0, 10, 4, false);
  const int32_t top = WindowContentTop(window);
  EXPECT_EQ(kBlack, PixelAt(shown, 20, 30 + top));
  EXPECT_EQ(kWhite, PixelAt(shown, 21, 30 + top));
  GraphicsDelete(graphics);
  DrawableUnlock(picture);
}

}  // namespace
}  // namespace kq
