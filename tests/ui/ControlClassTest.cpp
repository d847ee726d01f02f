// The classes Control and RectControl, and a control's properties while it
// has no pane: they live in the instance alone.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstring>

#include "WindowClassTestSupport.h"
#include "support/AssertRecorder.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/MouseCursor.h"
#include "ui/PaneAccessors.h"

namespace kq {
namespace {

using namespace test;

// Checks the definitions of the control classes, then reads and writes control properties on an
// instance that has no pane. Property and Method walk a definition's linked lists and return null
// when no name matches; the tests dereference the result at once, so the names they pass must
// exist. ControlInstanceTest gives each test its own control_ and compares what the accessors
// return with the ControlObject fields behind them. The last test leaves controls aside and
// compares system colours with the theme.
const InstanceVariable* Property(const ObjectDefinition* definition, const char* name) {
  for (const InstanceVariable* ivar = definition->ivars; ivar; ivar = ivar->next) {
    if (std::strcmp(StringCStringConst(&ivar->name), name) == 0) return ivar;
  }
  return nullptr;
}

// The first exact, case-sensitive match wins, so of several methods sharing a name only the one
// earliest in the list is found.
const ObjectMethod* Method(const ObjectDefinition* definition, const char* name) {
  for (const ObjectMethod* method = definition->methods; method; method = method->next) {
    if (std::strcmp(StringCStringConst(&method->name), name) == 0) return method;
  }
  return nullptr;
}

TEST(ControlClassTest, RectControlNumbersItsEventsAfterControlsThree) {
  EXPECT_EQ(RectControlClassDefinition()->super, ControlClassDefinition());
  EXPECT_EQ(ControlClassDefinition()->objectSize, 124u);
  // Equal sizes mean that RectControl adds properties and events but no instance data of its own.
  EXPECT_EQ(RectControlClassDefinition()->objectSize, 124u);
  EXPECT_EQ(ControlOwnEventHook(kControlCreatePane)->eventNumber, 0);
  EXPECT_EQ(ControlOwnEventHook(kControlClose)->eventNumber, 2);
  EXPECT_EQ(RectControlEventHook(kControlMouseMove)->eventNumber, 3);
  EXPECT_EQ(RectControlEventHook(kControlKeyUp)->eventNumber, 14);
  // Control's events are 0 to 2 and RectControl's own run from 3 to 14, which makes 15 with the
  // inherited ones counted.
  EXPECT_EQ(ObjectDefinitionConvert(RectControlClassDefinition())->events.count, 15u);
}

TEST(ControlClassTest, ClassTypedMembersNameTheirClasses) {
  // These compare pointers, so a member has to refer to the very definition that the class
  // function returns, not to an equal copy.
  EXPECT_EQ(Property(ControlClassDefinition(), "Window")->type, WindowClassDefinition());
  EXPECT_EQ(Property(RectControlClassDefinition(), "Parent")->type, RectControlClassDefinition());
  EXPECT_EQ(Property(RectControlClassDefinition(), "MouseCursor")->type, MouseCursorClassDefinition());
  EXPECT_EQ(Property(WindowClassDefinition(), "Focus")->type, RectControlClassDefinition());
  EXPECT_EQ(Method(WindowClassDefinition(), "Control")->entry.returnType, ControlClassDefinition());
  EXPECT_EQ(Property(ControlClassDefinition(), "MouseX")->readOnly, 1u);
  EXPECT_EQ(Property(ControlClassDefinition(), "__kqf_mImp")->getter, nullptr);
  // The std::string on one side makes this a comparison of text; two char pointers would be
  // compared by address.
  EXPECT_EQ(StringCStringConst(&Method(RectControlClassDefinition(), "Refresh")->declaration),
            std::string("eraseBackground As Boolean=True"));
}

// Some cases make windows, which need the display open; the suite opens it
// itself rather than count on a suite that ran before it in the same process.
class ControlInstanceTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
  // A test that releases the control itself must set control_ to null first, as the cursor test
  // does.
  void TearDown() override { RuntimeUnlockObject(control_); }
  // The initializer runs when the fixture is constructed, so the control is made before SetUp
  // opens the display.
  RuntimeObjectHeader* control_ = NewControl("Button");
};

TEST_F(ControlInstanceTest, ANewControlIsInNoArrayAndNoTabOrder) {
  RuntimeObjectHeader* control = RuntimeNewObject(ObjectDefinitionConvert(RectControlClassDefinition()));
  EXPECT_TRUE(IsControl(control));
  EXPECT_EQ(AsControlObject(control)->index, kControlNotInArray);
  EXPECT_EQ(ControlTabIndexGetter(control, 0), -1);
  // By the less-one rule tested further down, -1 here means that tabPanelIndex holds 0.
  EXPECT_EQ(ControlPanelIndexGetter(control, 0), -1);
  RuntimeUnlockObject(control);
  EXPECT_FALSE(IsControl(nullptr));
}

TEST_F(ControlInstanceTest, FlagsWithoutAPaneLiveInTheInstance) {
  struct Flag {
    bool (*get)(RuntimeObjectHeader*, int32_t);
    void (*set)(RuntimeObjectHeader*, int32_t, bool);
    // A pointer to member lets the loop look at the field itself, so a setter and getter that
    // agree with each other but use the wrong field still fail.
    uint8_t ControlObject::*field;
  };
  const Flag flags[] = {
      {&controlLockLeftGetter, &controlLockLeftSetter, &ControlObject::lockLeft},
      {&controlLockTopGetter, &controlLockTopSetter, &ControlObject::lockTop},
      {&controlLockRightGetter, &controlLockRightSetter, &ControlObject::lockRight},
      {&controlLockBottomGetter, &controlLockBottomSetter, &ControlObject::lockBottom},
      {&ControlVisibleGetter, &ControlVisibleSetter, &ControlObject::visible},
      {&controlEnabledGetter, &controlEnabledSetter, &ControlObject::enabled},
      {&controlAutoDeactivateGetter, &controlAutoDeactivateSetter, &ControlObject::autoDeactivate},
  };
  for (const Flag& flag : flags) {
    // Both values are written, because a single write could pass by matching what the flag held
    // already.
    flag.set(control_, 0, true);
    EXPECT_TRUE(flag.get(control_, 0));
    EXPECT_EQ(AsControlObject(control_)->*flag.field, 1);
    flag.set(control_, 0, false);
    EXPECT_FALSE(flag.get(control_, 0));
    EXPECT_FALSE(flag.get(nullptr, 0));
  }
  EXPECT_FALSE(controlActiveGetter(control_, 0));
}

TEST_F(ControlInstanceTest, PositionAndSizeChangeTheBounds) {
  // The arguments are left, top, width and height, so the control spans 10 to 90 across and 20 to
  // 50 down. Setting left to 15 then moves it without changing the width of 80, and setting the
  // height to 40 leaves the top at 20.
  RuntimeControlMove(control_, 10, 20, 80, 30);
  ctlPosSetter(control_, kControlLeft, 15);
  ctlPosSetter(control_, kControlHeight, 40);
  EXPECT_EQ(ctlPosGetter(control_, kControlLeft), 15);
  EXPECT_EQ(ctlPosGetter(control_, kControlTop), 20);
  EXPECT_EQ(ctlPosGetter(control_, kControlWidth), 80);
  EXPECT_EQ(ctlPosGetter(control_, kControlHeight), 40);
  // The default height follows the current height: 40 from the setter, not the 30 first given.
  EXPECT_EQ(RuntimeControlDefaultHeight(control_), 40);
}

// A control of an embedded window keeps outermost coordinates.
TEST_F(ControlInstanceTest, LeftAndTopAreRelativeToTheEmbeddedWindow) {
  RuntimeObjectHeader* host = RuntimeNewObject(ObjectDefinitionConvert(WindowClassDefinition()));
  RuntimeObjectHeader* inner = RuntimeNewObject(ObjectDefinitionConvert(ContainerControlClassDefinition()));
  SetRect(&AsWindowObject(inner)->bounds, 100, 50, 300, 250);
  AsWindowObject(inner)->containingWindow = host;
  AsControlObject(control_)->window = inner;
  RuntimeControlMove(control_, 10, 20, 80, 30);
  // The embedded window's origin is 100, 50, so 10 and 20 are stored as 110 and 70. The getter
  // takes the origin off again, and a top of 5 is stored as 55.
  EXPECT_EQ(AsControlObject(control_)->left, 110);
  EXPECT_EQ(AsControlObject(control_)->top, 70);
  EXPECT_EQ(ctlPosGetter(control_, kControlLeft), 10);
  ctlPosSetter(control_, kControlTop, 5);
  EXPECT_EQ(AsControlObject(control_)->top, 55);
  // The links were assigned directly, without taking references, so they are undone by hand before
  // the objects are released.
  AsControlObject(control_)->window = nullptr;
  AsWindowObject(inner)->containingWindow = nullptr;
  RuntimeUnlockObject(inner);
  RuntimeUnlockObject(host);
}

TEST_F(ControlInstanceTest, PanelIndexIsTabPanelIndexLessOne) {
  ControlPanelIndexSetter(control_, 0, 2);
  EXPECT_EQ(AsControlObject(control_)->tabPanelIndex, 3);
  EXPECT_EQ(ControlPanelIndexGetter(control_, 0), 2);
  ControlTabIndexSetter(control_, 0, 4);
  EXPECT_EQ(ControlTabIndexGetter(control_, 0), 4);
}

TEST_F(ControlInstanceTest, TheControlHoldsItsCursorAndHelpTag) {
  RuntimeObjectHeader* cursor = NewMouseCursorObject(MouseCursorNewEmpty());
  controlMouseCursorSetter(control_, 0, cursor);
  // One reference is the test's and the other the control's; setting the cursor to null gives the
  // second back.
  EXPECT_EQ(cursor->refCount, 2);
  controlMouseCursorSetter(control_, 0, nullptr);
  EXPECT_EQ(cursor->refCount, 1);
  controlMouseCursorSetter(control_, 0, cursor);
  // From here the control is the cursor's only holder.
  RuntimeUnlockObject(cursor);
  OwnedString tag(StringFromLiteral("Saves the file"));
  controlHelpTagSetter(control_, 0, tag.s);
  EXPECT_EQ(TextOf(AsControlObject(control_)->helpTag), "Saves the file");
  // The finalizer lets go of both.
  RuntimeObjectHeader* control = control_;
  // Cleared so that TearDown does not release the same control a second time.
  control_ = nullptr;
  RuntimeUnlockObject(control);
}

TEST_F(ControlInstanceTest, MenuHandlersReplaceEarlierOnesOfTheName) {
  OwnedString name(StringFromLiteral("FileSave"));
  ControlAddMenuHandler(control_, name.s, nullptr);
  // A null handler is ignored before the map is even created.
  EXPECT_EQ(AsControlObject(control_)->menuHandlers, nullptr);
  int first = 0;
  int second = 0;
  // The addresses of two ints stand in as handlers, since this test stores and compares them but
  // calls neither.
  ControlAddMenuHandler(control_, name.s, &first);
  ControlAddMenuHandler(control_, name.s, &second);
  void* handler = nullptr;
  // Names match without regard to case: filesave finds the entry made as FileSave.
  OwnedString lower(StringFromLiteral("filesave"));
  ASSERT_TRUE(AsControlObject(control_)->menuHandlers->Lookup(lower.s, &handler));
  EXPECT_EQ(handler, &second);
  ControlAddMenuHandler(nullptr, name.s, &first);
  ControlAddMenuHandler(control_, nullptr, &first);
  // Two reports for two bad calls also show that the null handler at the start was not reported.
  ASSERT_EQ(Asserts().reports.size(), 2u);
  EXPECT_EQ(Asserts().reports[0].condition, "self");
  EXPECT_EQ(Asserts().reports[1].condition, "name");
}

TEST_F(ControlInstanceTest, PaneBackedFieldsLiveInTheInstanceWithoutAPane) {
  // The low 20 bits are the field's offset in ControlObject and the bits above them an offset in
  // the pane. The 12 plays no part here, because without a pane just the instance is used.
  const uint32_t packed = offsetof(ControlObject, tabIndex) | (12u << 20);
  paneIntSetter(control_, packed, 7);
  EXPECT_EQ(AsControlObject(control_)->tabIndex, 7);
  EXPECT_EQ(paneIntGetter(control_, packed), 7);
  EXPECT_EQ(paneIntGetter(nullptr, packed), 0);
}

TEST(SystemColorTest, TingesAreFixedAndTheOthersComeFromTheTheme) {
  EXPECT_EQ(getLightTingeColor(), 0xFFFFFFu);
  EXPECT_EQ(getDarkTingeColor(), 0xAAAAAAu);
  ThemeRGB fill;
  ThemeColor(&fill, 2);
  ThemeRGB rgb{};
  uint32_t packed = 0;
  RuntimeSystemColor(1, &rgb, &packed);
  EXPECT_EQ(rgb.red, fill.red);
  EXPECT_EQ(rgb.blue, fill.blue);
  EXPECT_EQ(getFillColor(), packed);
  // Theme channels have 16 bits; dividing by 257 brings them to 8, as 65535 / 257 = 255. They are
  // then packed as 0xRRGGBB.
  EXPECT_EQ(packed, (static_cast<uint32_t>(fill.red / 257) << 16) | ((fill.green / 257) << 8) | (fill.blue / 257));
}

}  // namespace
}  // namespace kq
