// The row layer on a real list pane: unmerged selection ranges and their
// notifications, rows inserted and removed under a selection, the keys, and
// scroll bars shown only while there is something to scroll.
#include <gtest/gtest.h>

#include <climits>

#include "ListTestSupport.h"

namespace kq::test {
namespace {

constexpr uint32_t kHome = 1, kEnd = 4, kPageUp = 11, kPageDown = 12, kLeft = 28, kUp = 30, kDown = 31;

class ListRowsTest : public ListPaneTest {
 protected:
  // Take empties the notifications recorded so far, so a test sees just the ones it causes itself.
  TestList* ListOfRows(int32_t rows, bool multiple = true) {
    TestList* list = NewList(MakeRect(10, 10, 312, 210), multiple);
    list->NuListboxInsertRows(0, rows);
    list->Take();
    return list;
  }
  static void Select(TestList* list, std::initializer_list<int32_t> rows) {
    for (int32_t row : rows) list->NuListboxSetRowSelected(row, true);
  }
};

using Rows = std::vector<int32_t>;
using Strings = std::vector<std::string>;

TEST_F(ListRowsTest, TouchingRangesStayApartAndStillSelectTheirRows) {
  TestList* list = ListOfRows(10);
  // Ranges are shown as first row and length. Rows 1 and 2 build 1+2, rows 4 and 5 build 4+2, and
  // row 3 then extends the second downwards to 3+3 without joining it to the first. Since 3+3 is
  // listed first, finding the first, last or next selected row has to look at every range, not
  // rely on their order.
  Select(list, {1, 2, 4, 5, 3});
  EXPECT_EQ(list->Ranges(), (Strings{"3+3", "1+2"}));
  EXPECT_EQ(list->Selected(), (Rows{1, 2, 3, 4, 5}));
  EXPECT_EQ(list->NuListboxSelectedCount(), 5);
  EXPECT_EQ(list->NuListboxFirstSelectedRow(), 1);
  EXPECT_EQ(list->NuListboxLastSelectedRow(), 5);
  int32_t row = 3;
  // The search starts after the row passed in, so 3 gives 4, and 5, the last selected row, gives
  // false.
  ASSERT_TRUE(list->NuListboxNextSelectedRow(&row));
  EXPECT_EQ(row, 4);
  row = 5;
  EXPECT_FALSE(list->NuListboxNextSelectedRow(&row));
  Strings pairs;
  // Each of the five single selections is announced by its own pair, "changing" before "changed".
  for (int i = 0; i < 5; ++i) pairs.insert(pairs.end(), {"changing", "changed"});
  EXPECT_EQ(list->Take(), pairs);
}

TEST_F(ListRowsTest, DeselectingTheMiddleOfARangeSplitsItAndRowsOutsideChangeNothing) {
  TestList* list = ListOfRows(10);
  Select(list, {2, 3, 4});
  list->Take();
  // Taking row 3 out of 2+3 leaves one row on each side of it.
  list->NuListboxSetRowSelected(3, false);
  EXPECT_EQ(list->Ranges(), (Strings{"2+1", "4+1"}));
  EXPECT_EQ(list->Take(), (Strings{"changing", "changed"}));
  // With ten rows, 10 is the first index past the end. None of these calls, nor the two below that
  // ask for the state a row already has, may send a notification.
  for (int32_t row : {-1, 10, INT_MAX, INT_MIN}) list->NuListboxSetRowSelected(row, true);
  list->NuListboxSetRowSelected(2, true);  // already so
  list->NuListboxSetRowSelected(7, false);
  EXPECT_TRUE(list->Take().empty());
  // Deselecting the only row of a range removes the range instead of leaving one of length 0.
  list->NuListboxSetRowSelected(2, false);
  list->NuListboxSetRowSelected(4, false);
  EXPECT_TRUE(list->Ranges().empty());
}

TEST_F(ListRowsTest, InsertedAndRemovedRowsMoveAndSplitTheRanges) {
  // Rows that merely move are not announced. Inserting 2 rows at 3 splits 1 to 5: rows 1 and 2
  // stay, 3 to 5 become 5 to 7. Inserting at the first row of a range moves all of it. Removing
  // rows 3 and 4 from 1 to 6 closes the gap, so 5 and 6 become 3 and 4, and because selected rows
  // were lost there is one pair of notifications.
  struct Case {
    Rows selected;
    bool insert;
    int32_t index, count;
    Rows after;
    Strings told;
  } const cases[] = {
      {{1, 2, 3, 4, 5}, true, 3, 2, {1, 2, 5, 6, 7}, {}},
      {{1, 2, 3, 4, 5}, true, 1, 1, {2, 3, 4, 5, 6}, {}},
      {{1, 2, 3, 4, 5, 6}, false, 3, 2, {1, 2, 3, 4}, {"changing", "changed"}},
      {{4, 5}, false, 0, 2, {2, 3}, {}},
      {{4, 5}, false, 4, 2, {}, {"changing", "changed"}},
      {{1, 2}, false, 5, 0, {1, 2}, {}},
  };
  for (const Case& c : cases) {
    TestList* list = ListOfRows(12);
    for (int32_t row : c.selected) list->NuListboxSetRowSelected(row, true);
    list->Take();
    if (c.insert) {
      list->NuListboxInsertRows(c.index, c.count);
    } else {
      list->NuListboxRemoveRows(c.index, c.count);
    }
    EXPECT_EQ(list->Selected(), c.after) << c.insert << " " << c.index;
    EXPECT_EQ(list->Take(), c.told) << c.insert << " " << c.index;
    EXPECT_EQ(list->NuListboxRowCount(), 12 + (c.insert ? c.count : -c.count));
    list->Close();
  }
}

TEST_F(ListRowsTest, ListIndexSelectAllAndRangesNotifyOncePerChange) {
  TestList* list = ListOfRows(6);
  list->NuListboxSetListIndex(4, false);
  EXPECT_EQ(list->Selected(), (Rows{4}));
  // An index past the end clears the selection, which counts as a change and is announced.
  list->NuListboxSetListIndex(99, false);
  EXPECT_TRUE(list->Selected().empty());
  EXPECT_EQ(list->Take(), (Strings{"changing", "changed", "changing", "changed"}));
  list->NuListboxSelectAll();
  EXPECT_EQ(list->Ranges(), (Strings{"0+6"}));
  // Every row is selected already, so this second call adds nothing to the log.
  list->NuListboxSelectAll();
  EXPECT_EQ(list->Take(), (Strings{"changing", "changed"}));
  // Clearing this way is silent, unlike clearing through the list index above.
  list->NuListboxClearSelection();
  EXPECT_TRUE(list->Take().empty());
  // The two ends may come in either order.
  list->NuListboxSelectRange(4, 2);
  EXPECT_EQ(list->Selected(), (Rows{2, 3, 4}));
  // The end at -3 is not pulled in to row 0: rows 0 and 1 stay unselected, and only row 5 joins
  // what was selected before.
  list->NuListboxSelectRange(-3, 5);
  EXPECT_EQ(list->Selected(), (Rows{2, 3, 4, 5}));
}

TEST_F(ListRowsTest, SelectAllInASingleSelectionListDoesNothing) {
  TestList* list = ListOfRows(6, false);
  list->NuListboxSelectAll();
  EXPECT_TRUE(list->Selected().empty());
  EXPECT_TRUE(list->Take().empty());
}

TEST_F(ListRowsTest, TheArrowKeysMoveOrExtendTheSelection) {
  // A plain arrow reduces several selected rows to the one at the end it points to, so 3 to 6
  // become 3 or 6; from a single row it moves one step and stops at the list's ends. Shift keeps
  // the selection and adds the next row. With nothing selected either arrow picks row 0. The left
  // key changes nothing.
  struct Case {
    Rows selected;
    uint32_t key;
    uint16_t modifiers;
    Rows after;
  } const cases[] = {
      {{3, 4, 5, 6}, kUp, 0, {3}},
      {{3, 4, 5, 6}, kDown, 0, {6}},
      {{3}, kUp, 0, {2}},
      {{0}, kUp, 0, {0}},
      {{0}, kUp, kModifierShift, {0}},
      {{2, 3}, kUp, kModifierShift, {1, 2, 3}},
      {{9}, kDown, 0, {9}},
      {{8}, kDown, kModifierShift, {8, 9}},
      {{}, kDown, 0, {0}},
      {{}, kUp, 0, {0}},
      {{4}, kLeft, 0, {4}},
      {{4}, kHome, 0, {0}},
      {{4}, kEnd, 0, {9}},
  };
  for (const Case& c : cases) {
    TestList* list = ListOfRows(10);
    for (int32_t row : c.selected) list->NuListboxSetRowSelected(row, true);
    // The key counts as handled even when the selection stays as it was, such as the up arrow in
    // row 0.
    EXPECT_TRUE(list->KeyDown(c.key, 0, c.modifiers)) << c.key;
    EXPECT_EQ(list->Selected(), c.after) << c.key << " " << c.modifiers;
    list->Close();
  }
  TestList* list = ListOfRows(10);
  // Letters and arrows with the command modifier are left for others to handle.
  EXPECT_FALSE(list->KeyDown('a', 0, 0));
  EXPECT_FALSE(list->KeyDown(kDown, 0, kModifierCommand));
}

TEST_F(ListRowsTest, PageKeysMoveByTheVisibleRowsAndScroll) {
  TestList* list = ListOfRows(100);
  const int32_t visible = list->VisibleRowCount();
  ASSERT_GT(visible, 2);
  list->KeyDown(kHome, 0, 0);
  // A page is one row less than the visible rows. With 10 visible, the first press goes from row 0
  // to 9, which is still on screen, so nothing scrolls; the second goes to 18 and has to scroll.
  list->KeyDown(kPageDown, 0, 0);
  EXPECT_EQ(list->Selected(), (Rows{visible - 1}));
  EXPECT_EQ(list->NuListboxScrollPosition(), 0);
  list->KeyDown(kPageDown, 0, 0);
  EXPECT_EQ(list->Selected(), (Rows{2 * visible - 2}));
  EXPECT_GT(list->NuListboxScrollPosition(), 0);
  list->KeyDown(kEnd, 0, 0);
  EXPECT_EQ(list->Selected(), (Rows{99}));
  EXPECT_EQ(list->NuListboxScrollPosition(), 100 - visible);
  // From row 99 a page back is 99 - (visible - 1) = 100 - visible, the row now at the top.
  list->KeyDown(kPageUp, 0, 0);
  EXPECT_EQ(list->Selected(), (Rows{100 - visible}));
}

TEST_F(ListRowsTest, AVerticalBarShowsOnlyWhileRowsOverflowAndNarrowsTheRows) {
  TestList* list = NewList();
  list->ShowVerticalScrollBar();
  ASSERT_NE(list->VerticalBar(), nullptr);
  const int32_t visible = list->VisibleRowCount();
  // Exactly as many rows as fit: the bar exists but stays hidden.
  list->NuListboxInsertRows(0, visible);
  EXPECT_FALSE(list->VerticalBar()->mVisible);
  Rect content{};
  list->GetContentRect(&content);
  EXPECT_EQ(content.right - content.left, 299);
  EXPECT_EQ(list->ListColumnWidth(0), 301);
  // One row too many shows the bar, which takes its 18 pixels from both the content and the
  // column. Its maximum is the number of rows that do not fit, here 1.
  list->NuListboxInsertRows(0, 1);
  EXPECT_TRUE(list->VerticalBar()->mVisible);
  list->GetContentRect(&content);
  EXPECT_EQ(content.right - content.left, 299 - 18);
  EXPECT_EQ(list->ListColumnWidth(0), 301 - 18);
  EXPECT_EQ(list->VerticalBar()->ScrollerGetMaximum(), 1);
  EXPECT_EQ(list->VerticalBar()->ScrollerGetPageStep(), visible - 1);
  // The bar must not take the keyboard focus, so the keys keep going to the list.
  EXPECT_FALSE(GTK_WIDGET_CAN_FOCUS(list->VerticalBar()->mWidget));
  list->NuListboxRemoveRows(0, 1);
  EXPECT_FALSE(list->VerticalBar()->mVisible);
}

TEST_F(ListRowsTest, RemovingRowsAtTheBottomKeepsTheTopRowUntilTheUserScrollsUp) {
  TestList* list = NewList();
  list->ShowVerticalScrollBar();
  list->NuListboxInsertRows(0, 50);
  const int32_t bottom = 50 - list->VisibleRowCount();
  list->NuListboxSetScrollPosition(bottom);
  EXPECT_EQ(list->NuListboxScrollPosition(), bottom);
  // Scrolled to the bottom, the list stays at 50 - visible although 45 rows would only need 45 -
  // visible. The bar's maximum is held at the current position too, so that the position remains
  // within the bar's range.
  list->NuListboxRemoveRows(0, 5);
  EXPECT_EQ(list->VerticalBar()->ScrollerGetMaximum(), bottom);
  EXPECT_EQ(list->NuListboxScrollPosition(), bottom);
  EXPECT_TRUE(list->VerticalBar()->mVisible);
}

TEST_F(ListRowsTest, AHorizontalBarShowsWhenTheColumnsOverflow) {
  TestList* list = NewList();
  SetWidths(list, {"200", "200"});
  list->ShowHorizontalScrollBar();
  ASSERT_NE(list->HorizontalBar(), nullptr);
  EXPECT_TRUE(list->HorizontalBar()->mVisible);
  // The columns are 400 wide together and 302 - 3 + 2 = 301 of that can be shown, which leaves 99
  // to scroll.
  EXPECT_EQ(list->HorizontalBar()->ScrollerGetMaximum(), 400 - (302 - 3 + 2));
  // Now 200 fits into 301, so the bar hides and its maximum returns to 0.
  SetWidths(list, {"100", "100"});
  list->UpdateHorizontalScrollBar();
  EXPECT_FALSE(list->HorizontalBar()->mVisible);
  EXPECT_EQ(list->HorizontalBar()->ScrollerGetMaximum(), 0);
}

TEST_F(ListRowsTest, TheWheelScrollsWithinTheRows) {
  TestList* list = ListOfRows(30);
  const int32_t visible = list->VisibleRowCount();
  EXPECT_TRUE(list->MouseWheel(0, 0, 0, 3));
  EXPECT_EQ(list->NuListboxScrollPosition(), 3);
  // The top row is 3 here, and adding INT_MAX to it would overflow an int32_t. The result has to
  // be the last position, just as INT_MIN has to give 0.
  list->MouseWheel(0, 0, 0, INT_MAX);
  EXPECT_EQ(list->NuListboxScrollPosition(), 30 - visible);
  list->MouseWheel(0, 0, 0, INT_MIN);
  EXPECT_EQ(list->NuListboxScrollPosition(), 0);
  list->NuListboxSetScrollPosition(-5);
  EXPECT_EQ(list->NuListboxScrollPosition(), 0);
  // With no rows there is no last row to go to, so the keys must neither select nor scroll.
  TestList* empty = ListOfRows(0);
  empty->KeyDown(kPageDown, 0, 0);
  empty->KeyDown(kEnd, 0, 0);
  EXPECT_EQ(empty->NuListboxScrollPosition(), 0);
  EXPECT_TRUE(empty->Selected().empty());
}

TEST_F(ListRowsTest, HitTestsAndRowRectanglesFollowTheTopRow) {
  TestList* list = ListOfRows(30);
  window->Show(true);
  const int32_t h = list->RowHeight(-1);
  int32_t row = -1, x = 0, y = 0;
  // The rows start at 11, one pixel inside the list's edge at 10. Two row heights and one pixel
  // further down is the second pixel line of row 2, and x and y come back measured from that row's
  // corner, as 39 and 1.
  ASSERT_TRUE(list->NuListboxHitTest(50, 11 + 2 * h + 1, &row, &x, &y));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(x, 50 - 11);
  EXPECT_EQ(y, 1);
  // The point at x = 5 is left of the list.
  EXPECT_FALSE(list->NuListboxHitTest(5, 11 + 1, &row, &x, &y));
  // The same place near the top now belongs to row 5, because hits are counted from the top row on
  // screen.
  list->NuListboxSetScrollPosition(5);
  ASSERT_TRUE(list->NuListboxHitTest(50, 12, &row, &x, &y));
  EXPECT_EQ(row, 5);
}

}  // namespace
}  // namespace kq::test
