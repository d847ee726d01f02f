// The scroller pane on real GTK ranges: the integer value model, bounds that
// wait, the wheel, tick marks, the user's clicks and the drawn image.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "../ui/ControlTestSupport.h"
#include "controls/Scroller.h"
#include "graphics/Graphics.h"
#include "graphics/GtkSymbolLookupHiding.h"
#include "ui/DrawablePane.h"

namespace kq::test {
namespace {

// Changes are kept as "old>new" in the order they are reported. All panes of a test share this one
// delegate, so their entries mix in a single list.
class RecordingDelegate : public ScrollerDelegate {
 public:
  void ValueChanged(Scroller*, int32_t oldValue, int32_t newValue) override {
    changes.push_back(std::to_string(oldValue) + ">" + std::to_string(newValue));
  }
  std::vector<std::string> changes;
};

class ScrollerTest : public GtkPaneTest {
 protected:
  void SetUp() override {
    GtkPaneTest::SetUp();
    // A skip in the base class's SetUp only returns from there, so this function would go on and
    // make a window without a display.
    if (IsSkipped()) return;
    window = NewTestWindow(300, 200);
  }
  Scroller* Bar(const Rect& bounds = MakeRect(10, 10, 210, 26)) {
    return ScrollerNewForRect(&delegate, window, -1, bounds, true);
  }
  Scroller* Slider(int32_t tickStyle, const Rect& bounds = MakeRect(10, 10, 210, 40)) {
    // Unlike a bar, a slider gets its tick style at creation; there is no later call for it in
    // these tests.
    return ScrollerNewSlider(&delegate, window, -1, bounds, true, tickStyle);
  }
  Window* window = nullptr;
  RecordingDelegate delegate;
};

// The value starts at the lower bound, and setting up the GTK range reports nothing to the
// delegate.
TEST_F(ScrollerTest, StartsAtZeroOfZeroToHundredWithStepsOneAndTwenty) {
  Scroller* bar = Bar();
  EXPECT_EQ(bar->ScrollerGetValue(), 0);
  EXPECT_EQ(bar->ScrollerGetMinimum(), 0);
  EXPECT_EQ(bar->ScrollerGetMaximum(), 100);
  EXPECT_EQ(bar->ScrollerGetLineStep(), 1);
  EXPECT_EQ(bar->ScrollerGetPageStep(), 20);
  EXPECT_TRUE(delegate.changes.empty());
}

TEST_F(ScrollerTest, OrientationFollowsTheBoundsSquareIsHorizontal) {
  struct Case {
    Rect bounds;
    bool vertical;
  } const cases[] = {
      {MakeRect(0, 0, 100, 100), false},
      {MakeRect(0, 0, 20, 100), true},
      {MakeRect(0, 0, 100, 20), false},
  };
  for (const Case& c : cases) {
    Scroller* bar = Bar(c.bounds);
    // The pane's own idea of its direction and the kind of widget it made are compared separately,
    // since they could disagree.
    EXPECT_EQ(bar->IsVertical(), c.vertical);
    EXPECT_EQ(GTK_IS_VSCROLLBAR(bar->mWidget), c.vertical);
    Scroller* slider = Slider(kScrollerNoTicks, c.bounds);
    EXPECT_EQ(GTK_IS_VSCALE(slider->mWidget), c.vertical);
  }
}

TEST_F(ScrollerTest, ABoundOutOfOrderWaitsWithThePaneDisabledInEitherOrder) {
  // Both routes must end at 200 to 300 with the value at 200. Going through the minimum first, 200
  // is above the maximum of 100 and has to wait.
  struct Case {
    bool minimumFirst;
  } const cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    Scroller* bar = Bar();
    if (c.minimumFirst) {
      bar->ScrollerSetMinimum(200);
      EXPECT_FALSE(bar->mEnabled);
      EXPECT_EQ(bar->ScrollerGetMinimum(), 200);
      // The getter already answers 200 while GTK still has 0. The range is moved only when both
      // bounds are in order, so GTK is never given a lower bound above its upper one.
      EXPECT_EQ(gtk_range_get_adjustment(GTK_RANGE(bar->mWidget))->lower, 0);
      bar->ScrollerSetMaximum(300);
    } else {
      bar->ScrollerSetMaximum(-50);
      EXPECT_FALSE(bar->mEnabled);
      EXPECT_EQ(bar->ScrollerGetMaximum(), -50);
      // -100 to -50 is in order again, so the pane is enabled at once, although neither bound is
      // yet the final one.
      bar->ScrollerSetMinimum(-100);
      EXPECT_TRUE(bar->mEnabled);
      // The maximum goes up before the minimum here, so the range stays in order and nothing has
      // to wait.
      bar->ScrollerSetMaximum(300);
      bar->ScrollerSetMinimum(200);
    }
    EXPECT_TRUE(bar->mEnabled);
    EXPECT_EQ(bar->ScrollerGetMinimum(), 200);
    EXPECT_EQ(bar->ScrollerGetMaximum(), 300);
    EXPECT_EQ(bar->ScrollerGetValue(), 200);
  }
}

TEST_F(ScrollerTest, AValidRangeLeavesADisabledControlsPaneDisabled) {
  RuntimeObjectHeader* control = NewTestControl("Bar", MakeRect(10, 10, 210, 26));
  AsControlObject(control)->enabled = 0;
  Scroller* bar = Bar();
  // With an owner set, a range that becomes valid enables the pane only if the owner's own enabled
  // field allows it.
  bar->SetOwner(control, ScrollerMouseHooks{});
  bar->SetEnabled(false, true);
  // Neither call puts the bounds out of order: 10 to 100, then 10 to 20. A valid range alone must
  // not switch the pane on.
  bar->ScrollerSetMinimum(10);
  bar->ScrollerSetMaximum(20);
  EXPECT_FALSE(bar->mEnabled);
  AsControlObject(control)->enabled = 1;
  // The flag on the object does nothing by itself; the next call that sets a bound is what looks
  // at it and enables the pane.
  bar->ScrollerSetMaximum(30);
  EXPECT_TRUE(bar->mEnabled);
  // The pane outlives the control in this test, so the link is cut before the control is unlocked.
  bar->SetOwner(nullptr, ScrollerMouseHooks{});
  RuntimeUnlockObject(control);
}

// This is the bound GTK really has. ScrollerGetMaximum also counts a maximum that is still
// waiting, so the two can differ.
double GtkUpper(Scroller* bar) { return gtk_range_get_adjustment(GTK_RANGE(bar->mWidget))->upper; }

// It runs until no events or idle work are left, and passing FALSE keeps an iteration from
// blocking when there is nothing to do.
void RunPendingWork() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

TEST_F(ScrollerTest, AGrowingMaximumReachesTheRangeOncePerPassOfTheMainLoop) {
  Scroller* bar = Bar();
  bar->ScrollerSetValue(40);
  // Two hundred raises in a row leave GTK at 100, while the getter already says 300. A single
  // catch-up then moves the range once instead of two hundred times.
  for (int32_t maximum = 101; maximum <= 300; ++maximum) bar->ScrollerSetMaximum(maximum);
  EXPECT_EQ(bar->ScrollerGetMaximum(), 300);
  EXPECT_EQ(GtkUpper(bar), 100);
  RunPendingWork();
  EXPECT_EQ(GtkUpper(bar), 300);
  EXPECT_EQ(bar->ScrollerGetValue(), 40);
  // Raising the maximum does not move the value, so the only entry is the one from setting 40.
  EXPECT_EQ(delegate.changes, (std::vector<std::string>{"0>40"}));
}

// Whatever moves the range sees the maximum that waits, and a waiting maximum
// never comes back over a later one.
TEST_F(ScrollerTest, MovingTheRangeAppliesAWaitingMaximumFirst) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, which is what lets them be stored as plain function pointers.
    void (*move)(Scroller*);
    int32_t value, minimum, maximum;
  } const cases[] = {
      {"value past the old maximum", [](Scroller* bar) { bar->ScrollerSetValue(250); }, 250, 0, 300},
      {"minimum", [](Scroller* bar) { bar->ScrollerSetMinimum(10); }, 10, 10, 300},
      {"maximum below the value", [](Scroller* bar) { bar->ScrollerSetMaximum(5); }, 5, 0, 5},
  };
  for (const Case& c : cases) {
    Scroller* bar = Bar();
    bar->ScrollerSetValue(7);
    bar->ScrollerSetMaximum(300);
    c.move(bar);
    // The checks come after the loop has run, so a leftover waiting maximum would have had its
    // chance to overwrite the result.
    RunPendingWork();
    EXPECT_EQ(bar->ScrollerGetValue(), c.value) << c.what;
    EXPECT_EQ(bar->ScrollerGetMinimum(), c.minimum) << c.what;
    EXPECT_EQ(bar->ScrollerGetMaximum(), c.maximum) << c.what;
    EXPECT_EQ(GtkUpper(bar), c.maximum) << c.what;
  }
}

TEST_F(ScrollerTest, ADisabledBarOrAClosedOneLeavesNoMaximumWaiting) {
  Scroller* disabled = Bar();
  disabled->SetEnabled(false, true);
  // On a disabled bar the maximum is passed on at once, with no pass of the main loop in between.
  disabled->ScrollerSetMaximum(300);
  EXPECT_EQ(GtkUpper(disabled), 300);
  Scroller* closed = Bar();
  closed->ScrollerSetMaximum(300);
  // The maximum was still waiting at this point. Running the loop later must not touch the closed
  // pane.
  closed->Close();
  Scroller* held = Bar();
  // The extra reference keeps the pane readable after Close. GTK's bound staying at 100 then shows
  // that the waiting maximum was dropped and not applied late.
  held->Retain();
  held->ScrollerSetMaximum(300);
  held->Close();
  RunPendingWork();
  EXPECT_EQ(disabled->ScrollerGetMaximum(), 300);
  EXPECT_EQ(GtkUpper(held), 100);
  held->Release();
}

TEST_F(ScrollerTest, ValueChangesAreReportedOncePerWholeValue) {
  Scroller* bar = Bar();
  bar->ScrollerSetValue(50);
  bar->ScrollerSetValue(50);
  // 50.7 has the whole value 50, so moving GTK's range by a fraction gives no report.
  gtk_range_set_value(GTK_RANGE(bar->mWidget), 50.7);
  // The new maximum cuts 50 to 40, which counts as a change. The 1000 after it is cut to 40 as
  // well and is silent, because nothing differs.
  bar->ScrollerSetMaximum(40);
  bar->ScrollerSetValue(1000);
  EXPECT_EQ(delegate.changes, (std::vector<std::string>{"0>50", "50>40"}));
  EXPECT_EQ(bar->ScrollerGetValue(), 40);
}

TEST_F(ScrollerTest, TheWheelStepsByTheWheelStepOrElseTheLineStepClamped) {
  // The value starts at 50 and moves by wheel units times step: 2 times 5 gives 60, 2 times 3
  // gives 56, and -1 times 7 gives 43. INT_MAX units, or INT_MAX times INT_MIN, go beyond 32 bits
  // and must still end at a bound instead of wrapping round.
  struct Case {
    bool vertical;
    int32_t wheelStep;
    int32_t lineStep;
    int32_t dx, dy;
    bool consumed;
    int32_t value;
  } const cases[] = {
      {false, 0, 5, 2, 0, true, 60},         // unset: the line step
      {false, 3, 5, 2, 0, true, 56},         // set: its own
      {true, 0, 7, 0, -1, true, 43},
      {true, 0, 7, 9, 0, false, 50},         // nothing on the pane's axis
      {false, 0, 1, INT_MAX, 0, true, 100},  // far beyond: clamped
      {false, INT_MAX, 1, INT_MIN, 0, true, 0},
  };
  for (const Case& c : cases) {
    // A vertical bar listens to dy and a horizontal one to dx. Movement on the other axis returns
    // false, so the wheel event is not used up.
    Scroller* bar = c.vertical ? Bar(MakeRect(0, 0, 16, 200)) : Bar();
    bar->ScrollerSetLineStep(c.lineStep);
    bar->SetWheelStep(c.wheelStep);
    bar->ScrollerSetValue(50);
    EXPECT_EQ(bar->MouseWheel(0, 0, c.dx, c.dy), c.consumed) << c.dx << "," << c.dy;
    EXPECT_EQ(bar->ScrollerGetValue(), c.value) << c.dx << "," << c.dy;
  }
}

// The scale's marks as GTK+ 2.24 keeps them: "position@value", in the order
// of the scale's list.
std::vector<std::string> MarksOf(Scroller* slider) {
  // These two structs repeat private GTK ones, and the order of their fields must match the
  // library's. Only the leading fields are needed, as the private data is reached by pointer and
  // never copied.
  struct Mark {
    gdouble value;
    gchar* markup;
    GtkPositionType position;
  };
  struct ScalePrivate {
    PangoLayout* layout;
    GSList* marks;
  };
  // The private part is found by way of the GTK_TYPE_SCALE type, as marks belong to GtkScale and
  // not to its horizontal or vertical subclass.
  auto* priv = static_cast<ScalePrivate*>(g_type_instance_get_private(
      reinterpret_cast<GTypeInstance*>(slider->mWidget), GTK_TYPE_SCALE));
  std::vector<std::string> marks;
  for (GSList* item = priv->marks; item; item = item->next) {
    const Mark* mark = static_cast<const Mark*>(item->data);
    marks.push_back(std::string(mark->position == GTK_POS_BOTTOM ? "bottom@" : "top@") +
                    std::to_string(static_cast<int64_t>(mark->value)));
  }
  // Sorting is by text, which makes the result independent of the order in GTK's list. Expected
  // lists must be in text order too, where "bottom@100" would come before "bottom@35".
  std::sort(marks.begin(), marks.end());
  return marks;
}

TEST_F(ScrollerTest, TickMarksStandAtEveryPageStepFromTheMinimumOnTheStylesSide) {
  using Marks = std::vector<std::string>;
  // From 10 in steps of 25 the marks are 10, 35 and 60, with the end included because a step lands
  // on it. From 0 in steps of 30, 60 lies past 50 and is left out. A step of 0 or less gives none,
  // as it could never reach the end. In the last row the second mark would exceed INT_MAX, so just
  // the first remains.
  struct Case {
    int32_t style;
    int32_t minimum, maximum, pageStep;
    Marks marks;
  } const cases[] = {
      {kScrollerTicksBottomRight, 10, 60, 25, Marks{"bottom@10", "bottom@35", "bottom@60"}},
      {kScrollerTicksTopLeft, 0, 50, 30, Marks{"top@0", "top@30"}},
      {kScrollerNoTicks, 0, 100, 25, Marks{}},
      {kScrollerTicksBottomRight, 0, 100, 0, Marks{}},
      {kScrollerTicksBottomRight, 0, 100, -5, Marks{}},
      {kScrollerTicksBottomRight, INT_MAX - 10, INT_MAX, INT_MAX, Marks{"bottom@2147483637"}},
  };
  for (const Case& c : cases) {
    Scroller* slider = Slider(c.style);
    slider->ScrollerSetPageStep(c.pageStep);
    // The maximum goes before the minimum, because a minimum of INT_MAX - 10 would be out of order
    // against the starting maximum of 100.
    slider->ScrollerSetMaximum(c.maximum);
    slider->ScrollerSetMinimum(c.minimum);
    EXPECT_EQ(MarksOf(slider), c.marks) << c.style << " " << c.pageStep;
  }
}

// More steps than a screen has pixels: marks stand at a multiple of the step,
// from the minimum, and there are no more of them than a screen could show.
TEST_F(ScrollerTest, TickMarksOfAFineStepAreThinnedToAScreensWorth) {
  Scroller* slider = Slider(kScrollerTicksBottomRight);
  slider->ScrollerSetPageStep(1);
  // A step of 1 over this range would ask for 20001 marks. Taking every 20th step, for example,
  // gives 1001, within the limits below.
  slider->ScrollerSetMaximum(20000);
  slider->ScrollerSetMinimum(0);
  const std::vector<std::string> marks = MarksOf(slider);
  EXPECT_LE(marks.size(), 1024u);
  // The lower limit catches thinning that goes too far and leaves a nearly bare scale.
  EXPECT_GE(marks.size(), 512u);
  EXPECT_NE(std::find(marks.begin(), marks.end(), "bottom@0"), marks.end());
  // No pass of the main loop runs before this, so the setters alone must bring the marks up to the
  // new maximum.
  EXPECT_NE(std::find(marks.begin(), marks.end(), "bottom@20000"), marks.end());
}

TEST_F(ScrollerTest, WithoutTheMarkFunctionsNoMarksArePlaced) {
  // The name is hidden until the end of the test, and it must be hidden before the slider is made
  // and given its step. The slider then has to work without marks instead of failing.
  ScopedGtkSymbolHiding hidden{"gtk_scale_add_mark"};
  Scroller* slider = Slider(kScrollerTicksBottomRight);
  slider->ScrollerSetPageStep(10);
  EXPECT_TRUE(MarksOf(slider).empty());
}

// The image drawn for one value, off the screen where no other window can
// cover it.
GdkPixbuf* PaintedImage(GtkWidget* widget, int32_t value, int32_t minimum, int32_t maximum) {
  DrawablePane* drawable = new DrawablePane(MakeRect(0, 0, 220, 36), 24);
  Graphics* graphics = drawable->NewGraphics();
  // The points are given vertical first: top 10, left 10 to bottom 26, right 210. That is the same
  // 200 by 16 area that Bar uses, with ten pixels to spare on each side of the 220 by 36 drawable.
  PaintScrollbar(widget, graphics, Point{10, 10}, Point{26, 210}, false, true, value, minimum, maximum);
  GraphicsDelete(graphics);
  // The pixels are copied out, so the drawable can be given up right after. The caller owns the
  // returned image and must unref it.
  GdkPixbuf* pixels = gdk_pixbuf_get_from_drawable(nullptr, drawable->GetPixmap(), nullptr, 0, 0, 0, 0, 220, 36);
  DrawableUnlock(drawable);
  return pixels;
}

bool SamePixels(GdkPixbuf* a, GdkPixbuf* b) {
  const int size = gdk_pixbuf_get_rowstride(a) * gdk_pixbuf_get_height(a);
  // Rows must be equally long for a byte-by-byte walk to line up, so that is tested before any
  // pixel. Heights are not compared: both images have to be equally tall, as those from
  // PaintedImage are.
  return gdk_pixbuf_get_rowstride(a) == gdk_pixbuf_get_rowstride(b) &&
         std::equal(gdk_pixbuf_get_pixels(a), gdk_pixbuf_get_pixels(a) + size, gdk_pixbuf_get_pixels(b));
}

TEST_F(ScrollerTest, ThePaintedThumbStandsWhereTheValueIsWithinTheRange) {
  Scroller* bar = Bar();
  // Each row is matched to the value that stands at the same share of 0 to 100: 250 in 200 to 300
  // is halfway, like 50, and so is -5 in -10 to 0. The empty range 0 to 0 has no share to compute
  // and must look like 0.
  struct Case {
    int32_t value, minimum, maximum;
    int32_t sameAsValue;  // of the range 0..100
  } const cases[] = {
      {200, 200, 300, 0}, {250, 200, 300, 50}, {300, 200, 300, 100}, {0, 0, 0, 0}, {-5, -10, 0, 50},
  };
  for (const Case& c : cases) {
    GdkPixbuf* painted = PaintedImage(bar->mWidget, c.value, c.minimum, c.maximum);
    GdkPixbuf* reference = PaintedImage(bar->mWidget, c.sameAsValue, 0, 100);
    // A second image with the thumb elsewhere must differ. Without it, a thumb that never moved
    // would pass the comparison with the reference.
    GdkPixbuf* other = PaintedImage(bar->mWidget, c.sameAsValue == 50 ? 0 : 50, 0, 100);
    EXPECT_TRUE(SamePixels(painted, reference)) << c.value << " of " << c.minimum << ".." << c.maximum;
    EXPECT_FALSE(SamePixels(painted, other)) << c.value << " of " << c.minimum << ".." << c.maximum;
    g_object_unref(painted);
    g_object_unref(reference);
    g_object_unref(other);
  }
}

}  // namespace
}  // namespace kq::test
