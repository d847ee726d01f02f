// A window that the window manager or the user resizes: the pane takes the
// new size, its locked controls follow, and Paint can draw in the added area.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "ControlTestSupport.h"
#include "graphics/DrawingTestSupport.h"
#include "graphics/GraphicsObject.h"
#include "ui/WindowServices.h"
#include "ui/WindowClosing.h"

namespace kq::test {
namespace {

// The content size that OnLayout asks for. The resize test starts from it as well: the first way
// of resizing must grow the content past 200 by 120 in both directions.
constexpr int32_t kStartWidth = 200;
constexpr int32_t kStartHeight = 120;

// What the window's events saw.
struct ResizeRecord {
  int32_t paintWidth = 0;
  int32_t paintHeight = 0;
  // Zeroed at the end of SetUp and after each way of resizing, so a nonzero count means that
  // Resized fired since then.
  int32_t resizedCount = 0;
  int32_t resizedPaneWidth = 0;
  int32_t resizedPaneHeight = 0;
  // Read inside the Resized handler, so it shows whether the locked control had already moved when
  // the event fired.
  int32_t resizedPinnedLeft = 0;
  // Set before the window is constructed, because OnCreateControls reads it. The fixture unlocks
  // it in TearDown.
  RuntimeObjectHeader* pinned = nullptr;
};
ResizeRecord gRecord;

void OnLayout(RuntimeObjectHeader* window) {
  WindowMove(window, 40, 420, kStartWidth, kStartHeight);
  windowGrowIconSetter(window, 0, true);
  windowZoomIconSetter(window, 0, true);
  WindowVisibleSetter(window, 0, true);
}

void OnCreateControls(RuntimeObjectHeader* window) {
  // The control is made before the window exists, so it learns its window here, just before it is
  // added.
  AsControlObject(gRecord.pinned)->window = window;
  WindowAddControl(window, AsControlObject(gRecord.pinned)->name, gRecord.pinned);
}

// Fills everything that the Graphics says the window has.
void OnPaint(RuntimeObjectHeader*, RuntimeObjectHeader* g) {
  // The bounds come from the Graphics and not from the window: a Graphics left at the old size
  // would leave the added area unpainted, and the pixel checks would show it.
  gRecord.paintWidth = graphicsWidthGetter(g, 0);
  gRecord.paintHeight = graphicsHeightGetter(g, 0);
  graphicsForeColorSetter(g, 0, kGreen);
  RuntimeGraphicsFillRect(g, 0, 0, gRecord.paintWidth, gRecord.paintHeight);
}

void OnResized(RuntimeObjectHeader* window) {
  RuntimeViewWindow* view = WindowView(window);
  ++gRecord.resizedCount;
  gRecord.resizedPaneWidth = view->mWidth;
  gRecord.resizedPaneHeight = view->mHeight;
  gRecord.resizedPinnedLeft = ctlPosGetter(gRecord.pinned, kControlLeft);
}

RuntimeClass* ResizingWindowClass() {
  static RuntimeClass* const c = NewSubclass(WindowClassDefinition(), "ResizingWindow",
                                             {{kWindowLayout, reinterpret_cast<void*>(&OnLayout)},
                                              {kWindowCreateControls, reinterpret_cast<void*>(&OnCreateControls)},
                                              {kWindowPaint, reinterpret_cast<void*>(&OnPaint)},
                                              {kWindowResized, reinterpret_cast<void*>(&OnResized)}});
  return c;
}

GdkWindow* ShownGdkWindow(RuntimeObjectHeader* window) {
  return GTK_WIDGET(WindowView(window)->GetGtkWindow())->window;
}

// The pixel at content coordinates, read from the X server; 0xFF000000
// before the window has one.
uint32_t ContentPixel(RuntimeObjectHeader* window, int32_t x, int32_t y) {
  GdkWindow* shown = ShownGdkWindow(window);
  if (!shown) return 0xFF000000;
  // Content coordinates start below whatever the GTK window holds above the content, so that
  // height is added to y.
  return PixelAt(shown, x, y + WindowContentTop(WindowView(window)));
}

class WindowResizeTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    gRecord = ResizeRecord();
    // Locked to the right and bottom edges, 10 pixels in from them.
    gRecord.pinned = NewTestControl("Pinned", Rect{80, 150, 110, 190});
    controlLockRightSetter(gRecord.pinned, 0, true);
    controlLockBottomSetter(gRecord.pinned, 0, true);
    window = RuntimeNewObject(ResizingWindowClass());
    WindowDefaultConstructor(window);
    // Pixels are read back from the display, where a window lying over this one could spoil them.
    gtk_window_set_keep_above(WindowView(window)->GetGtkWindow(), TRUE);
    ASSERT_TRUE(RunMainLoopUntil([this] { return ContentPixel(window, 5, 5) == kGreen; })) << "window never shown";
    // Forgets any Resized that fired while the window opened.
    gRecord.resizedCount = 0;
  }
  void TearDown() override {
    // Still null when SetUp skipped for want of a display.
    if (window) {
      CloseAllWindows();
      while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
      RuntimeUnlockObject(window);
    }
    RuntimeUnlockObject(gRecord.pinned);
  }

  RuntimeObjectHeader* window = nullptr;
};

struct ResizeWay {
  const char* name;
  std::function<void(RuntimeObjectHeader*)> resize;
};

TEST_F(WindowResizeTest, TheContentTakesASizeThatTheRunTimeDidNotAskFor) {
  const ResizeWay ways[] = {
      {"window manager resize",
       [](RuntimeObjectHeader* w) {
         // The GTK height includes the part above the content, so it is added to leave 220 pixels
         // of content.
         gtk_window_resize(WindowView(w)->GetGtkWindow(), 320, 220 + WindowContentTop(WindowView(w)));
       }},
      {"WindowMaximize", [](RuntimeObjectHeader* w) { WindowMaximize(w); }},
  };
  int32_t width = kStartWidth;
  int32_t height = kStartHeight;
  for (const ResizeWay& way : ways) {
    SCOPED_TRACE(way.name);
    way.resize(window);
    // Resized has fired for the size that the window has now, and by then
    // the pane had that size too.
    ASSERT_TRUE(RunMainLoopUntil([&] {
      const int32_t nowWidth = windowPosGetter(window, kWindowWidth);
      const int32_t nowHeight = windowPosGetter(window, kWindowHeight);
      return nowWidth > width && nowHeight > height && gRecord.resizedCount > 0 &&
             gRecord.resizedPaneWidth == nowWidth && gRecord.resizedPaneHeight == nowHeight;
    })) << "pane " << gRecord.resizedPaneWidth << "x" << gRecord.resizedPaneHeight;
    // Read back and not assumed, since the maximized size depends on the screen. The next way must
    // exceed it.
    width = windowPosGetter(window, kWindowWidth);
    height = windowPosGetter(window, kWindowHeight);
    // At 320 by 220 the control's left is 270 and its top 180.
    EXPECT_EQ(gRecord.resizedPinnedLeft, width - 50);
    EXPECT_EQ(ctlPosGetter(gRecord.pinned, kControlTop), height - 40);
    // Pending exposures go first, then a forced Paint, so the record and the pixels belong to the
    // final size.
    gdk_window_process_all_updates();
    WindowView(window)->RedrawNow();
    EXPECT_EQ(gRecord.paintWidth, width);
    EXPECT_EQ(gRecord.paintHeight, height);
    EXPECT_EQ(ContentPixel(window, width - 3, height - 3), kGreen);
    // Near the right edge at y 130, just below the old content, which ended at 120.
    EXPECT_EQ(ContentPixel(window, width - 3, kStartHeight + 10), kGreen);
    gRecord.resizedCount = 0;
  }
}

}  // namespace
}  // namespace kq::test
