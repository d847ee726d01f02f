// Holding, releasing, closing and destroying panes.
#include "PaneTestSupport.h"
#include "support/AssertRecorder.h"
#include "ui/GTKHelpers.h"

namespace kq::test {
namespace {

using PaneLifecycle = GtkPaneTest;

// A new pane starts at a lock count of 0. Retain makes it 1 and the first Release brings it back
// to 0 and answers false; a Release that finds 0 already deletes the pane and answers true. After
// that the pointer is dead, so only the watcher may be asked.
TEST_F(PaneLifecycle, ReleaseAtLockCountZeroDeletesThePane) {
  auto* pane = new TracedSubPane(nullptr, "a", MakeRect(0, 0, 10, 10));
  PaneGone gone(pane);
  pane->Retain();
  EXPECT_FALSE(pane->Release());  // back to 0: still alive
  EXPECT_FALSE(gone());
  EXPECT_TRUE(pane->Release());
  EXPECT_TRUE(gone());
}

// Each child is closed and deleted before the one made earlier is touched, and the parent goes
// last. The parent has no "close" entry because Release deletes it without calling Close.
TEST_F(PaneLifecycle, ReleasingAParentClosesItsChildrenLastFirst) {
  auto* parent = new TracedSubPane(nullptr, "parent", MakeRect(0, 0, 100, 100));
  new TracedSubPane(parent, "first", MakeRect(0, 0, 10, 10));
  new TracedSubPane(parent, "second", MakeRect(10, 0, 20, 10));
  parent->Release();
  EXPECT_EQ(PaneTrace(), (std::vector<std::string>{"close second", "delete second", "close first", "delete first",
                                                   "delete parent"}));
}

TEST_F(PaneLifecycle, APaneClosedInItsOwnMouseDownDiesAfterTheCallAndTheClickIsHandled) {
  Window* window = NewTestWindow();
  auto* pane = new TracedSubPane(window, "button", MakeRect(10, 10, 50, 30));
  PaneGone gone(pane);
  bool aliveDuringClose = false;
  pane->onMouseDown = [&](TracedSubPane* self) {
    // Close inside the pane's own handler must put off the deletion, since the handler and
    // MouseDown are still running on this object.
    self->Close();
    aliveDuringClose = !gone();
    return false;
  };
  // The handler answers false, but the click counts as handled because the pane it went to is
  // gone.
  EXPECT_TRUE(window->MouseDown(20, 20, 0));
  EXPECT_TRUE(aliveDuringClose);
  EXPECT_TRUE(gone());
  EXPECT_EQ(window->mTopLevelPanes.Count(), 0u);
}

TEST_F(PaneLifecycle, AWindowClosedDuringAClickIsDeletedWhenTheClickEnds) {
  Window* window = NewTestWindow();
  auto* pane = new TracedSubPane(window, "closer", MakeRect(0, 0, 50, 50));
  pane->onMouseDown = [window](TracedSubPane*) {
    window->Close();
    return false;
  };
  PaneGone gone(window);
  GdkEventButton event = {};
  event.type = GDK_BUTTON_PRESS;
  // A press with the same time as the one before is ignored, so each test that sends presses uses
  // times of its own.
  event.time = 4242;
  event.button = 1;
  event.x_root = 20;
  event.y_root = 20;
  const gboolean handled = PaneButtonPressCallback(nullptr, &event, static_cast<Pane*>(window));
  // True although the handler answered false: the closed window must not get any further handling
  // of this event.
  EXPECT_TRUE(handled);
  EXPECT_TRUE(gone());
  EXPECT_FALSE(AnyWindowOpen());
}

TEST_F(PaneLifecycle, ClosingTellsTheDelegateAndLetsGoOfFocusAndMouse) {
  class ClosingDelegate : public NullDelegate {
   public:
    void PaneClosing(SubPane*) override { PaneTrace().push_back("delegate closing"); }
  } delegate;
  auto* pane = new TracedSubPane(nullptr, "a", MakeRect(0, 0, 10, 10));
  PaneSetDelegate(pane, &delegate);
  RuntimeSetMouseDownPane(pane);
  pane->Close();
  // The pane records its own entry before it calls the inherited Close, which tells the delegate
  // while the pane still exists and then deletes it.
  EXPECT_EQ(PaneTrace(), (std::vector<std::string>{"close a", "delegate closing", "delete a"}));
  EXPECT_EQ(RuntimeGetMouseDownPane(), nullptr);
}

TEST_F(PaneLifecycle, ASecondDelegateOrRunControlIsReportedAndReplacesTheFirst) {
  NullDelegate first, second;
  RuntimeObjectHeader controlA = {}, controlB = {};
  // This pane is on the stack and is never closed or released; it ends with the scope, before the
  // delegates and controls declared above it.
  TracedSubPane pane(nullptr, "a", MakeRect(0, 0, 10, 10));
  PaneSetDelegate(&pane, &first);
  PaneSetDelegate(&pane, &second);
  SubPaneSetRunControl(&pane, &controlA);
  SubPaneSetRunControl(&pane, &controlB);
  // The reports are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(Asserts().reports.size(), 2u);
  EXPECT_EQ(Asserts().reports[0].condition, "not mDelegate");
  EXPECT_EQ(Asserts().reports[1].condition, "mRunControl == nil");
  EXPECT_EQ(pane.mDelegate, &second);
  EXPECT_EQ(pane.mRunControl, &controlB);
  pane.mRunControl = nullptr;
}

TEST_F(PaneLifecycle, DeathReceiversHearOfEveryClosingPaneUntilTheyGo) {
  class Receiver : public PaneDeathNotificationReceiver {
   public:
    void PaneDied(Pane*) override { ++deaths; }
    int deaths = 0;
  };
  // A receiver is registered just by being made and drops out when it is destroyed. Each pane
  // counts twice, once for closing and once for its destruction, so the inner receiver sees 2 for
  // pane a and this one sees 4 for a and b.
  Receiver receiver;
  {
    Receiver gone;
    (new TracedSubPane(nullptr, "a", MakeRect(0, 0, 1, 1)))->Close();
    EXPECT_EQ(gone.deaths, 2);  // closed, then destroyed
  }
  (new TracedSubPane(nullptr, "b", MakeRect(0, 0, 1, 1)))->Close();
  EXPECT_EQ(receiver.deaths, 4);
}

}  // namespace
}  // namespace kq::test
