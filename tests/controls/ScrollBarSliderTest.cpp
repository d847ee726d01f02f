// ScrollBar and Slider controls on real GTK ranges: the user's clicks and
// drags reach ValueChanged once per whole value, the run-time's own changes
// do not, and properties set before the window opens apply at creation.
#include <climits>

#include "ControlsTestSupport.h"
#include "controls/ScrollBarSlider.h"
#include "kernel/application/MainLoop.h"
#include "kernel/objects/RuntimeClass.h"
#include "ui/WindowServices.h"

namespace kq::test {
namespace {

// The indexes count from the end of the inherited events. ValueChanged is the first of the
// control's own, and the mouse events are its fourth to sixth.
constexpr int32_t kValueChanged = kRectControlEventCount;
constexpr int32_t kMouseDown = kValueChanged + 3;
constexpr int32_t kMouseDrag = kValueChanged + 4;
constexpr int32_t kMouseUp = kValueChanged + 5;
// These three are parameter numbers for scrollerPropGetter and scrollerPropSetter, not event
// indexes.
constexpr int32_t kMinimum = 0;
constexpr int32_t kValue = 1;
constexpr int32_t kMaximum = 2;

RuntimeObjectHeader* gClosingWindow = nullptr;

// The control's name picks what the handler does. It traces before acting, so the entry shows the
// value that came with the event and not the 10 that Setter writes, and it precedes the window's
// Close entry.
void OnValueChanged(RuntimeObjectHeader* control) {
  Trace(control, "ValueChanged " + std::to_string(scrollerPropGetter(control, kValue)));
  if (ControlName(control) == "Setter") scrollerPropSetter(control, kValue, 10);
  if (ControlName(control) == "Closer") RuntimeCloseWindow(gClosingWindow);
}
int32_t OnMouseDown(RuntimeObjectHeader* control, int32_t, int32_t) {
  Trace(control, "MouseDown");
  // Only the low byte decides: 1 in 0x301 claims the press, 0 in 0x300 lets the GTK widget have
  // it.
  return ControlName(control) == "Claimer" ? 0x301 : 0x300;
}
void OnMouseDrag(RuntimeObjectHeader* control, int32_t, int32_t) {
  // Repeated drags are folded into one entry, as their number depends on timing. The trace must
  // not be empty when this runs; the MouseDown traced before any drag sees to that.
  if (WindowTrace().back() != "MouseDrag " + ControlName(control)) Trace(control, "MouseDrag");
}
void OnMouseUp(RuntimeObjectHeader* control, int32_t, int32_t) { Trace(control, "MouseUp"); }

RuntimeClass* SubclassOf(ObjectDefinition* definition, const char* name) {
  return NewSubclass(definition, name,
                     {{kValueChanged, reinterpret_cast<void*>(&OnValueChanged)},
                      {kMouseDown, reinterpret_cast<void*>(&OnMouseDown)},
                      {kMouseDrag, reinterpret_cast<void*>(&OnMouseDrag)},
                      {kMouseUp, reinterpret_cast<void*>(&OnMouseUp)}});
}

RuntimeClass* ScrollBarClass() {
  static RuntimeClass* const c = SubclassOf(ScrollBarClassDefinition(), "TestScrollBar");
  return c;
}

RuntimeClass* SliderClass() {
  static RuntimeClass* const c = SubclassOf(SliderClassDefinition(), "TestSlider");
  return c;
}

class ScrollBarSliderTest : public StandardControlTest {
 protected:
  RuntimeObjectHeader* Bar(const char* name, const Rect& bounds = MakeRect(20, 20, 220, 36)) {
    RuntimeObjectHeader* bar = Add(ScrollBarClass(), name, bounds);
    // In order: minimum 0, value 50, maximum 100, line step 5, page step 20. They are written into
    // the object before a pane exists, so the tests also show that creation picks them up. One
    // stepper click then takes 50 to 55.
    AsScrollBar(bar)->settings = ScrollerSettings{0, 50, 100, 5, 20};
    AsScrollBar(bar)->liveScroll = 1;
    return bar;
  }
  static Scroller* PaneOf(RuntimeObjectHeader* control) {
    return static_cast<Scroller*>(AsControlObject(control)->pane);
  }
  // Clicks the stepper at the end of a horizontal bar.
  void ClickEnd(RuntimeObjectHeader* bar, bool last) {
    // Four pixels in from either end lands on the stepper rather than on the trough. The
    // allocation has real numbers only once the window is shown, so OpenShown must come first.
    const GtkAllocation& size = PaneOf(bar)->mWidget->allocation;
    Click(bar, last ? size.width - 4 : 4, size.height / 2);
  }
};

TEST(ScrollBarSliderClasses, DefinitionsKeepTheirNamesSizesEventsAndHook) {
  struct Case {
    ObjectDefinition* definition;
    const char* name;
    uint32_t size;
    void* createPane;
  } const cases[] = {
      {ScrollBarClassDefinition(), "ScrollBar", 152, reinterpret_cast<void*>(&ScrollBarCreatePane)},
      {SliderClassDefinition(), "Slider", 156, reinterpret_cast<void*>(&SliderCreatePane)},
  };
  for (const Case& c : cases) {
    RuntimeClass* runtime = ObjectDefinitionConvert(c.definition);
    EXPECT_EQ(TextOf(c.definition->className), c.name);
    EXPECT_EQ(c.definition->objectSize, c.size);
    EXPECT_EQ(c.definition->super, RectControlClassDefinition());
    // Both classes add the same six events and seven properties, which lets one set of handler
    // indexes serve the scroll bar and the slider.
    EXPECT_EQ(runtime->events.count, static_cast<uint32_t>(kRectControlEventCount + 6));
    EXPECT_EQ(runtime->events.items[kControlCreatePane].handler, c.createPane);
    EXPECT_EQ(runtime->properties.count, ObjectDefinitionConvert(RectControlClassDefinition())->properties.count + 7);
  }
}

TEST_F(ScrollBarSliderTest, PropertiesBeforeThePaneAreStoredAndParametersAboveFiveAreIgnored) {
  RuntimeObjectHeader* bar = Bar("Bar");
  RuntimeObjectHeader* slider = Add(SliderClass(), "Slider", MakeRect(20, 60, 220, 90));
  struct Case {
    // An ignored parameter reads back as 0, so 6, INT_MAX and -1 all expect 0 whatever was
    // written.
    int32_t param, value, readBack;
  } const cases[] = {{0, -7, -7}, {1, 3, 3}, {2, 70, 70}, {3, 2, 2}, {4, 9, 9}, {5, 1, 1}, {6, 44, 0}, {INT_MAX, 1, 0},
                     {-1, 1, 0}};
  for (const Case& c : cases) {
    scrollerPropSetter(bar, c.param, c.value);
    EXPECT_EQ(scrollerPropGetter(bar, c.param), c.readBack) << c.param;
  }
  // Parameter 5 works for the bar but not for the slider, where the write has no effect and the
  // read gives 0.
  scrollerPropSetter(slider, 5, 1);
  EXPECT_EQ(scrollerPropGetter(slider, 5), 0);
  // The style is kept as one byte: 258 is 0x102 and becomes 2, and -255 ends in the byte 0x01 and
  // becomes 1.
  for (const int32_t style : {258, 1, -255, 0}) {
    SliderTickStyleSetter(slider, 0, style);
    EXPECT_EQ(AsSlider(slider)->tickStyle, static_cast<int32_t>(static_cast<uint8_t>(style))) << style;
  }
  OpenShown();
  // With a pane present, the same numbers must come back after the range was set up with a
  // negative minimum and a maximum below 100.
  EXPECT_EQ(scrollerPropGetter(bar, 0), -7);
  EXPECT_EQ(scrollerPropGetter(bar, 2), 70);
  EXPECT_EQ(scrollerPropGetter(bar, 3), 2);
  // The line step given as parameter 3 also has to become the pane's wheel step.
  EXPECT_EQ(PaneOf(bar)->WheelStep(), 2);
  EXPECT_EQ(scrollerPropGetter(bar, 4), 9);
  EXPECT_EQ(scrollerPropGetter(bar, 1), 3);
  // Applying the stored values must not look like a change by the user, so no ValueChanged may be
  // in the trace.
  EXPECT_TRUE(WindowTrace().empty() || WindowTrace() == std::vector<std::string>{"Open window"});
}

TEST_F(ScrollBarSliderTest, OrientationFollowsTheControlsBounds) {
  RuntimeObjectHeader* tall = Bar("Tall", MakeRect(10, 10, 30, 110));
  // At 100 by 100 neither side is longer, and the bar lies flat; only one taller than wide stands
  // upright.
  RuntimeObjectHeader* square = Bar("Square", MakeRect(40, 10, 140, 110));
  RuntimeObjectHeader* slider = Add(SliderClass(), "Slider", MakeRect(150, 10, 170, 110));
  OpenShown();
  EXPECT_TRUE(GTK_IS_VSCROLLBAR(PaneOf(tall)->mWidget));
  EXPECT_TRUE(GTK_IS_HSCROLLBAR(PaneOf(square)->mWidget));
  EXPECT_TRUE(GTK_IS_VSCALE(PaneOf(slider)->mWidget));
}

TEST_F(ScrollBarSliderTest, CreationIsSilentAndEachUserStepFiresOnce) {
  RuntimeObjectHeader* bar = Bar("Bar");
  OpenShown();
  EXPECT_EQ(scrollerPropGetter(bar, kValue), 50);
  WindowTrace().clear();
  // From 50 the clicks lead to 55, 60 and back to 55. One entry per step shows that the widget's
  // own signals are not reported twice.
  ClickEnd(bar, true);
  ClickEnd(bar, true);
  ClickEnd(bar, false);
  EXPECT_EQ(WindowTrace(),
            (std::vector<std::string>{"MouseDown Bar", "ValueChanged 55 Bar", "MouseDown Bar", "ValueChanged 60 Bar",
                                      "MouseDown Bar", "ValueChanged 55 Bar"}));
}

TEST_F(ScrollBarSliderTest, AValueSetInsideValueChangedFiresNoSecondEvent) {
  RuntimeObjectHeader* bar = Bar("Setter");
  OpenShown();
  WindowTrace().clear();
  ClickEnd(bar, true);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"MouseDown Setter", "ValueChanged 55 Setter"}));
  // The handler's 10 must win. Had the control written 55 back after the event returned, the value
  // would be wrong here.
  EXPECT_EQ(scrollerPropGetter(bar, kValue), 10);
}

TEST_F(ScrollBarSliderTest, AClaimedPressKeepsTheThumbAndGivesDragAndUp) {
  RuntimeObjectHeader* bar = Bar("Claimer");
  OpenShown();
  WindowTrace().clear();
  // The size is held by reference, which is fine while the widget lives; nothing in this test
  // destroys it.
  const GtkAllocation& size = PaneOf(bar)->mWidget->allocation;
  MoveTo(bar, size.width - 4, size.height / 2);
  XDoTool("mousedown 1");
  MoveTo(bar, size.width / 2, size.height / 2);
  // The passes give drags time to be reported while the button is still down. OnMouseDrag folds
  // them, so how many arrive does not matter.
  for (int i = 0; i < 3; ++i) RuntimeMainLoopIteration();
  XDoTool("mouseup 1");
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"MouseDown Claimer", "MouseDrag Claimer", "MouseUp Claimer"}));
  // The press was on the stepper and the pointer went to the middle, yet the value is still 50:
  // GTK never saw the press.
  EXPECT_EQ(scrollerPropGetter(bar, kValue), 50);
}

TEST_F(ScrollBarSliderTest, AHandlerThatClosesTheWindowLeavesNoFreedPaneBehind) {
  RuntimeObjectHeader* bar = Bar("Closer");
  OpenShown();
  gClosingWindow = window_;
  ClickEnd(bar, true);
  // The click's handling resumes after the handler has closed the window, so it must not go back
  // to the pane it started from.
  EXPECT_EQ(AsControlObject(bar)->pane, nullptr);
  EXPECT_EQ(WindowTrace().back(), "Close window");
}

// Each setter moves the value from 50, so ValueChanged fires from inside it.
TEST_F(ScrollBarSliderTest, ASetterWhoseValueChangedClosesTheWindowLeavesNoFreedPaneBehind) {
  const struct Case {
    bool slider;
    // A value of 70 changes it directly. A minimum of 60 pushes 50 up to 60, and a maximum of 30
    // pulls it down to 30, so the bounds fire the event as well.
    int32_t param, value;
  } cases[] = {{false, kValue, 70}, {false, kMinimum, 60}, {false, kMaximum, 30},
               {true, kValue, 70},  {true, kMinimum, 60},  {true, kMaximum, 30}};
  for (const Case& c : cases) {
    RuntimeObjectHeader* control = c.slider ? Add(SliderClass(), "Closer", MakeRect(20, 60, 220, 90)) : Bar("Closer");
    // The slider's settings are written through AsScrollBar too, which relies on both kinds of
    // object holding them at the same place.
    AsScrollBar(control)->settings = ScrollerSettings{0, 50, 100, 5, 20};
    OpenWindow();
    // This has to stand before the setter, because the handler that reads it runs during that
    // call.
    gClosingWindow = window_;
    scrollerPropSetter(control, c.param, c.value);
    EXPECT_EQ(AsControlObject(control)->pane, nullptr) << c.slider << " " << c.param;
    EXPECT_EQ(WindowTrace().back(), "Close window") << c.slider << " " << c.param;
    Restart();
  }
}

}  // namespace
}  // namespace kq::test
