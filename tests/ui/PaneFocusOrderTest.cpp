// The Tab order of a window's panes and the keys that the window answers.
#include "PaneTestSupport.h"
#include "ui/ControlObject.h"

namespace kq::test {
namespace {

// One window with three panes in the order they are made: two that can take the focus, and between
// them a plain one that has no widget. The window's child order is therefore first, middle, last
// until a test changes it.
class PaneFocusOrder : public GtkPaneTest {
 protected:
  void SetUp() override {
    GtkPaneTest::SetUp();
    // The skip in the base class returns from that method only, so without this check the window
    // would be built with no display.
    if (IsSkipped()) return;
    window = NewTestWindow();
    first = new FocusablePane(window, "first", MakeRect(0, 0, 50, 20));
    middle = new TracedSubPane(window, "label", MakeRect(0, 30, 50, 50));
    last = new FocusablePane(window, "last", MakeRect(0, 60, 50, 80));
    // Set by hand because Activate would also put the focus on the first pane, and the Tab test
    // starts with no focus at all.
    window->mActive = 1;
  }

  Window* window = nullptr;
  FocusablePane* first = nullptr;
  TracedSubPane* middle = nullptr;
  FocusablePane* last = nullptr;
};

TEST_F(PaneFocusOrder, NextAndPreviousSkipPanesWithoutFocusAndWrapAround) {
  EXPECT_EQ(window->NextFocusPane(nullptr), first);
  EXPECT_EQ(window->NextFocusPane(first), last);
  EXPECT_EQ(window->NextFocusPane(last), first);
  EXPECT_EQ(window->PreviousFocusPane(first), last);
  EXPECT_EQ(window->PreviousFocusPane(last), first);
}

TEST_F(PaneFocusOrder, PanesThatAreNoTabStopsOrDisabledAreSkipped) {
  // Made after last, so it comes at the end of the order. With last no longer a Tab stop, first
  // leads straight to third, and once third is disabled too the search comes round to first
  // itself.
  auto* third = new FocusablePane(window, "third", MakeRect(0, 90, 50, 110));
  last->SetTabStop(false);
  EXPECT_EQ(window->NextFocusPane(first), third);
  third->SetEnabled(false, false);
  EXPECT_EQ(window->NextFocusPane(first), first);
}

TEST_F(PaneFocusOrder, SetOrderIndexPutsThePaneBeforeTheFirstSiblingWithAnIndexAsHigh) {
  ControlObject a = {}, b = {}, c = {};
  a.tabIndex = 0;
  b.tabIndex = 1;
  c.tabIndex = 2;
  first->mRunControl = &a.header;
  middle->mRunControl = &c.header;
  last->mRunControl = &b.header;
  // The children start as first (0), middle (2), last (1). Middle is the first sibling with an
  // index of at least 1, so last goes in front of it.
  last->SetOrderIndex(1);
  EXPECT_EQ(window->ChildAt(0), first);
  EXPECT_EQ(window->ChildAt(1), last);
  EXPECT_EQ(window->ChildAt(2), middle);
  // The control objects live on this test's stack, but the panes live until TearDown closes the
  // window.
  first->mRunControl = middle->mRunControl = last->mRunControl = nullptr;
}

TEST_F(PaneFocusOrder, TabMovesTheFocusUnlessCommandAltOrControlIsHeld) {
  // Shift alone is not in the list because it only turns the direction round; together with
  // Control it is blocked like Control.
  const uint16_t blocking[] = {kModifierControl, kModifierControl | kModifierShift, kModifierAlt, kModifierCommand};
  for (uint16_t modifiers : blocking) EXPECT_FALSE(WindowRouteKey(window, 9, 0, modifiers)) << modifiers;
  EXPECT_EQ(GetFocusPane(), nullptr);
  EXPECT_TRUE(WindowRouteKey(window, 9, 0, 0));  // no focus yet: the first pane
  EXPECT_EQ(GetFocusPane(), first);
  EXPECT_TRUE(WindowRouteKey(window, 9, 0, 0));
  EXPECT_EQ(GetFocusPane(), last);
  EXPECT_TRUE(WindowRouteKey(window, 9, 0, kModifierShift));
  EXPECT_EQ(GetFocusPane(), first);
  EXPECT_EQ(window->mFocusPane, first);
}

TEST_F(PaneFocusOrder, EscapeAndReturnPushTheirButtonsAndPassWithoutThem) {
  // 27 pushes the cancel button, while 13 and 3 both push the default one, hence one push of last
  // and two of first.
  const uint32_t keys[] = {27, 13, 3};
  for (uint32_t key : keys) EXPECT_FALSE(WindowRouteKey(window, key, 0, 0)) << key;
  first->isDefault = true;
  last->isCancel = true;
  for (uint32_t key : keys) EXPECT_TRUE(WindowRouteKey(window, key, 0, 0)) << key;
  EXPECT_EQ(PaneTrace(), (std::vector<std::string>{"push last", "push first", "push first"}));
}

TEST_F(PaneFocusOrder, AHiddenDefaultButtonDoesNotCount) {
  first->isDefault = true;
  first->Show(false);
  EXPECT_FALSE(WindowRouteKey(window, 13, 0, 0));
}

TEST_F(PaneFocusOrder, ActivationGivesTheFocusBackToThePaneThatHadIt) {
  // Undoes what SetUp set, so that Activate finds a window that is not active yet.
  window->mActive = 0;
  window->Activate();
  EXPECT_EQ(GetFocusPane(), first);
  SetFocusPane(last);
  // Deactivating clears the shared focus, yet the window must still know its pane: the next
  // Activate returns to last, not to first.
  window->Deactivate();
  EXPECT_EQ(GetFocusPane(), nullptr);
  window->Activate();
  EXPECT_EQ(GetFocusPane(), last);
}

}  // namespace
}  // namespace kq::test
