// The shapes drawn in a real window, read back pixel by pixel from the X
// server, the line's bounds that follow its endpoints, its hit test, and
// handlers of the user's presses that close the window.
#include <algorithm>
#include <climits>

#include "ControlsTestSupport.h"
#include "controls/Shapes.h"
#include "kernel/application/MainLoop.h"
#include "ui/PaneAccessors.h"
#include "support/PointerMove.h"

namespace kq::test {
namespace {

// The shape's own events begin right after those that a rect control already has, so down, drag
// and up take three consecutive numbers. NewSubclass files each handler under its number, so a
// shifted number would hook a different event.
constexpr int32_t kMouseDown = kRectControlEventCount;
constexpr int32_t kMouseDrag = kMouseDown + 1;
constexpr int32_t kMouseUp = kMouseDown + 2;

// Null outside the last test, which makes CloseOn do nothing; a handler closes a window only while
// this is set.
RuntimeObjectHeader* gClosingWindow = nullptr;

// A shape named "Close on" and the event closes the window from that event's handler.
void CloseOn(RuntimeObjectHeader* shape, const std::string& event) {
  if (gClosingWindow && ControlName(shape) == "Close on " + event) RuntimeCloseWindow(gClosingWindow);
}

int32_t OnMouseDown(RuntimeObjectHeader* shape, int32_t x, int32_t y) {
  // Trace puts the control's name after this text, so a press shows up as "MouseDown 90,5 Line".
  Trace(shape, "MouseDown " + std::to_string(x) + "," + std::to_string(y));
  CloseOn(shape, "MouseDown");
  // Nonzero claims the press, which is what the pane's MouseDown reports as true in the hit test
  // below.
  return 1;
}
void OnMouseDrag(RuntimeObjectHeader* shape, int32_t, int32_t) {
  // A held button can send many drags, so repeats in a row are traced once. back() needs a trace
  // that is not empty, so a test that drags must put a line there first.
  if (WindowTrace().back() != "MouseDrag " + ControlName(shape)) Trace(shape, "MouseDrag");
  CloseOn(shape, "MouseDrag");
}
void OnMouseUp(RuntimeObjectHeader* shape, int32_t, int32_t) {
  Trace(shape, "MouseUp");
  CloseOn(shape, "MouseUp");
}

RuntimeClass* ShapeClass(ObjectDefinition* definition, const char* name) {
  return NewSubclass(definition, name, {{kMouseDown, reinterpret_cast<void*>(&OnMouseDown)}});
}

RuntimeClass* LineClass() {
  // The static builds the subclass on the first call and hands the same one to every later test.
  static RuntimeClass* const c = ShapeClass(LineClassDefinition(), "TestLine");
  return c;
}
RuntimeClass* RectangleClass() {
  static RuntimeClass* const c = ShapeClass(RectangleClassDefinition(), "TestRectangle");
  return c;
}
RuntimeClass* OvalClass() {
  static RuntimeClass* const c = ShapeClass(OvalClassDefinition(), "TestOval");
  return c;
}
RuntimeClass* RoundRectangleClass() {
  static RuntimeClass* const c =
      NewSubclass(RoundRectangleClassDefinition(), "TestRoundRectangle",
                  {{kMouseDown, reinterpret_cast<void*>(&OnMouseDown)},
                   {kMouseDrag, reinterpret_cast<void*>(&OnMouseDrag)},
                   {kMouseUp, reinterpret_cast<void*>(&OnMouseUp)}});
  return c;
}

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

class ShapeTest : public StandardControlTest {
 protected:
  // The colour on the screen at (x, y) of the window's content.
  uint32_t Pixel(RuntimeObjectHeader* shape, int32_t x, int32_t y) {
    // The shape only serves to reach the window. For a widget without a window of its own, the
    // allocation counts from the GDK window, so taking off the widget's offset in its parent
    // leaves the content's origin. Allocated at (20, 45) with an offset of (20, 20), the origin is
    // (0, 25), and content point (50, 40) is read at (50, 65).
    SubPane* pane = AsControlObject(shape)->pane;
    GtkWidget* widget = pane->GetWidget();
    // With no destination given, GDK allocates a new one-pixel pixbuf that belongs to the caller;
    // the colour has to be taken out before the unref below.
    GdkPixbuf* pixel = gdk_pixbuf_get_from_drawable(nullptr, widget->window, nullptr,
                                                    widget->allocation.x - WidgetLeft(pane) + x,
                                                    widget->allocation.y - WidgetTop(pane) + y, 0, 0, 1, 1);
    const guchar* p = gdk_pixbuf_get_pixels(pixel);
    // The bytes come as red, green, blue and are packed as 0xRRGGBB, so 0, 255, 0 gives 0x00FF00
    // and compares equal to kGreen.
    const uint32_t color = (static_cast<uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
    g_object_unref(pixel);
    return color;
  }
  // The content coordinates of the widget's left and top.
  static int32_t WidgetLeft(SubPane* pane) {
    gint x = 0, y = 0;
    gtk_widget_translate_coordinates(pane->GetWidget(), gtk_widget_get_parent(pane->GetWidget()), 0, 0, &x, &y);
    return x;
  }
  static int32_t WidgetTop(SubPane* pane) {
    gint x = 0, y = 0;
    gtk_widget_translate_coordinates(pane->GetWidget(), gtk_widget_get_parent(pane->GetWidget()), 0, 0, &x, &y);
    return y;
  }
  // Tests set the object's fields before this call and use the pane or Pixel after it, since both
  // need the opened window.
  void Show() {
    OpenShown();
    Settle();
  }
};

// The low 20 bits hold the field's offset in the control object, the bits above them its offset in
// the pane. Offsets 120 and 200 give 120 | 200 << 20 = 0x0C800078.
uint32_t Packed(size_t controlField, size_t paneField) {
  return static_cast<uint32_t>(controlField | ((kShapeFieldsOffset + paneField) << 20));
}

TEST(ShapeClasses, DefinitionsKeepTheirSizesAndNames) {
  // The tests cast runtime objects to these layouts, so a field added or resized without the
  // definition following must fail here.
  EXPECT_EQ(LineClassDefinition()->objectSize, 148u);
  EXPECT_EQ(OvalClassDefinition()->objectSize, 136u);
  EXPECT_EQ(RectangleClassDefinition()->objectSize, 140u);
  EXPECT_EQ(RoundRectangleClassDefinition()->objectSize, 140u);
  EXPECT_EQ(TextOf(RoundRectangleClassDefinition()->className), "RoundRectangle");
  // Packed has only 12 bits for the pane's offset, and this bound keeps every shape field well
  // within them.
  EXPECT_LT(kShapeFieldsOffset + sizeof(ShapeFields), 1024u);
}

TEST_F(ShapeTest, ThePaneMirrorsItsFieldsWhereTheAccessorsLook) {
  RuntimeObjectHeader* rectangle = Add(RectangleClass(), "Box", MakeRect(20, 20, 60, 50));
  Show();
  auto* pane = static_cast<ShapePane*>(AsControlObject(rectangle)->pane);
  // The offset is measured from the SubPane part because that is the pointer a control object
  // holds; the cast matters if the base does not start at the same address.
  EXPECT_EQ(reinterpret_cast<char*>(&pane->mFields) - reinterpret_cast<char*>(static_cast<SubPane*>(pane)),
            static_cast<ptrdiff_t>(kShapeFieldsOffset));
  // One call has to write both copies, the object's and the pane's, as the two checks below show.
  paneIntSetter(rectangle, Packed(offsetof(RectangleObject, fillColor), offsetof(ShapeFields, fillColor)), kRed);
  EXPECT_EQ(pane->mFields.fillColor, kRed);
  EXPECT_EQ(reinterpret_cast<RectangleObject*>(rectangle)->fillColor, kRed);
}

TEST_F(ShapeTest, ARectangleFillsInsideItsBorderAndDrawsTheTwoBorderColours) {
  // A negative width has to paint the same border as its positive, and zero must leave the fill
  // reaching the corners.
  for (int16_t width : {int16_t{3}, int16_t{-3}, int16_t{0}}) {
    RuntimeObjectHeader* box = Add(RectangleClass(), "Box", MakeRect(20, 20, 60, 50));
    RectangleObject* self = reinterpret_cast<RectangleObject*>(box);
    self->fillColor = kRed;
    self->topLeftColor = kGreen;
    self->bottomRightColor = kBlue;
    self->borderWidth = width;
    Show();
    // Offsets inside the 40 by 30 box.
    if (width != 0) {
      // A border of 3 covers columns 20 to 22 and 57 to 59 and rows 20 to 22 and 47 to 49, right
      // and bottom being exclusive. So 21 and 58 lie in the border, 47 is its first bottom row and
      // 23 the first filled column.
      EXPECT_EQ(Pixel(box, 20 + 1, 20 + 10), kGreen) << width;
      EXPECT_EQ(Pixel(box, 20 + 10, 20 + 2), kGreen) << width;
      EXPECT_EQ(Pixel(box, 60 - 2, 20 + 10), kBlue) << width;
      EXPECT_EQ(Pixel(box, 20 + 10, 50 - 3), kBlue) << width;
      EXPECT_EQ(Pixel(box, 20 + 3, 20 + 10), kRed) << width;
    } else {
      EXPECT_EQ(Pixel(box, 20, 20), kRed);
      EXPECT_EQ(Pixel(box, 59, 49), kRed);
    }
    EXPECT_EQ(Pixel(box, 20 + 20, 20 + 15), kRed) << width;
    Restart();
  }
}

TEST_F(ShapeTest, AnOvalLeavesItsCornersToTheWindow) {
  RuntimeObjectHeader* oval = Add(OvalClass(), "Oval", MakeRect(20, 20, 80, 60));
  reinterpret_cast<OvalObject*>(oval)->fillColor = kBlue;
  Show();
  // The centre is filled. Point (21, 21) is inside the bounds but outside the ellipse: (29/30)² +
  // (19/20)² is about 1.84, more than 1.
  EXPECT_EQ(Pixel(oval, 50, 40), kBlue);
  EXPECT_NE(Pixel(oval, 21, 21), kBlue);
}

TEST_F(ShapeTest, ARoundRectangleFillsItsOwnBoundsAndRoundsItsCorners) {
  RuntimeObjectHeader* rounded = Add(RoundRectangleClass(), "Rounded", MakeRect(20, 20, 80, 60));
  auto* self = reinterpret_cast<RoundRectangleObject*>(rounded);
  self->fillColor = kBlue;
  self->borderColor = kRed;
  self->borderWidth = 1;
  self->ovalWidth = 20;
  self->ovalHeight = 20;
  Show();
  // Border pixels are probed at the middle of the edges, away from the rounding, and the corners
  // at the outermost pixels, 20 and 79 by 59.
  EXPECT_EQ(Pixel(rounded, 50, 40), kBlue);
  EXPECT_EQ(Pixel(rounded, 50, 20), kRed) << "the top border";
  EXPECT_EQ(Pixel(rounded, 20, 40), kRed) << "the left border";
  EXPECT_NE(Pixel(rounded, 20, 20), kRed) << "the corner is rounded off";
  EXPECT_NE(Pixel(rounded, 79, 59), kBlue) << "the far corner is rounded off too";
  EXPECT_EQ(Pixel(rounded, 79, 40), kRed) << "the right border";
  EXPECT_NE(Pixel(rounded, 90, 50), kBlue) << "nothing lies beyond the bounds";
}

TEST_F(ShapeTest, AThinHorizontalLineCoversBothEnds) {
  // These bounds are only a placeholder: the line is drawn from its endpoints, here far outside
  // them.
  RuntimeObjectHeader* line = Add(LineClass(), "Line", MakeRect(0, 0, 1, 1));
  LineObject* self = reinterpret_cast<LineObject*>(line);
  self->x1 = 10, self->y1 = 100, self->x2 = 20, self->y2 = 100, self->borderWidth = 1, self->lineColor = kRed;
  Show();
  // Both end pixels belong to the line, unlike a rectangle, whose right edge is exclusive.
  EXPECT_EQ(Pixel(line, 10, 100), kRed);
  EXPECT_EQ(Pixel(line, 20, 100), kRed);
  EXPECT_NE(Pixel(line, 10, 102), kRed);
}

TEST_F(ShapeTest, TheLinesBoundsFollowItsEndpointsAndPen) {
  RuntimeObjectHeader* line = Add(LineClass(), "Line", MakeRect(0, 0, 1, 1));
  LineObject* self = reinterpret_cast<LineObject*>(line);
  self->x1 = 50, self->y1 = 100, self->x2 = 150, self->y2 = 100, self->borderWidth = 5;
  Show();
  // The second argument picks the field by its offset. Moving x2 to 30 puts it left of x1, so the
  // bounds must take the smaller end first. A pen of 5 reaches 2 beyond each end and the right is
  // exclusive: 30 - 2 = 28 and 50 + 2 + 1 = 53.
  linePosSetter(line, offsetof(LineObject, x2), 30);
  EXPECT_EQ(AsControlObject(line)->left, 28);
  EXPECT_EQ(AsControlObject(line)->right, 53);
  EXPECT_EQ(AsControlObject(line)->pane->mBounds.left, 28);
  // Widening an extreme endpoint by the pen could wrap around in 32 bits and turn the bounds
  // upside down; top must stay at or above bottom.
  for (int32_t far : {INT_MAX, INT_MIN}) {
    linePosSetter(line, offsetof(LineObject, y1), far);
    EXPECT_TRUE(AsControlObject(line)->top <= AsControlObject(line)->bottom) << far;
  }
}

TEST_F(ShapeTest, APressReachesALineOnlyNearItsAxis) {
  RuntimeObjectHeader* line = Add(LineClass(), "Line", MakeRect(0, 0, 1, 1));
  LineObject* self = reinterpret_cast<LineObject*>(line);
  self->x1 = 10, self->y1 = 100, self->x2 = 200, self->y2 = 100, self->borderWidth = 1;
  Show();
  SubPane* pane = AsControlObject(line)->pane;
  WindowTrace().clear();
  // Five pixels from the axis still hit, six miss. The handler gets offsets, 100 - 10 = 90 and 105
  // - 100 = 5, and the single trace line shows that the missed press never reached it.
  EXPECT_FALSE(pane->MouseDown(100, 106, 0));
  EXPECT_TRUE(pane->MouseDown(100, 105, 0));
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"MouseDown 90,5 Line"}));
}

void CountCritical(const gchar*, GLogLevelFlags, const gchar*, gpointer count) { ++*static_cast<int32_t*>(count); }

// The user presses, drags and releases on a shape whose handler of one of
// the three events closes the window: nothing afterwards touches the pane
// that went with it (the sanitizer build would report it), nor a widget that
// went with the window (GTK would complain of it).
TEST_F(ShapeTest, AHandlerThatClosesTheWindowLeavesNoFreedPaneBehind) {
  int32_t criticals = 0;
  const guint handler = g_log_set_handler("Gtk", G_LOG_LEVEL_CRITICAL, CountCritical, &criticals);
  for (const char* event : {"MouseDown", "MouseDrag", "MouseUp"}) {
    const std::string name = std::string("Close on ") + event;
    RuntimeObjectHeader* shape = Add(RoundRectangleClass(), name.c_str(), MakeRect(20, 20, 120, 80));
    Show();
    // Set only once the window is open and cleared before the restart, so no handler can close a
    // window that is not there.
    gClosingWindow = window_;
    WindowTrace().clear();
    // Gives OnMouseDrag's back() a line to read.
    WindowTrace().push_back("start");
    // The points are taken first: the window may be gone before the drag.
    const GdkPoint press = ScreenPoint(shape, 10, 10), moved = ScreenPoint(shape, 60, 40);
    // The id is read now because the window is still certain to exist.
    const std::string xid = std::to_string(GDK_WINDOW_XID(GTK_WIDGET(View()->GetGtkWindow())->window));
    // The button stays down after this command; the press and the move reach the handlers only
    // when the main loop runs below.
    ASSERT_TRUE(Shell("xdotool windowactivate --sync " + xid + " " + PointerMove(press.x, press.y) +
                      " mousedown 1 mousemove --sync " + std::to_string(moved.x) + " " + std::to_string(moved.y)));
    // A press has coordinates between event and name, so the line is matched at its start and its
    // end. The size check keeps the subtraction from wrapping on lines shorter than the name.
    const auto fired = [&](const char* kind) {
      return std::find_if(WindowTrace().begin(), WindowTrace().end(), [&](const std::string& line) {
               return line.rfind(kind, 0) == 0 && line.size() >= name.size() &&
                      line.compare(line.size() - name.size(), name.size(), name) == 0;
             }) != WindowTrace().end();
    };
    // Looks at the last line only, so an event traced after the closing would make this false.
    const auto closed = [] { return !WindowTrace().empty() && WindowTrace().back() == "Close window"; };
    // The run-time's own passes deliver the press and send the drags while
    // the button is down, until the window closes; the release waits only
    // for the press to arrive. A loaded machine may take seconds for either,
    // and one running the sanitizer build under the emulator minutes.
    const bool closesOnRelease = std::string(event) == "MouseUp";
    const gint64 deadline = g_get_monotonic_time() + 180 * G_USEC_PER_SEC;
    while (!closed() && !(closesOnRelease && fired("MouseDown")) && g_get_monotonic_time() < deadline) {
      MainLoopDoEvents(false);
      g_usleep(1000);
    }
    // Sent in each round, so the next one starts with the button up.
    ASSERT_TRUE(Shell("xdotool mouseup 1"));
    RunMainLoopUntil(closed);
    gClosingWindow = nullptr;
    // The shape object outlives its window, but its pointer to the pane must have been cleared.
    EXPECT_EQ(AsControlObject(shape)->pane, nullptr) << event;
    ASSERT_FALSE(WindowTrace().empty()) << event;
    EXPECT_EQ(WindowTrace().back(), "Close window") << event;
    EXPECT_TRUE(fired(event)) << event;
    Restart();
    // Checked after the restart so that complaints during teardown count too. The count is not
    // reset between rounds.
    EXPECT_EQ(criticals, 0) << event;
  }
  g_log_remove_handler("Gtk", handler);
}

}  // namespace
}  // namespace kq::test
