/*
 * Checks what plug-ins read and change on controls and windows when there is no pane, no open
 * window or no object at all. The objects are zeroed structs on the stack, not instances made by
 * the run-time, so each test sets just the fields its accessors should read. Getters must then
 * answer from those fields or give nil or false, and setters must return without reaching for a
 * pane. The last test shows that the redrawing setters still store a value when the object is no
 * control.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/objects/FieldAccessors.h"
#include "plugins/PluginControlAccessors.h"
#include "plugins/PluginControlDrawing.h"
#include "plugins/PluginWindowAccessors.h"
#include "support/OwnedString.h"
#include "ui/ControlObject.h"
#include "ui/WindowObject.h"

namespace kq::test {
namespace {

// A control before its pane is made: its own bounds stand for the pane's.
TEST(PluginControlAccessors, ControlBoundsWithoutAPaneAreTheStoredOnes) {
  ControlObject control;
  std::memset(&control, 0, sizeof control);
  control.top = 10;
  control.left = -20;
  control.bottom = 30;
  control.right = 400;
  // The starting values differ from the control's four, so a side that was not written would show.
  Rect bounds{1, 2, 3, 4};
  GetControlBounds(&control.header, &bounds);
  EXPECT_EQ(bounds.top, 10);
  EXPECT_EQ(bounds.left, -20);
  EXPECT_EQ(bounds.bottom, 30);
  EXPECT_EQ(bounds.right, 400);
}

TEST(PluginControlAccessors, ControlBoundsOfNilDoNothing) {
  ControlObject control;
  std::memset(&control, 0, sizeof control);
  // With a nil control the rectangle must keep these values; it is not cleared to zero.
  Rect bounds{1, 2, 3, 4};
  GetControlBounds(nullptr, &bounds);
  EXPECT_EQ(bounds.top, 1);
  EXPECT_EQ(bounds.right, 4);
  // No expectation follows, because returning without a write through the null rectangle is the
  // whole check.
  GetControlBounds(&control.header, nullptr);
}

// Without a pane the control's own fields answer, and what needs the pane
// answers nil or does nothing.
TEST(PluginControlAccessors, ControlsWithoutAPane) {
  ControlObject control;
  std::memset(&control, 0, sizeof control);
  control.visible = 1;
  control.enabled = 0;
  control.name = MakeString("Knob1");
  // The getter's result is owned apart from the field, so OwnedString gives it back here while the
  // field's own string is released at the end of the test.
  OwnedString name(TULOGetControlName(&control.header));
  EXPECT_EQ(BytesOf(name.s), "Knob1");
  EXPECT_TRUE(GetControlVisible(&control.header));
  EXPECT_FALSE(TULOGetControlEnabled(&control.header));
  EXPECT_FALSE(GetTabPanelVisible(&control.header));
  EXPECT_FALSE(TULOGetControlFocus(&control.header));
  // Both directions are tried, since taking focus away and giving it each need a pane and must do
  // nothing without one.
  TULOSetControlFocus(&control.header, false);
  TULOSetControlFocus(&control.header, true);
  EXPECT_EQ(TULOGetControlGraphics(&control.header), nullptr);
  EXPECT_EQ(TULOGetControlHandle(&control.header), nullptr);
  TULOInvalidateControl(&control.header);
  TULOInvalidateControlRect(&control.header, 0, 0, 10, 10);
  EXPECT_EQ(TULOGetControlParent(&control.header), nullptr);
  // The control is a plain struct that no destructor cleans up, so the test releases the name it
  // stored.
  StringRelease(control.name);
}

TEST(PluginControlAccessors, NilControlsAndWindowsGiveNeutralAnswers) {
  EXPECT_EQ(TULOGetControlName(nullptr), nullptr);
  EXPECT_FALSE(GetControlVisible(nullptr));
  EXPECT_FALSE(TULOGetControlEnabled(nullptr));
  EXPECT_FALSE(TULOGetControlFocus(nullptr));
  SetControlVisible(nullptr, true);
  EXPECT_EQ(getControlWindow(nullptr), nullptr);
  EXPECT_EQ(TULOGetControlParent(nullptr), nullptr);
  EXPECT_EQ(TULOGetWindowHandle(nullptr), nullptr);
}

// A control on a window embedded in another belongs to the outer window.
TEST(PluginControlAccessors, ControlWindowIsTheOutermost) {
  WindowObject outer;
  WindowObject inner;
  std::memset(&outer, 0, sizeof outer);
  std::memset(&inner, 0, sizeof inner);
  inner.containingWindow = &outer.header;
  ControlObject control;
  std::memset(&control, 0, sizeof control);
  // A control that is not on a window yet gives nil; the same call gives the outer window once the
  // field is set.
  EXPECT_EQ(getControlWindow(&control.header), nullptr);
  control.window = &inner.header;
  EXPECT_EQ(getControlWindow(&control.header), &outer.header);
  EXPECT_EQ(TULOGetWindowHandle(&outer.header), nullptr);  // not open
}

// On an object that is no control the redrawing setters only write the field.
TEST(PluginControlAccessors, RedrawingSettersWriteTheirField) {
  // The accessors' parameter is a byte offset from the start of the object: number lies right
  // after the header and flag 4 bytes further on.
  struct {
    RuntimeObjectHeader header;
    int32_t number;
    int32_t flag;
  } record{};
  intInvalidateSetter(&record.header, sizeof(RuntimeObjectHeader), 42);
  boolInvalidateSetter(&record.header, sizeof(RuntimeObjectHeader) + 4, 1);
  EXPECT_EQ(record.number, 42);
  EXPECT_TRUE(boolGetter(&record.header, sizeof(RuntimeObjectHeader) + 4));
}

}  // namespace
}  // namespace kq::test
