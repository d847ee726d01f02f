// A window's Graphics: the Graphics property and the Graphics that the
// window's Paint event receives, on the display.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "DrawingTestSupport.h"
#include "graphics/GraphicsObject.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClassTestSupport.h"
#include "ui/WindowClosing.h"
#include "ui/WindowList.h"
#include "ui/WindowServices.h"

namespace kq {
namespace {

using test::kRed;

// What the last Paint event saw.
struct PaintRecord {
  RuntimeObjectHeader* g = nullptr;  // kept with a reference
  uint32_t inside = 0;
  uint32_t outside = 0;
  int32_t width = 0;
};
PaintRecord gPaint;

// Placed clear of the windows that other drawing tests read back.
void OnLayout(RuntimeObjectHeader* window) {
  WindowMove(window, 700, 600, 120, 80);
  WindowVisibleSetter(window, 0, true);
}

void OnPaint(RuntimeObjectHeader*, RuntimeObjectHeader* g) {
  RuntimeLockUnlockObjects(g, gPaint.g);
  gPaint.g = g;
  graphicsForeColorSetter(g, 0, kRed);
  RuntimeGraphicsFillRect(g, 10, 10, 20, 20);
  gPaint.inside = graphicsPixelGetter(g, 15, 15);
  gPaint.outside = graphicsPixelGetter(g, 40, 15);
  gPaint.width = graphicsWidthGetter(g, 0);
}

RuntimeClass* PaintingWindowClass() {
  static RuntimeClass* const c = test::NewSubclass(
      WindowClassDefinition(), "PaintingWindow",
      {{kWindowLayout, reinterpret_cast<void*>(&OnLayout)}, {kWindowPaint, reinterpret_cast<void*>(&OnPaint)}});
  return c;
}

void Settle() {
  gdk_flush();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Until the X server shows the window its pixels read back black, where the
// theme's background is never black.
bool OnScreen(RuntimeObjectHeader* window) {
  GdkWindow* shown = GTK_WIDGET(WindowView(window)->GetGtkWindow())->window;
  return shown && gdk_window_is_viewable(shown) && test::PixelAt(shown, 0, 0) != test::kBlack;
}

void WaitUntilShown(RuntimeObjectHeader* window) {
  gtk_window_set_keep_above(WindowView(window)->GetGtkWindow(), TRUE);
  ShowPendingWindows();
  for (int i = 0; i < 2000 && !OnScreen(window); ++i) {
    Settle();
    g_usleep(1000);
  }
  gdk_window_process_all_updates();
  Settle();
}

class GraphicsClassWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    gPaint = PaintRecord();
    window = RuntimeNewObject(PaintingWindowClass());
    Settle();
  }
  void TearDown() override {
    CloseAllWindows();
    Settle();
    RuntimeUnlockObject(gPaint.g);
    RuntimeUnlockObject(window);
  }

  RuntimeObjectHeader* window = nullptr;
};

TEST_F(GraphicsClassWindowTest, GraphicsPropertyIsOneObjectOnTheView) {
  RuntimeObjectHeader* first = windowGraphicsGetter(window, 0);
  RuntimeObjectHeader* second = windowGraphicsGetter(window, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(GraphicsOf(first)->mOwner, static_cast<Pane*>(WindowView(window)));
  EXPECT_EQ(120, graphicsWidthGetter(first, 0));
  RuntimeUnlockObject(first);
  RuntimeUnlockObject(second);
}

TEST_F(GraphicsClassWindowTest, ClosingLetsGoOfTheGraphicsAndAReopenedWindowMakesANewOne) {
  RuntimeObjectHeader* before = windowGraphicsGetter(window, 0);
  RuntimeCloseWindow(window);
  EXPECT_EQ(nullptr, windowGraphicsGetter(window, 0));
  EXPECT_EQ(nullptr, AsWindowObject(window)->graphics);
  EXPECT_EQ(nullptr, GraphicsOf(before));  // kept by the application: draws nothing
  RuntimeGraphicsFillRect(before, 0, 0, 5, 5);
  RuntimeShowWindowImpl(window);  // a new view
  RuntimeObjectHeader* after = windowGraphicsGetter(window, 0);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(GraphicsOf(after)->mOwner, static_cast<Pane*>(WindowView(window)));
  RuntimeUnlockObject(before);
  RuntimeUnlockObject(after);
}

TEST_F(GraphicsClassWindowTest, PaintDrawsThroughTheGraphicsItReceives) {
  WaitUntilShown(window);
  ASSERT_TRUE(OnScreen(window));
  WindowView(window)->RedrawNow();
  ASSERT_NE(gPaint.g, nullptr);
  EXPECT_EQ(kRed, gPaint.inside);
  EXPECT_NE(kRed, gPaint.outside);
  EXPECT_EQ(120, gPaint.width);
  // Kept past its event, the object no longer reaches the view's context.
  EXPECT_EQ(nullptr, GraphicsOf(gPaint.g));
  RuntimeGraphicsFillRect(gPaint.g, 0, 0, 5, 5);
  EXPECT_EQ(0, graphicsWidthGetter(gPaint.g, 0));
}

}  // namespace
}  // namespace kq
