// The application's list pane among its window's panes: on a page of a page
// panel, as a combo box's drop-down, taken out of the window, and taking the
// keyboard focus from a GTK widget.
#include <memory>

#include "RuntimeListTestSupport.h"
#include "listbox/CommonListboxHeader.h"
#include "controls/Panels.h"
#include "ui/PaneSlots.h"

namespace kq::test {
namespace {

class RuntimeListboxWindowTest : public RuntimeListUserTest {
 protected:
  // Calls ListPaneTest's set-up directly, past the immediate base, and empties the event log
  // itself.
  void SetUp() override {
    ListPaneTest::SetUp();
    ListEvents().clear();
  }

  // A list of two columns with a header and a vertical bar.
  RuntimeListbox* MakeListWithParts(int32_t rows) {
    MakeList(rows);
    // The header is switched on and the columns counted before the rebuild, which then makes a
    // button for each of the two columns.
    list->mHeaderPresent = 1;
    list->SetColumnCount(2);
    list->ListRebuildHeader();
    list->ShowVerticalScrollBar();
    return list;
  }

  // The list's header buttons and scroll bars.
  std::vector<SubPane*> OwnParts() {
    // The chain and the bars are read anew at each call; entries without a button and absent bars
    // are left out, so the result holds no null. The pointers are borrowed from the list and
    // dangle once it is closed.
    std::vector<SubPane*> parts;
    for (CommonListboxHeader* entry = list->ListHeaderChain(); entry; entry = entry->mNext) {
      if (entry->mButton) parts.push_back(entry->mButton);
    }
    if (list->VerticalBar()) parts.push_back(list->VerticalBar());
    if (list->HorizontalBar()) parts.push_back(list->HorizontalBar());
    return parts;
  }

  // GTK's flag tells only of the widget itself, not of its parents: a part counts as hidden only
  // when it was hidden itself, not just covered by a hidden list.
  static bool WidgetShown(SubPane* pane) { return GTK_WIDGET_VISIBLE(pane->mWidget); }
};

TEST_F(RuntimeListboxWindowTest, OffItsPageTheListAndItsPartsHideAndComeBackWithThePage) {
  auto* pages = new PagePanel(nullptr, window, -1, MakeRect(0, 0, 400, 300));
  MakeListWithParts(40);
  list->SetParent(pages);
  ASSERT_GE(OwnParts().size(), 3u) << "two header buttons and the bar";
  // Panel indexes start one higher than page numbers: index 2 is the page that SetPage(1) shows.
  // Until then the list is off the page in view.
  list->SetPanelIndex(2);
  EXPECT_FALSE(list->IsVisible());
  EXPECT_FALSE(WidgetShown(list));
  for (SubPane* part : OwnParts()) EXPECT_FALSE(WidgetShown(part));
  pages->SetPage(1);
  EXPECT_TRUE(list->IsVisible());
  EXPECT_TRUE(WidgetShown(list));
  for (SubPane* part : OwnParts()) EXPECT_TRUE(WidgetShown(part));
  pages->SetPage(0);
  EXPECT_FALSE(WidgetShown(list));
  for (SubPane* part : OwnParts()) EXPECT_FALSE(WidgetShown(part));
}

// A page that comes back must give each part its own earlier state. Showing all the parts alike
// would bring up a bar that has nothing to scroll.
TEST_F(RuntimeListboxWindowTest, AnAutoHiddenBarStaysHiddenWhenItsPageShows) {
  auto* pages = new PagePanel(nullptr, window, -1, MakeRect(0, 0, 400, 300));
  MakeListWithParts(2);
  list->SetAutoHideScrollBars(true);
  // Two rows fit, so this update hides the bar; it has to happen before the page change whose
  // effect is tested.
  list->UpdateScrollBars();
  list->SetParent(pages);
  Scroller* bar = list->VerticalBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_FALSE(bar->mVisible) << "two rows leave nothing to scroll";
  list->SetPanelIndex(2);
  pages->SetPage(1);
  EXPECT_TRUE(WidgetShown(list));
  EXPECT_FALSE(WidgetShown(bar));
  EXPECT_FALSE(bar->IsVisible());
}

TEST_F(RuntimeListboxWindowTest, DetachedTheListKeepsItsPartsAndItsPlaceInTheWindow) {
  // The panes made before and after the list stand on either side of it in the window's order, so
  // a list moved to the front or the end would be noticed.
  auto* before = new TracedSubPane(window, "before", MakeRect(0, 0, 5, 5));
  MakeListWithParts(40);
  auto* after = new TracedSubPane(window, "after", MakeRect(0, 0, 5, 5));
  auto* inside = new TracedSubPane(list, "inside", MakeRect(20, 20, 30, 30));
  const std::vector<SubPane*> parts = OwnParts();
  ASSERT_GE(parts.size(), 3u);
  // A reference and not a copy: place() looks at the window's order as it is at each call, also
  // after Detach.
  SimpleVector<SubPane*>& order = window->mTopLevelPanes;
  auto place = [&order](SubPane* pane) {
    for (uint32_t i = 0; i < order.Count(); ++i) {
      if (order[i] == pane) return static_cast<int32_t>(i);
    }
    return -1;
  };
  const int32_t listPlace = place(list);
  // place() answers -1 for a pane that is not there, so these two checks also prove that the list
  // and the later pane were found.
  ASSERT_GT(listPlace, place(before));
  ASSERT_LT(listPlace, place(after));

  list->Detach();

  EXPECT_EQ(place(list), listPlace);
  for (SubPane* part : parts) {
    EXPECT_TRUE(list->HasChild(part, false));
    EXPECT_FALSE(window->HasChild(part, false));
  }
  EXPECT_FALSE(list->HasChild(inside, false)) << "a pane that is no part of the list goes to its parent";
  EXPECT_TRUE(window->HasChild(inside, false));
}

// As a control's removal takes its pane out: detached, hidden, closed.
TEST_F(RuntimeListboxWindowTest, ARemovedListTakesItsPartsAlongAndLeavesNothingBehind) {
  // Counted before the list exists, so that the last check finds anything the list leaves in the
  // window.
  const uint32_t childrenBefore = window->ChildCount();
  MakeListWithParts(40);
  const std::vector<SubPane*> parts = OwnParts();
  // A watcher is set on each part while it still lives. After Close the pointers in parts must not
  // be used, and only the watchers can tell what became of them.
  std::vector<std::unique_ptr<PaneGone>> gone;
  for (SubPane* part : parts) gone.push_back(std::make_unique<PaneGone>(part));
  list->Detach();
  list->Show(false);
  for (SubPane* part : parts) EXPECT_FALSE(WidgetShown(part));
  list->Close();
  list = nullptr;
  for (const auto& part : gone) EXPECT_TRUE((*part)());
  EXPECT_EQ(window->ChildCount(), childrenBefore);
}

// Retain keeps the object alive past Close, as when something still holds the list while late
// input arrives. Each call below would otherwise reach a handler and be logged.
TEST_F(RuntimeListboxWindowTest, AClosedListStillHeldRunsNoHandler) {
  OpenList(5);
  list->Retain();
  list->Close();
  // MouseDown takes points relative to the pane, while Cell and RowY count from the window, so the
  // list's corner is subtracted.
  list->MouseDown(Cell(1, 0).left + 5 - list->mBounds.left, RowY(1) - list->mBounds.top, 0);
  list->MouseUp(0, 0);
  list->KeyDown('a', 0, 0);
  list->HeadingPressed(0);
  EXPECT_TRUE(Events().empty());
  list->Release();
  list = nullptr;
}

// A combo box's focus target, answering nil when it has none of its own.
class ComboStandIn : public TracedSubPane {
 public:
  explicit ComboStandIn(SubPane* parent) : TracedSubPane(parent, "combo", MakeRect(0, 0, 50, 20)) {}
  Pane* GetSelfPane() override { return answersNil ? nullptr : this; }
  bool answersNil = false;
};

// GetSelfPane asks the combo box first and falls back to the list when there is none or it answers
// nil. SetFocusPane follows that answer, so focus asked for the list lands on the combo box.
TEST_F(RuntimeListboxWindowTest, AComboBoxsDropDownListSendsTheFocusToTheComboBox) {
  MakeList(3);
  EXPECT_EQ(list->GetSelfPane(), list);
  auto* combo = new ComboStandIn(window);
  list->SetComboBox(combo);
  EXPECT_EQ(list->GetSelfPane(), combo);
  SetFocusPane(list);
  EXPECT_EQ(GetFocusPane(), combo);
  RuntimeClearFocus();
  combo->answersNil = true;
  EXPECT_EQ(list->GetSelfPane(), list);
  list->SetComboBox(nullptr);
  EXPECT_EQ(list->GetSelfPane(), list);
}

TEST_F(RuntimeListboxWindowTest, GettingTheFocusTakesItFromTheWindowsGtkWidget) {
  MakeList(3);
  // The container takes over the new widget's floating reference, so the test does not free it.
  GtkWidget* entry = gtk_entry_new();
  gtk_fixed_put(window->GetContentFixed(), entry, 0, 0);
  gtk_widget_show(entry);
  gtk_widget_grab_focus(entry);
  // The entry must really hold GTK's focus first, or the null below would prove nothing.
  ASSERT_EQ(gtk_window_get_focus(window->GetGtkWindow()), entry);
  list->GotFocus();
  EXPECT_EQ(gtk_window_get_focus(window->GetGtkWindow()), nullptr);
  list->LostFocus();
}

}  // namespace
}  // namespace kq::test
