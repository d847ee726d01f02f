// The DataControl's buttons played by the user: clicks, releases away from
// the pressed button, hovering, and handlers that veto or close the window.
#include <gtest/gtest.h>

#include "database/DataControlTestSupport.h"

namespace kq::test {
namespace {

using Trace = std::vector<std::string>;

// The pane spans 280 x 20 pixels: buttons 20 wide, the next one from 240.
constexpr int32_t kNextX = 250;
constexpr int32_t kFirstX = 10;
constexpr int32_t kMiddleY = 10;

TEST_F(DataControlTest, ClickingNextAfterAnEditAsksMovesSavesAndRepositions) {
  Data();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  Type(edit, "Anna");
  WindowTrace().clear();
  Click(data_, kNextX, kMiddleY);
  ASSERT_TRUE(RunMainLoopUntil([] { return WindowTrace().size() >= 4; }));
  EXPECT_EQ(WindowTrace(), (Trace{"MoveNext", "Validate 1", "Update", "Reposition 2"}));
  EXPECT_EQ(Written(), (Trace{"UPDATE [people] SET [name] = 'Anna' WHERE rowid=1"}));
  EXPECT_EQ(EditText(edit), "Bob");
  EXPECT_EQ(Pane()->PressedButton(), kNoButton);
}

TEST_F(DataControlTest, TrueFromMoveNextKeepsTheRowAndAReleaseAwayDoesNothing) {
  Data();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  EventAnswers()["MoveNext"] = true;
  WindowTrace().clear();
  Click(data_, kNextX, kMiddleY);
  ASSERT_TRUE(RunMainLoopUntil([] { return !WindowTrace().empty(); }));
  EXPECT_EQ(WindowTrace(), (Trace{"MoveNext"}));
  EXPECT_EQ(DataControlRow(data_), 1);
  EventAnswers()["MoveNext"] = false;
  WindowTrace().clear();
  PressMoveRelease(data_, kNextX, kMiddleY, 140, kMiddleY);
  ASSERT_TRUE(RunMainLoopUntil([this] { return Pane()->PressedButton() == kNoButton; }));
  EXPECT_TRUE(WindowTrace().empty());
  EXPECT_EQ(EditText(edit), "Ann");
}

TEST_F(DataControlTest, HoveringLightsAUsableButtonOnly) {
  Data();
  OpenShown();
  // From another point first: a pointer already where the window opened under
  // it (a test before on the same display clicked there) sends no motion.
  MoveTo(data_, kFirstX, kMiddleY);
  MoveTo(data_, kNextX, kMiddleY);
  ASSERT_TRUE(RunMainLoopUntil([this] { return Pane()->HoveredButton() == kNextButton; }));
  EXPECT_EQ(Pane()->ButtonState(kNextButton), GTK_STATE_PRELIGHT);
  MoveTo(data_, kFirstX, kMiddleY);
  ASSERT_TRUE(RunMainLoopUntil([this] { return Pane()->HoveredButton() == kNoButton; }));
  EXPECT_EQ(Pane()->ButtonState(kFirstButton), GTK_STATE_INSENSITIVE);
}

TEST_F(DataControlTest, AHandlerThatClosesTheWindowStopsTheClick) {
  for (const char* closer : {"MoveNext", "Validate 1", "Reposition 2"}) {
    Data();
    RuntimeObjectHeader* edit = Edit();
    OpenShown();
    Type(edit, "Anna");
    const std::string event = closer;
    EventAction() = [this, event](RuntimeObjectHeader*) {
      if (WindowTrace().back() == event) RuntimeCloseWindow(window_);
    };
    WindowTrace().clear();
    Click(data_, kNextX, kMiddleY);
    ASSERT_TRUE(RunMainLoopUntil([this] { return DataControlPaneOf(data_) == nullptr; })) << closer;
    Trace events;
    for (const std::string& line : WindowTrace()) {
      if (line.rfind("Close", 0) != 0 && line.rfind("Open", 0) != 0) events.push_back(line);
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), event) << "nothing happens once the window is closed";
    EventAction() = nullptr;
    Restart();
  }
}

}  // namespace
}  // namespace kq::test
