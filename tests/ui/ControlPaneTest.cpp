// Controls with panes in an open window: the pane takes the control's state
// when it is made, and keeps it in step with the control's properties.
#include "ControlTestSupport.h"
#include "support/RaisedExceptions.h"
#include "ui/MouseCursor.h"
#include "ui/PaneAccessors.h"
#include "ui/RuntimePaneDelegate.h"

namespace kq {
namespace {

using namespace test;

// Opens a window of test controls and checks that each control and its pane agree on state,
// position, parent and events, and that closing undoes the links between them. Controls are made
// first and edited through their instance fields; OpenWindow then makes the panes, and later
// changes go through the setters, which have to reach both. The controls write their events to the
// shared WindowTrace(), which tests clear after opening so that they compare just the step at
// hand. View() is the pane that holds the controls lying directly in the window.
Rect At(int16_t left, int16_t top, int16_t right, int16_t bottom) { return MakeRect(left, top, right, bottom); }

// Reads the link afresh on each call, which matters because closing a control sets it back to
// null.
SubPane* PaneOf(RuntimeObjectHeader* control) { return AsControlObject(control)->pane; }

using ControlPaneTest = ControlWindowTest;

TEST_F(ControlPaneTest, TheViewMakesEachControlsPaneWithTheControlsState) {
  RuntimeObjectHeader* shown = Control("Shown", At(10, 10, 60, 30));
  RuntimeObjectHeader* hidden = Control("Hidden", At(10, 40, 60, 60));
  // Written straight to the instance while there is no pane to tell; the pane has to pick these
  // values up when it is made.
  AsControlObject(hidden)->visible = 0;
  AsControlObject(hidden)->enabled = 0;
  AsControlObject(hidden)->tabStop = 1;
  AsControlObject(hidden)->autoDeactivate = 0;
  OpenWindow();
  SubPane* pane = PaneOf(shown);
  // Fatal on failure, because the pane is dereferenced from here on.
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->mRunControl, shown);
  EXPECT_NE(dynamic_cast<RuntimePaneDelegate*>(pane->mDelegate), nullptr);
  EXPECT_EQ(pane->GetParent(), View());
  EXPECT_EQ(AsControlObject(shown)->windowPane, View());
  EXPECT_TRUE(pane->IsVisible());
  ASSERT_NE(PaneOf(hidden), nullptr);
  EXPECT_FALSE(PaneOf(hidden)->mVisible);
  EXPECT_FALSE(PaneOf(hidden)->mEnabled);
  EXPECT_TRUE(PaneOf(hidden)->IsTabStop());
  EXPECT_FALSE(PaneOf(hidden)->mAutoDeactivate);
  // The delegate holds the control while the pane is open.
  EXPECT_EQ(shown->refCount, 3);
}

TEST_F(ControlPaneTest, ACursorGivenBeforeThePaneExistsReachesIt) {
  RuntimeObjectHeader* control = Control("Pointed", At(10, 10, 60, 30));
  RuntimeObjectHeader* cursor = NewMouseCursorObject(MouseCursorFromCursorType(GDK_WATCH));
  controlMouseCursorSetter(control, 0, cursor);
  OpenWindow();
  ASSERT_NE(PaneOf(control), nullptr);
  // The pane points at the cursor's record, not at the cursor object that the control holds.
  EXPECT_EQ(PaneOf(control)->mMouseCursor, MouseCursorRecordOf(cursor));
  // With the pane open, the setter has to pass the change on at once.
  controlMouseCursorSetter(control, 0, nullptr);
  EXPECT_EQ(PaneOf(control)->mMouseCursor, nullptr);
  RuntimeUnlockObject(cursor);
}

TEST_F(ControlPaneTest, ControlsOpenBeforeTheirWindowAndCloseBeforeIt) {
  Control("First", At(0, 0, 10, 10));
  Control("Second", At(20, 0, 30, 10));
  OpenWindow();
  // Controls open in the order they were added and close in reverse, and the window comes last
  // both times.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Open First", "Open Second", "Open window"}));
  WindowTrace().clear();
  RuntimeCloseWindow(window_);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Close Second", "Close First", "Close window"}));
  // Controls held elsewhere lose their closed panes.
  EXPECT_EQ(PaneOf(controls_[0]), nullptr);
  // One reference is left, the test's own: the window and the pane's delegate have given theirs
  // back.
  EXPECT_EQ(controls_[0]->refCount, 1);
}

TEST_F(ControlPaneTest, VisibleAndEnabledReachThePaneAndSpareContentsThatAreOff) {
  RuntimeObjectHeader* box = Control("Box", At(0, 0, 200, 100));
  RuntimeObjectHeader* on = ControlIn(box, "On", At(10, 10, 50, 30));
  RuntimeObjectHeader* off = ControlIn(box, "Off", At(60, 10, 90, 30));
  OpenWindow();
  // Off is switched off on its own, before its container, so that its own settings differ from
  // those of On when Box is switched back.
  controlEnabledSetter(off, 0, false);
  ControlVisibleSetter(off, 0, false);
  controlEnabledSetter(box, 0, false);
  ControlVisibleSetter(box, 0, false);
  EXPECT_FALSE(PaneOf(box)->mEnabled);
  // On is never switched off itself; its pane is disabled because Box is.
  EXPECT_FALSE(PaneOf(on)->mEnabled);
  EXPECT_FALSE(ControlVisibleGetter(box, 0));
  EXPECT_FALSE(PaneOf(on)->IsVisible());
  controlEnabledSetter(box, 0, true);
  ControlVisibleSetter(box, 0, true);
  EXPECT_TRUE(PaneOf(on)->mEnabled);
  EXPECT_TRUE(PaneOf(on)->IsVisible());
  // Switching Box on again brings back On, whose own settings stayed true, but not Off, whose
  // settings were cleared separately.
  EXPECT_FALSE(PaneOf(off)->mEnabled);
  EXPECT_FALSE(PaneOf(off)->IsVisible());
  EXPECT_FALSE(controlEnabledGetter(off, 0));
  EXPECT_TRUE(controlEnabledGetter(on, 0));
}

TEST_F(ControlPaneTest, AControlMadeInsideAHiddenContainerStartsHidden) {
  RuntimeObjectHeader* box = Control("Box", At(0, 0, 200, 100));
  AsControlObject(box)->visible = 0;
  AsControlObject(box)->enabled = 0;
  RuntimeObjectHeader* inside = ControlIn(box, "Inside", At(10, 10, 50, 30));
  OpenWindow();
  EXPECT_FALSE(PaneOf(inside)->IsVisible());
  EXPECT_FALSE(PaneOf(inside)->mEnabled);
  // The instance keeps the control's own setting while the pane shows the effective state. Copying
  // the pane's state back would lose what the control should return to once its container is
  // shown.
  EXPECT_TRUE(AsControlObject(inside)->visible);
  EXPECT_TRUE(AsControlObject(inside)->enabled);
}

TEST_F(ControlPaneTest, LeftMovesTheContentsAndWidthDoesNot) {
  RuntimeObjectHeader* box = Control("Box", At(0, 0, 200, 100));
  RuntimeObjectHeader* inside = ControlIn(box, "Inside", At(10, 10, 50, 30));
  OpenWindow();
  ctlPosSetter(box, kControlLeft, 20);
  // Box moved from 0 to 20, so its contents shift by the same 20: Inside goes from 10 to 30, on
  // the instance and on the pane alike.
  EXPECT_EQ(ctlPosGetter(inside, kControlLeft), 30);
  EXPECT_EQ(PaneOf(inside)->mBounds.left, 30);
  EXPECT_EQ(PaneOf(box)->mBounds.left, 20);
  ctlPosSetter(box, kControlWidth, 250);
  EXPECT_EQ(ctlPosGetter(inside, kControlLeft), 30);
  // A left of 20 plus a width of 250 gives 270.
  EXPECT_EQ(PaneOf(box)->mBounds.right, 270);
  RuntimeControlMove(inside, 5, 6, 40, 20);
  // Positions are the window's, not the container's: Inside goes to 5 although Box starts at 20.
  // The bottom is the top of 6 plus the height of 20.
  EXPECT_EQ(PaneOf(inside)->mBounds.left, 5);
  EXPECT_EQ(PaneOf(inside)->mBounds.bottom, 26);
}

TEST_F(ControlPaneTest, LockedEdgesFollowTheContainersSize) {
  RuntimeObjectHeader* box = Control("Box", At(0, 0, 200, 100));
  RuntimeObjectHeader* stretched = ControlIn(box, "Stretched", At(10, 10, 190, 30));
  RuntimeObjectHeader* pinned = ControlIn(box, "Pinned", At(150, 60, 190, 90));
  OpenWindow();
  // The locks take effect when the container changes size, so they are set before Box is resized.
  controlLockLeftSetter(stretched, 0, true);
  controlLockRightSetter(stretched, 0, true);
  controlLockRightSetter(pinned, 0, true);
  controlLockBottomSetter(pinned, 0, true);
  ctlPosSetter(box, kControlWidth, 300);
  ctlPosSetter(box, kControlHeight, 150);
  EXPECT_EQ(ctlPosGetter(stretched, kControlLeft), 10);
  // Locked on both sides, the control keeps its gap of 10 at the right: in a box 300 wide it spans
  // 10 to 290, which is 280.
  EXPECT_EQ(ctlPosGetter(stretched, kControlWidth), 280);
  // Locked right and bottom, the control moves with those edges and keeps its size. Box grows by
  // 100 and by 50, so left goes from 150 to 250 and top from 60 to 110.
  EXPECT_EQ(ctlPosGetter(pinned, kControlLeft), 250);
  EXPECT_EQ(ctlPosGetter(pinned, kControlTop), 110);
  EXPECT_EQ(ctlPosGetter(pinned, kControlWidth), 40);
}

TEST_F(ControlPaneTest, TheParentIsTheControlWhosePaneHoldsThisOne) {
  RuntimeObjectHeader* box = Control("Box", At(0, 0, 200, 100));
  RuntimeObjectHeader* inside = ControlIn(box, "Inside", At(10, 10, 50, 30));
  RuntimeObjectHeader* loose = Control("Loose", At(10, 150, 50, 170));
  OpenWindow();
  RuntimeObjectHeader* parent = ControlParentGetter(inside, 0);
  EXPECT_EQ(parent, box);
  // The getter hands out a counted reference, which the caller gives back.
  RuntimeUnlockObject(parent);
  // Loose lies directly in the view, which is no control, so it has no parent to report.
  EXPECT_EQ(ControlParentGetter(loose, 0), nullptr);
  ControlParentSetter(loose, 0, box);
  EXPECT_EQ(PaneOf(loose)->GetParent(), PaneOf(box));
  // A null parent puts the pane back directly under the view.
  ControlParentSetter(loose, 0, nullptr);
  EXPECT_EQ(PaneOf(loose)->GetParent(), View());
}

TEST_F(ControlPaneTest, AParentInAnotherWindowIsRefused) {
  RuntimeObjectHeader* loose = Control("Loose", At(10, 150, 50, 170));
  OpenWindow();
  Window* other = NewTestWindow();
  RuntimeObjectHeader* stranger = NewTestControl("Stranger", At(0, 0, 10, 10));
  // The pane is attached by hand, so the stranger has a pane to be a parent with, but one that
  // belongs to the other window.
  AsControlObject(stranger)->pane = new TracedSubPane(other, "Stranger", At(0, 0, 10, 10));
  RecordRaises raises;
  ControlParentSetter(loose, 0, stranger);
  // at() throws when nothing was raised, so a missing exception fails the test instead of reading
  // past the end.
  EXPECT_EQ(RecordRaises::Take().at(0).className, "InvalidParentException");
  EXPECT_EQ(PaneOf(loose)->GetParent(), View());
  // The link was made by hand, so it is cleared by hand before the control is released.
  AsControlObject(stranger)->pane = nullptr;
  RuntimeUnlockObject(stranger);
  other->Close();
}

TEST_F(ControlPaneTest, ClosingAnArrayMemberRenumbersTheLaterOnes) {
  for (int32_t i = 0; i < 3; ++i)
    Control("Row", At(0, static_cast<int16_t>(20 * i), 50, static_cast<int16_t>(20 * i + 15)), i);
  OpenWindow();
  WindowTrace().clear();
  // The row about to close gets the focus, to show that closing gives it up.
  SetFocusPane(PaneOf(controls_[1]));
  ControlClose(controls_[1]);
  EXPECT_EQ(WindowTrace(), std::vector<std::string>{"Close Row"});
  EXPECT_EQ(GetFocusPane(), nullptr);
  EXPECT_EQ(PaneOf(controls_[1]), nullptr);
  EXPECT_EQ(AsControlObject(controls_[1])->window, nullptr);
  EXPECT_EQ(controls_[1]->refCount, 1);
  // Array members are keyed by name, $ and index. Row 2 moves down into the freed index 1, so the
  // numbers stay without a gap.
  EXPECT_EQ(ControlMapKeys(window_), (std::vector<std::string>{"Row$0", "Row$1"}));
  EXPECT_EQ(AsControlObject(controls_[2])->index, 1);
  EXPECT_EQ(windowControl(window_, 1), controls_[2]);
  // Gives back the reference that windowControl returned in the comparison above.
  RuntimeUnlockObject(controls_[2]);
}

TEST_F(ControlPaneTest, ClosingAContainerClosesItsContentsFirst) {
  RuntimeObjectHeader* box = Control("Box", At(0, 0, 200, 100));
  RuntimeObjectHeader* inner = ControlIn(box, "Inner", At(10, 10, 150, 80));
  ControlIn(inner, "Innermost", At(20, 20, 40, 40));
  OpenWindow();
  WindowTrace().clear();
  ControlClose(box);
  // Closing works from the inside out, through every level of nesting, so each control closes
  // while its container is still there.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Close Innermost", "Close Inner", "Close Box"}));
  EXPECT_EQ(WindowControlCount(window_), 0);
}

TEST_F(ControlPaneTest, AControlAddedLaterOpensAtOnceAfterTheOtherMembers) {
  Control("Row", At(0, 0, 50, 15), 0);
  Control("Row", At(0, 20, 50, 35), 1);
  RuntimeObjectHeader* other = Control("Other", At(0, 100, 50, 115));
  OpenWindow();
  WindowTrace().clear();
  RuntimeObjectHeader* added = NewTestControl("Row", At(0, 40, 50, 55), 0);
  AddControl(window_, added);
  EXPECT_EQ(WindowTrace(), std::vector<std::string>{"Open Row"});
  // The control was made with index 0, but the window already holds Row 0 and Row 1, so it becomes
  // Row 2.
  EXPECT_EQ(AsControlObject(added)->index, 2);
  ASSERT_NE(PaneOf(added), nullptr);
  // The new pane goes in right after Row 1, which pushes Other from position 2 to 3.
  EXPECT_EQ(View()->ChildAt(2), PaneOf(added));
  EXPECT_EQ(View()->ChildAt(3), PaneOf(other));
  RuntimeUnlockObject(added);
}

TEST_F(ControlPaneTest, TwoControlsOfOneNameBothOpenAndCloseWithTheWindow) {
  RuntimeObjectHeader* first = Control("Field", At(0, 0, 50, 15));
  RuntimeObjectHeader* second = Control("Field", At(0, 20, 50, 35));
  OpenWindow();
  RuntimeObjectHeader* third = Control("Field", At(0, 40, 50, 55));
  AddControl(window_, third);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Open Field", "Open Field", "Open window", "Open Field"}));
  // Map keys have to be unique, so the second and third control of the name get #1 and #2 added.
  EXPECT_EQ(ControlMapKeys(window_), (std::vector<std::string>{"Field", "Field#1", "Field#2"}));
  // Object 0 is the control added last; the call returns a counted reference, given back on the
  // next line.
  EXPECT_EQ(WindowGetObject(window_, 0), third);
  RuntimeUnlockObject(third);
  for (RuntimeObjectHeader* control : {first, second, third}) EXPECT_NE(PaneOf(control), nullptr);
  WindowTrace().clear();
  RuntimeCloseWindow(window_);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Close Field", "Close Field", "Close Field", "Close window"}));
  for (RuntimeObjectHeader* control : {first, second, third}) {
    EXPECT_EQ(PaneOf(control), nullptr);
    EXPECT_EQ(control->refCount, 1);
  }
}

TEST_F(ControlPaneTest, AControlAddedAgainKeepsItsPaneAndOpensOnce) {
  RuntimeObjectHeader* field = Control("Field", At(0, 0, 50, 15));
  OpenWindow();
  SubPane* pane = PaneOf(field);
  const uint32_t children = View()->ChildCount();
  WindowTrace().clear();
  AddControl(window_, field);
  EXPECT_TRUE(WindowTrace().empty());
  EXPECT_EQ(PaneOf(field), pane);
  EXPECT_EQ(View()->ChildCount(), children);
  EXPECT_EQ(ControlMapKeys(window_), std::vector<std::string>{"Field"});
  // The three references are the test's, the window's and the delegate's. Adding the control again
  // must not take a fourth, which nobody would give back.
  EXPECT_EQ(field->refCount, 3);
}

TEST_F(ControlPaneTest, AControlClosedOnItsOwnAfterItsWindowGivesBackNothingMore) {
  RuntimeObjectHeader* field = Control("Field", At(0, 0, 50, 15));
  OpenWindow();
  RuntimeCloseWindow(window_);
  ASSERT_EQ(field->refCount, 1);
  WindowTrace().clear();
  // Closing the window already gave back its reference. Giving back another here would drop the
  // count to 0 while the test still holds the control.
  ControlClose(field);
  EXPECT_EQ(field->refCount, 1);
  EXPECT_EQ(AsControlObject(field)->window, nullptr);
  EXPECT_EQ(WindowGetObjectCount(window_), 0);
}

TEST_F(ControlPaneTest, TheDelegatePassesKeysAndKeepsHitsInsideTheContainer) {
  RuntimeObjectHeader* box = Control("Box", At(0, 0, 100, 50));
  RuntimeObjectHeader* wide = ControlIn(box, "Wide", At(80, 10, 160, 30));
  OpenWindow();
  WindowTrace().clear();
  EXPECT_TRUE(PaneOf(wide)->KeyDown('k', 0, 0));
  EXPECT_EQ(WindowTrace(), std::vector<std::string>{"KeyDown k Wide"});
  // Wide extends to 160 but Box ends at 100, so its hit area is cut off there. That is why x = 90
  // hits, while x = 120, inside Wide's own bounds, does not.
  EXPECT_EQ(PaneOf(wide)->HitRect().right, 100);
  EXPECT_TRUE(PaneOf(wide)->HitTest(90, 20));
  EXPECT_FALSE(PaneOf(wide)->HitTest(120, 20));
}

TEST_F(ControlPaneTest, ThePointerEntersMovesOverAndLeavesControls) {
  Control("Left", At(0, 0, 50, 50));
  Control("Right", At(100, 0, 150, 50));
  OpenWindow();
  WindowTrace().clear();
  View()->MouseMove(10, 20);
  View()->MouseMove(110, 30);
  View()->MouseExit();
  // A control gets Enter before its first Move, and the one left behind gets Exit before the next
  // one's Enter. Move positions are relative to the control: 110 in the window is 10 in Right,
  // which starts at 100.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Enter Left", "Move 10,20 Left", "Exit Left", "Enter Right",
                                                     "Move 10,30 Right", "Exit Right"}));
}

TEST_F(ControlPaneTest, TheWheelReachesTheTopmostControlUnderThePointer) {
  Control("Taker", At(0, 0, 100, 100));
  Control("Decliner", At(50, 50, 150, 150));
  OpenWindow();
  WindowTrace().clear();
  EXPECT_TRUE(View()->MouseWheel(60, 70, 0, 3));
  // The point lies in both controls. Decliner, added later, is on top and is asked first, with 60
  // - 50 = 10 and 70 - 50 = 20; it declines, so Taker gets the event with its own 60, 70.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Wheel 10,20 Decliner", "Wheel 60,70 Taker"}));
  WindowTrace().clear();
  // This point lies outside both controls, so nobody is asked.
  EXPECT_FALSE(View()->MouseWheel(200, 190, 0, 3));
  EXPECT_TRUE(WindowTrace().empty());
}

TEST_F(ControlPaneTest, AContextualClickAsksTheControlThenTheControlsContainingIt) {
  RuntimeObjectHeader* box = Control("Box", At(0, 0, 200, 100));
  RuntimeObjectHeader* inside = ControlIn(box, "Inside", At(10, 10, 50, 30));
  RuntimeObjectHeader* separator = Control("Separator", At(10, 150, 50, 170));
  OpenWindow();
  WindowTrace().clear();
  EXPECT_TRUE(ControlContextualClick(inside, 20, 25));
  // The click is given in window coordinates, and each control gets it relative to itself: 20, 25
  // becomes 10, 15 in Inside, which starts at 10, 10, and stays 20, 25 in Box.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Construct 10,15 Inside", "Construct 20,25 Box"}));
  // A lone separator makes no menu, and nobody took the click.
  EXPECT_FALSE(ControlContextualClick(separator, 12, 155));
  EXPECT_FALSE(ControlContextualClick(nullptr, 0, 0));
}

TEST_F(ControlPaneTest, PaneBackedFieldsGoToThePaneWhenThereIsOne) {
  RuntimeObjectHeader* field = Control("Field", At(0, 0, 50, 20));
  OpenWindow();
  SubPane* pane = PaneOf(field);
  // The offset is measured on the live pane. It has to stay below 4096, because the packed value
  // leaves it 12 bits above the 20 of the instance offset.
  const auto paneOffset =
      static_cast<uint32_t>(reinterpret_cast<uint8_t*>(&pane->mPanelIndex) - reinterpret_cast<uint8_t*>(pane));
  const uint32_t packed = offsetof(ControlObject, tabPanelIndex) | (paneOffset << 20);
  paneIntSetter(field, packed, 4);
  EXPECT_EQ(pane->mPanelIndex, 4);
  // The setter writes the instance as well as the pane, so the value outlives the pane.
  EXPECT_EQ(AsControlObject(field)->tabPanelIndex, 4);
  // Changing the pane alone leaves 4 in the instance; the getter returns 9, so the pane's value
  // wins while there is a pane.
  pane->mPanelIndex = 9;
  EXPECT_EQ(paneIntGetter(field, packed), 9);
}

}  // namespace
}  // namespace kq
