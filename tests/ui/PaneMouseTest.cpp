// The pointer moving over panes, and clicks hit-tested topmost first.
#include "PaneTestSupport.h"
#include "ui/GTKHelpers.h"

namespace kq::test {
namespace {

using PaneMouse = GtkPaneTest;

// Children a and b overlap from x 40 to 50. The pointer goes from (10, 10), which is only in a, to
// (60, 10), which is only in b.
TEST_F(PaneMouse, MovingOntoAnOverlappingChildLeavesTheOldOneFirst) {
  auto* root = new TracedSubPane(nullptr, "root", MakeRect(0, 0, 100, 100));
  new TracedSubPane(root, "a", MakeRect(0, 0, 50, 50));
  new TracedSubPane(root, "b", MakeRect(40, 0, 90, 50));
  root->MouseMove(10, 10);
  // Drops the entries of the first move, so that the trace holds just the crossing from a to b.
  PaneTrace().clear();
  root->MouseMove(60, 10);
  // The root hears of the move first, in its own coordinates. Child b gets the point relative to
  // its left edge at 40: 60 - 40 = 20.
  EXPECT_EQ(PaneTrace(), (std::vector<std::string>{"move root 60,10", "exit a", "enter b", "move b 20,10"}));
  root->Release();
}

TEST_F(PaneMouse, AClickGoesToTheTopmostVisiblePaneUnderIt) {
  Window* window = NewTestWindow();
  auto* below = new TracedSubPane(window, "below", MakeRect(0, 0, 100, 100));
  // It covers the same area as the pane below and was made later, which puts it on top. As it
  // handles the first click, the lower pane is not asked until this one is hidden.
  auto* above = new TracedSubPane(window, "above", MakeRect(0, 0, 100, 100));
  above->onMouseDown = [](TracedSubPane*) { return true; };
  EXPECT_TRUE(window->MouseDown(10, 10, 0));
  above->Show(false);
  below->onMouseDown = [](TracedSubPane*) { return true; };
  EXPECT_TRUE(window->MouseDown(10, 10, 0));
  EXPECT_EQ(PaneTrace(), (std::vector<std::string>{"down above", "down below"}));
  EXPECT_EQ(window->mClickPane, nullptr);
}

TEST_F(PaneMouse, AClickThatNoPaneHandlesGoesOnToTheControlsWidget) {
  Window* window = NewTestWindow();
  auto* pane = new TracedSubPane(window, "control", MakeRect(0, 0, 100, 100));
  GdkEventButton event = {};
  event.type = GDK_BUTTON_PRESS;
  event.time = 1001;
  event.button = 1;
  event.x_root = event.y_root = 10;
  // The pane's MouseDown answers false, so the callback does too and GTK carries on with the
  // event. The window remembers the pane as the one clicked.
  EXPECT_FALSE(PaneButtonPressCallback(nullptr, &event, static_cast<Pane*>(pane)));
  EXPECT_EQ(window->mClickPane, pane);
  pane->passesClicks = true;
  // With the old time the press would be dropped as a repeat and would not reach the pane.
  event.time = 1002;
  // A pane that passes clicks through gets the same answer, but the window no longer holds it as
  // the clicked pane.
  EXPECT_FALSE(PaneButtonPressCallback(nullptr, &event, static_cast<Pane*>(pane)));
  EXPECT_EQ(window->mClickPane, nullptr);
}

TEST_F(PaneMouse, APressWithTheTimeOfThePreviousOneIsIgnored) {
  Window* window = NewTestWindow();
  auto* pane = new TracedSubPane(window, "p", MakeRect(0, 0, 100, 100));
  pane->onMouseDown = [](TracedSubPane*) { return true; };
  GdkEventButton event = {};
  event.type = GDK_BUTTON_PRESS;
  event.button = 1;
  event.x_root = event.y_root = 10;
  event.time = 2001;
  EXPECT_TRUE(PaneButtonPressCallback(nullptr, &event, static_cast<Pane*>(window)));
  event.time = 2002;  // the second press of a double click...
  EXPECT_TRUE(PaneButtonPressCallback(nullptr, &event, static_cast<Pane*>(window)));
  // GDK reports a double click as two ordinary presses plus this extra event. It keeps the time of
  // the second press, 2002, and that is how it is recognised; without the check the pane would see
  // three clicks.
  event.type = GDK_2BUTTON_PRESS;  // ...and the event GDK adds with its time
  EXPECT_FALSE(PaneButtonPressCallback(nullptr, &event, static_cast<Pane*>(window)));
  EXPECT_EQ(PaneTrace(), (std::vector<std::string>{"down p", "down p"}));
}

TEST_F(PaneMouse, TheReleaseEndsTheMouseDownPanesHold) {
  class UpPane : public TracedSubPane {
   public:
    using TracedSubPane::TracedSubPane;
    void MouseUp(int32_t, int32_t) override { PaneTrace().push_back("up"); }
  };
  Window* window = NewTestWindow();
  auto* pane = new UpPane(window, "p", MakeRect(0, 0, 10, 10));
  RuntimeSetMouseDownPane(pane);
  GdkEventButton event = {};
  event.type = GDK_BUTTON_RELEASE;
  // The event arrives at the window, but the release goes to the pane that holds the mouse, and
  // the hold is then dropped.
  EXPECT_TRUE(PaneButtonReleaseCallback(nullptr, &event, static_cast<Pane*>(window)));
  EXPECT_EQ(RuntimeGetMouseDownPane(), nullptr);
  EXPECT_EQ(PaneTrace(), std::vector<std::string>{"up"});
}

}  // namespace
}  // namespace kq::test
