// Showing, hiding and enabling panes down the tree, and pages of panels.
#include "PaneTestSupport.h"
#include "ui/ControlObject.h"

namespace kq::test {
namespace {

using PaneState = GtkPaneTest;

// A tab panel that shows one page.
class TabPanelPane : public TracedSubPane {
 public:
  // The tab panel itself belongs to no page; its page field is the number of the page it shows,
  // which tests change directly.
  TabPanelPane(SubPane* parent, int32_t page) : TracedSubPane(parent, "tabs", MakeRect(0, 0, 200, 200)), page(page) {}
  bool IsTabPanel() override { return true; }
  int32_t PanelCurrentPage() override { return page; }
  int32_t page;
};

TEST_F(PaneState, ShowingAChildOfAHiddenParentLeavesItHidden) {
  auto* parent = new TracedSubPane(nullptr, "parent", MakeRect(0, 0, 100, 100));
  auto* child = new TracedSubPane(parent, "child", MakeRect(0, 0, 10, 10));
  auto* grandchild = new TracedSubPane(child, "grandchild", MakeRect(0, 0, 5, 5));
  parent->Show(false);
  EXPECT_FALSE(child->IsVisible());
  // This reads the field and not IsVisible, to show that hiding the parent was passed down to the
  // grandchild itself.
  EXPECT_FALSE(grandchild->mVisible);
  // Under a hidden parent this call leaves the child's field false. Showing the parent afterwards
  // brings back the child and the grandchild together.
  child->Show(true);
  EXPECT_FALSE(child->mVisible);
  parent->Show(true);
  EXPECT_TRUE(grandchild->IsVisible());
  parent->Release();
}

TEST_F(PaneState, HidingAParentMovesTheFocusAwayFromInsideIt) {
  Window* window = NewTestWindow();
  auto* group = new TracedSubPane(window, "group", MakeRect(0, 0, 100, 100));
  auto* field = new FocusablePane(group, "field", MakeRect(0, 0, 50, 20));
  SetFocusPane(field);
  // Without a focus to begin with, the check for none after hiding would prove nothing.
  ASSERT_EQ(GetFocusPane(), field);
  group->Show(false);
  EXPECT_EQ(GetFocusPane(), nullptr);
}

TEST_F(PaneState, EnablingAChildUnderADisabledParentIsRefused) {
  auto* parent = new TracedSubPane(nullptr, "parent", MakeRect(0, 0, 100, 100));
  auto* child = new TracedSubPane(parent, "child", MakeRect(0, 0, 10, 10));
  parent->SetEnabled(false, false);
  EXPECT_FALSE(child->mEnabled);
  // The parent's state wins: the request changes nothing, and the child is enabled again only when
  // its parent is.
  child->SetEnabled(true, false);
  EXPECT_FALSE(child->mEnabled);
  parent->SetEnabled(true, false);
  EXPECT_TRUE(child->mEnabled);
  parent->Release();
}

TEST_F(PaneState, APaneOffTheShownPageOnlyRecordsShowUntilItsPageIsShown) {
  auto* tabs = new TabPanelPane(nullptr, 1);
  auto* pane = new TracedSubPane(tabs, "on page 2", MakeRect(0, 0, 10, 10), 2);
  // The panel shows page 1 and this pane is on page 2, so it is marked as not shown.
  pane->SetPanelIndex(2);
  EXPECT_FALSE(pane->mPanelShown);
  // Both calls change mVisible alone. IsVisible also needs the pane's page to be the shown one, so
  // it stays false until SetPanelShown.
  pane->Show(false);
  pane->Show(true);
  EXPECT_TRUE(pane->mVisible);
  EXPECT_FALSE(pane->IsVisible());
  // Changing the field tells no pane about it, so the next line passes the news on by hand.
  tabs->page = 2;
  pane->SetPanelShown(true);
  EXPECT_TRUE(pane->IsVisible());
  tabs->Release();
}

TEST_F(PaneState, BroadcastStateReachesEveryDescendant) {
  auto* root = new TracedSubPane(nullptr, "root", MakeRect(0, 0, 100, 100));
  auto* child = new TracedSubPane(root, "child", MakeRect(0, 0, 10, 10));
  auto* grandchild = new TracedSubPane(child, "grandchild", MakeRect(0, 0, 5, 5));
  root->BroadcastState(kPaneStateDisable);
  EXPECT_FALSE(grandchild->mEnabled);
  root->BroadcastState(kPaneStateHide);
  EXPECT_FALSE(grandchild->IsVisible());
  root->BroadcastState(kPaneStateShow);
  root->BroadcastState(kPaneStateEnable);
  EXPECT_TRUE(grandchild->IsVisible());
  EXPECT_TRUE(grandchild->mEnabled);
  root->Release();
}

TEST_F(PaneState, MovingAPaneMovesItsChildren) {
  auto* root = new TracedSubPane(nullptr, "root", MakeRect(0, 0, 100, 100));
  auto* child = new TracedSubPane(root, "child", MakeRect(10, 10, 20, 20));
  // A child's bounds are in the same coordinates as its parent's, not relative to it. The parent
  // moves by 5 both ways, so the child's 10 to 20 must become 15 to 25.
  root->SetBounds(MakeRect(5, 5, 105, 105), false);
  const Rect expected = MakeRect(15, 15, 25, 25);
  EXPECT_TRUE(EqualRect(&child->mBounds, &expected));
  root->Release();
}

TEST_F(PaneState, ChildrenLockedToAnEdgeFollowTheParentsSize) {
  struct Case {
    bool lockLeft, lockRight;
    Rect expected;
  };
  // The root grows from 100 to 150 wide. A child locked on the left stays at 10 to 20; locked on
  // both sides it stretches to 10 to 70, its right edge moving by 50; locked on the right only it
  // keeps its width and moves to 60 to 70.
  for (const Case& c : {Case{true, false, MakeRect(10, 10, 20, 20)}, Case{true, true, MakeRect(10, 10, 70, 20)},
                        Case{false, true, MakeRect(60, 10, 70, 20)}}) {
    auto* root = new TracedSubPane(nullptr, "root", MakeRect(0, 0, 100, 100));
    auto* child = new TracedSubPane(root, "child", MakeRect(10, 10, 20, 20));
    ControlObject control = {};
    control.lockLeft = c.lockLeft;
    control.lockRight = c.lockRight;
    control.lockTop = true;
    // The control keeps bounds of its own, which have to match the child's before the resize.
    control.left = control.top = 10;
    control.right = control.bottom = 20;
    child->mRunControl = &control.header;
    root->MoveTo(MakeRect(0, 0, 150, 100), true);
    EXPECT_TRUE(EqualRect(&child->mBounds, &c.expected)) << c.lockLeft << c.lockRight << " " << child->mBounds.left
                                                          << "," << child->mBounds.right;
    // The new size must reach the control's own record too, not just the pane.
    EXPECT_EQ(control.right, c.expected.right);
    // The control lives on the stack for one pass of the loop, so the pane lets go of it before it
    // is released.
    child->mRunControl = nullptr;
    root->Release();
  }
}

}  // namespace
}  // namespace kq::test
