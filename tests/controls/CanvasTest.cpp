// The canvas: Paint draws on the screen, presses reach the handlers that
// take them, Tab moves on unless the canvas takes tabs, and Scroll moves the
// controls inside it within the coordinates panes can hold.
#include <algorithm>

#include "ControlsTestSupport.h"
#include "controls/Canvas.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"

namespace kq::test {
namespace {

// Handler tables number the inherited control events first, so a canvas event's slot is kOwn plus
// its own index, while an inherited one such as kControlKeyDown is used without the offset.
constexpr int32_t kOwn = kRectControlEventCount;

int32_t gScrolledDown = 0;  // how far Paint draws below its first place, as a scrolling view does

// Tells buffered from direct drawing by the owner of the graphics it is handed: the canvas's own
// pane means the screen. Unscrolled, the red fill covers columns 10 to 29 and rows 5 to 14, which
// the pixel checks below rely on.
void OnPaint(RuntimeObjectHeader* canvas, RuntimeObjectHeader* g) {
  const bool offScreen = GraphicsOf(g)->mOwner != AsControlObject(canvas)->pane;
  Trace(canvas, offScreen ? "Paint off screen" : "Paint");
  graphicsForeColorSetter(g, 0, 0xFF0000);
  RuntimeGraphicsFillRect(g, 10, 5 + gScrolledDown, 20, 10);
}
// A nonzero answer claims the press. Only a canvas named "Taker" gives it, so a test chooses the
// behaviour by the name it passes to Canvas().
int32_t OnMouseDown(RuntimeObjectHeader* canvas, int32_t x, int32_t y) {
  Trace(canvas, "MouseDown " + std::to_string(x) + "," + std::to_string(y));
  return ControlName(canvas) == "Taker";
}
void OnMouseUp(RuntimeObjectHeader* canvas, int32_t x, int32_t y) {
  Trace(canvas, "MouseUp " + std::to_string(x) + "," + std::to_string(y));
}
// Traces the key's first byte as a number, so Tab reads "KeyDown 9"; an empty key is traced as 0
// without reading its bytes.
int32_t OnKeyDown(RuntimeObjectHeader* canvas, TULOstring key) {
  Trace(canvas, "KeyDown " + std::to_string(StringLength(key) ? StringCStringConst(&key)[0] : 0));
  return 1;
}

// The class is built on the first call and shared by the tests after that, so its handlers keep no
// state of a single test.
RuntimeClass* CanvasClass() {
  static RuntimeClass* const c = NewSubclass(CanvasClassDefinition(), "TestCanvas",
                                             {{kOwn + kCanvasPaint, reinterpret_cast<void*>(&OnPaint)},
                                              {kOwn + kCanvasMouseDown, reinterpret_cast<void*>(&OnMouseDown)},
                                              {kOwn + kCanvasMouseUp, reinterpret_cast<void*>(&OnMouseUp)},
                                              {kControlKeyDown, reinterpret_cast<void*>(&OnKeyDown)}});
  return c;
}

class CanvasTest : public StandardControlTest {
 protected:
  // Each canvas is 100 wide and 40 high. The default covers rows 20 to 59 of the window, so a
  // second one at top 80 does not overlap it.
  RuntimeObjectHeader* Canvas(const char* name, int16_t top = 20) {
    return Add(CanvasClass(), name, MakeRect(20, top, 120, static_cast<int16_t>(top + 40)));
  }
};

TEST(CanvasClass, DefinitionKeepsItsSize) {
  EXPECT_EQ(CanvasClassDefinition()->objectSize, 144u);
  EXPECT_EQ(TextOf(CanvasClassDefinition()->className), "Canvas");
}

TEST_F(CanvasTest, PaintDrawsOnTheScreenInTheCanvasCoordinates) {
  RuntimeObjectHeader* canvas = Canvas("Canvas");
  // A canvas has no graphics until its window is open.
  EXPECT_EQ(canvasGraphicsGetter(canvas, 0), nullptr);
  OpenShown();
  ASSERT_TRUE(RunMainLoopUntil([&] { return ScreenPixel(canvas, 15, 8) == 0xFF0000; }));
  struct Case {
    int32_t x, y;
    bool red;
  };
  // The first two points are opposite corners of the red fill; the others lie one pixel past its
  // left, right and bottom edges.
  const Case cases[] = {{10, 5, true}, {29, 14, true}, {9, 5, false}, {30, 8, false}, {15, 15, false}};
  for (const Case& c : cases) EXPECT_EQ(ScreenPixel(canvas, c.x, c.y) == 0xFF0000, c.red) << c.x << "," << c.y;
  RuntimeObjectHeader* graphics = canvasGraphicsGetter(canvas, 0);
  ASSERT_NE(graphics, nullptr);
  EXPECT_EQ(GraphicsOf(graphics)->mOwner, AsControlObject(canvas)->pane);
  RuntimeUnlockObject(graphics);
}

TEST_F(CanvasTest, BufferedDrawingShowsWhatDirectDrawingShows) {
  RuntimeObjectHeader* direct = Canvas("Direct");
  RuntimeObjectHeader* buffered = Canvas("Buffered", 80);
  AsCanvas(buffered)->buffered = 1;
  // Narrower than the canvas and ending left of the red fill at column 10, so the green stays
  // visible at 3,3 and the area comparison also covers pixels without any backdrop.
  RuntimeObjectHeader* backdrop = Keep(newPicture(8, 30, 32));
  RuntimeObjectHeader* g = pictureGraphicsGetter(backdrop, 0);
  graphicsForeColorSetter(g, 0, 0x00FF00);
  RuntimeGraphicsFillRect(g, 0, 0, 8, 30);
  RuntimeUnlockObject(g);
  canvasBackdropSetter(direct, 0, backdrop);
  canvasBackdropSetter(buffered, 0, backdrop);
  OpenShown();
  ASSERT_TRUE(RunMainLoopUntil([&] {
    return ScreenPixel(direct, 15, 8) == 0xFF0000 && ScreenPixel(buffered, 15, 8) == 0xFF0000;
  }));
  EXPECT_EQ(ScreenPixel(buffered, 3, 3), 0x00FF00u);
  EXPECT_EQ(ScreenArea(direct, 100, 40), ScreenArea(buffered, 100, 40));
  // Equal pixels alone would also pass if both canvases drew directly; the trace shows that only
  // the buffered one painted off screen.
  const std::vector<std::string>& trace = WindowTrace();
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Paint off screen Buffered"), trace.end());
  EXPECT_EQ(std::find(trace.begin(), trace.end(), "Paint off screen Direct"), trace.end());
}

TEST_F(CanvasTest, ACanvasHeldOnlyByItsPaneClosesWithItsWindow) {
  RuntimeObjectHeader* canvas = Canvas("Canvas");
  OpenShown();
  ASSERT_TRUE(RunMainLoopUntil([&] { return ScreenPixel(canvas, 15, 8) == 0xFF0000; }));
  RuntimeObjectHeader* graphics = canvasGraphicsGetter(canvas, 0);
  RuntimeUnlockObject(graphics);
  // The fixture's list must forget the canvas before the test gives up its reference; from then on
  // the pane alone keeps it until the window closes. There is no expectation here: the test passes
  // by getting through the close.
  controls_.clear();
  RuntimeUnlockObject(canvas);
  RuntimeCloseWindow(window_);
}

TEST_F(CanvasTest, OnlyAClaimedPressIsFollowedByMouseUp) {
  RuntimeObjectHeader* passer = Canvas("Passer");
  RuntimeObjectHeader* taker = Canvas("Taker", 80);
  OpenShown();
  // Opening the window records paints, which would spoil the exact comparison below.
  WindowTrace().clear();
  Click(passer, 3, 4);
  Click(taker, 5, 6);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"MouseDown 3,4 Passer", "MouseDown 5,6 Taker", "MouseUp 5,6 Taker"}));
}

TEST_F(CanvasTest, TabReachesTheCanvasOnlyWhenItTakesTabs) {
  RuntimeObjectHeader* canvas = Canvas("Canvas");
  OpenShown();
  SubPane* pane = AsControlObject(canvas)->pane;
  WindowTrace().clear();
  // With acceptTabs unset the pane reports the Tab as not taken, and the handler is not even
  // asked.
  EXPECT_FALSE(pane->KeyDown(9, 23, 0));
  EXPECT_TRUE(WindowTrace().empty());
  AsCanvas(canvas)->acceptTabs = 1;
  pane->KeyDown(9, 23, 0);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"KeyDown 9 Canvas"}));
}

TEST_F(CanvasTest, ScrollMovesTheControlsInsideWithinPaneCoordinates) {
  RuntimeObjectHeader* canvas = Canvas("Canvas");
  RuntimeObjectHeader* inside = ControlIn(canvas, "Inside", MakeRect(30, 30, 50, 40));
  struct Case {
    int32_t dx, dy;
    Rect bounds;
  };
  // The shifts add up, since the control is not put back between cases: 30,30 becomes 35,27 after
  // the second. The last case pins each edge separately to the 16-bit limits, which collapses the
  // control to no size, so a case added after it would not start from a usable rectangle.
  const Case cases[] = {
      {0, 0, MakeRect(30, 30, 50, 40)},
      {5, -3, MakeRect(35, 27, 55, 37)},
      {INT32_MAX, INT32_MIN, MakeRect(INT16_MAX, INT16_MIN, INT16_MAX, INT16_MIN)},
  };
  OpenShown();
  for (const Case& c : cases) {
    canvasScroll(canvas, c.dx, c.dy, 0, 0, -10000, -10000, true);
    const Rect& bounds = AsControlObject(inside)->pane->mBounds;
    EXPECT_EQ(bounds.left, c.bounds.left) << c.dx;
    EXPECT_EQ(bounds.top, c.bounds.top) << c.dy;
    EXPECT_EQ(bounds.right, c.bounds.right) << c.dx;
    EXPECT_EQ(bounds.bottom, c.bounds.bottom) << c.dy;
  }
}

TEST_F(CanvasTest, ScrollRepaintsTheStripItUncovers) {
  RuntimeObjectHeader* canvas = Canvas("Canvas");
  OpenShown();
  ASSERT_TRUE(RunMainLoopUntil([&] { return ScreenPixel(canvas, 15, 8) == 0xFF0000; }));
  // Paint must already draw 20 rows lower when the scroll asks for the uncovered strip. The
  // destructor restores the global on every way out of the test, so later tests find the band in
  // its first place.
  struct Shift {
    Shift() { gScrolledDown = 20; }
    ~Shift() { gScrolledDown = 0; }
  } shift;
  canvasScroll(canvas, 0, 20, 0, 0, -10000, -10000, false);
  // The red band moved from rows 5 to 14 down to 25 to 34; the rows above are Paint's again.
  EXPECT_TRUE(RunMainLoopUntil([&] { return ScreenPixel(canvas, 15, 8) != 0xFF0000; }));
  // Row 8 lies in the uncovered strip, rows 0 to 19; rows 22 and 36 hold moved pixels just outside
  // the band, and 25 and 34 are its first and last rows.
  struct Case {
    int32_t y;
    bool red;
  };
  for (const Case& c : {Case{8, false}, Case{22, false}, Case{25, true}, Case{34, true}, Case{36, false}}) {
    EXPECT_EQ(ScreenPixel(canvas, 15, c.y) == 0xFF0000, c.red) << c.y;
  }
}

}  // namespace
}  // namespace kq::test
