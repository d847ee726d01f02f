// The list layers played by the user with xdotool: clicks, Shift- and
// Control-clicks, press-drags across rows, double clicks, heading clicks,
// divider drags and the wheel; drawing read back from the X server.
#include <gtest/gtest.h>

#include "listbox/CommonListboxHeader.h"
#include "ListTestSupport.h"
#include "ui/MouseCursor.h"

namespace kq::test {
namespace {

using Rows = std::vector<int32_t>;
using Strings = std::vector<std::string>;

class ListPaneUserTest : public ListUserTest {
 protected:
  TestList* OpenList(int32_t rows, bool multiple = true) {
    list = NewList(MakeRect(10, 10, 312, 210), multiple);
    list->NuListboxInsertRows(0, rows);
    Open();
    // Throws away what inserting and first drawing the rows reported, so a test sees only what the
    // user caused.
    list->Take();
    return list;
  }
  // A point in the middle of a row that shows.
  int32_t RowY(int32_t row) {
    Rect content{};
    list->GetContentRect(&content);
    const int32_t h = list->RowHeight(-1);
    // Holds only while the rows share the default height. With a height of 20 and the list
    // scrolled to row 3, row 5 is at 2 * 20 + 10 = 50 below the content's top.
    return content.top + (row - list->NuListboxScrollPosition()) * h + h / 2;
  }
  // What the user's press told, without the rows the provider was offered.
  Strings Told() {
    Strings told;
    for (const std::string& entry : list->Take()) {
      // Only entries that begin with "row " are left out. Take empties the record, so each call
      // tells just what is new since the last one.
      if (entry.rfind("row ", 0) != 0) told.push_back(entry);
    }
    return told;
  }

  TestList* list = nullptr;
};

TEST_F(ListPaneUserTest, AClickSelectsTheRowAndIsDrawnInTheSelectionColour) {
  OpenList(8);
  Click(100, RowY(2));
  EXPECT_EQ(list->Selected(), (Rows{2}));
  EXPECT_EQ(Told(), (Strings{"changing", "changed"}));
  EXPECT_EQ(Pixel(100, RowY(2)), kSelectedRowColour);
  EXPECT_EQ(Pixel(100, RowY(3)), kRowColour);
  Click(100, RowY(5));
  EXPECT_EQ(list->Selected(), (Rows{5}));
  // The earlier row must be redrawn as well, not merely leave the selection.
  EXPECT_EQ(Pixel(100, RowY(2)), kRowColour);
}

TEST_F(ListPaneUserTest, APressDraggedAcrossRowsGivesOnePairOfNotifications) {
  OpenList(10);
  Drag({{100, RowY(1)}, {100, RowY(2)}, {100, RowY(3)}, {100, RowY(4)}});
  EXPECT_EQ(list->Selected(), (Rows{1, 2, 3, 4}));
  // One pair for the whole press, however many rows it crosses. The second drag starts afresh at
  // row 4 and goes upwards, so row 1 drops out.
  EXPECT_EQ(Told(), (Strings{"changing", "changed"}));
  Drag({{100, RowY(4)}, {100, RowY(2)}});
  EXPECT_EQ(list->Selected(), (Rows{2, 3, 4}));
}

TEST_F(ListPaneUserTest, ShiftClicksGrowFromTheAnchorAndControlClicksToggle) {
  OpenList(10);
  Click(100, RowY(2));
  Click(100, RowY(5), "shift");
  EXPECT_EQ(list->Selected(), (Rows{2, 3, 4, 5}));
  Click(100, RowY(3), "ctrl");
  EXPECT_EQ(list->Selected(), (Rows{2, 4, 5}));
  Click(100, RowY(8), "ctrl");
  EXPECT_EQ(list->Selected(), (Rows{2, 4, 5, 8}));
  // Called only to empty the record before the next click is checked.
  Told();
  Click(100, RowY(7), "ctrl+shift");
  // The range runs from the last control-clicked row, 8, to 7 and joins what was selected. From
  // the older anchor at 2 it would have brought back rows 3 and 6.
  EXPECT_EQ(list->Selected(), (Rows{2, 4, 5, 7, 8}));
  EXPECT_EQ(Told(), (Strings{"changing", "changed"}));
}

TEST_F(ListPaneUserTest, AControlClickKeepsTheOnlyRowWhenASelectionIsRequired) {
  struct Case {
    bool required;
    Rows after;
  } const cases[] = {{false, {}}, {true, {3}}};
  for (const Case& c : cases) {
    OpenList(6);
    list->mRequiresSelection = c.required;
    Click(100, RowY(3));
    Click(100, RowY(3), "ctrl");
    EXPECT_EQ(list->Selected(), c.after) << c.required;
    // A click on empty space must not clear a required selection either. In the other case there
    // is nothing left to clear.
    Click(100, RowY(5) + 100);  // below the rows
    EXPECT_EQ(list->Selected(), c.after) << c.required;
    list->Close();
    SetUp();
  }
}

TEST_F(ListPaneUserTest, ASecondQuickClickOnTheRowIsADoubleClick) {
  OpenList(6);
  MoveTo(100, RowY(1));
  // One command sends both clicks 60 ms apart, so the time between them does not hang on starting
  // a second process. The selection changes once, and the second click adds only "double".
  XDoTool("click --repeat 2 --delay 60 1");
  EXPECT_EQ(list->Selected(), (Rows{1}));
  EXPECT_EQ(Told(), (Strings{"changing", "changed", "double"}));
}

TEST_F(ListPaneUserTest, ClickingAHeadingPressesItAndAgainFlipsItsArrow) {
  list = NewList();
  SetWidths(list, {"120", "100"});
  list->ListRecalculateColumnWidths();
  list->ListRebuildHeader();
  Open();
  Rect header{};
  list->GetHeaderRect(&header);
  const int32_t y = (header.top + header.bottom) / 2;
  Click(180, y);
  EXPECT_EQ(list->Take(), (Strings{"outside", "heading 1"}));
  EXPECT_EQ(list->ListColumnSortDirection(1), kListSortAscending);
  // The arrow of the pressed heading, in black: its wide end low while ascending.
  const Rect& button = list->ListHeaderChain()->mNext->mNext->mButton->mBounds;
  const int32_t apexX = button.right - 10, middle = button.top + (button.bottom - button.top - 5) / 2;
  EXPECT_EQ(Pixel(apexX - 2, middle + 4), 0x000000u);
  EXPECT_NE(Pixel(apexX - 2, middle + 1), 0x000000u);
  Click(180, y);
  EXPECT_EQ(list->ListColumnSortDirection(1), kListSortDescending);
  EXPECT_NE(Pixel(apexX - 2, middle + 4), 0x000000u);
  EXPECT_EQ(Pixel(apexX - 2, middle + 1), 0x000000u);
  Click(280, y);  // the right filler
  // The first two entries belong to the second heading click, whose record had not been taken yet.
  // The filler adds only "outside" and presses no heading.
  EXPECT_EQ(list->Take(), (Strings{"outside", "heading 1", "outside"}));
}

TEST_F(ListPaneUserTest, ADividerDraggedPastItsMinimumStopsThereWithTheRightSideCursor) {
  list = NewList();
  SetWidths(list, {"120", "100"});
  OwnedString minimum(MakeString("60"));
  list->ListSetColumnMinWidthExpression(0, minimum.s);
  list->SetColumnsResizable(true);
  list->ListRebuildHeader();
  Open();
  Rect header{};
  list->GetHeaderRect(&header);
  const int32_t y = (header.top + header.bottom) / 2;
  const int32_t divider = list->ListColumnRight(0);
  MoveTo(divider, y);
  XDoTool("mousedown 1");
  MoveTo(divider - 40, y);
  EXPECT_EQ(list->ListColumnWidth(0), 80);
  // From 120, a move of 40 gives 80, while 100 would give 20 and is held at the minimum of 60.
  MoveTo(divider - 100, y);
  EXPECT_EQ(list->ListColumnWidth(0), 60);
  // Read while the button is still down, since it is the cursor of the running drag that counts.
  const MouseCursorRecord* cursor = MouseCursorCurrent();
  ASSERT_TRUE(cursor && cursor->cursor);
  EXPECT_EQ(gdk_cursor_get_cursor_type(cursor->cursor), GDK_RIGHT_SIDE);
  XDoTool("mouseup 1");
  EXPECT_EQ(list->ListColumnWidth(0), 60);
  EXPECT_EQ(list->ListDraggedColumn(), -1);
}

TEST_F(ListPaneUserTest, TheWheelScrollsTheRowsAndTheBarFollows) {
  list = NewList();
  list->ShowVerticalScrollBar();
  list->NuListboxInsertRows(0, 60);
  Open();
  MoveTo(100, 100);
  // X reports the wheel as buttons: 5 is a notch down and 4 a notch up.
  XDoTool("click 5");
  const int32_t top = list->NuListboxScrollPosition();
  EXPECT_GT(top, 0);
  EXPECT_EQ(list->VerticalBar()->ScrollerGetValue(), top);
  XDoTool("click 4");
  EXPECT_LT(list->NuListboxScrollPosition(), top);
}

TEST_F(ListPaneUserTest, KeysReachTheListThatTookTheFocusOnAClick) {
  OpenList(10);
  // The click both gives the list the keyboard and sets the row the keys start from.
  Click(100, RowY(3));
  XDoTool("key Down");
  EXPECT_EQ(list->Selected(), (Rows{4}));
  XDoTool("key shift+Down");
  EXPECT_EQ(list->Selected(), (Rows{4, 5}));
  XDoTool("key End");
  EXPECT_EQ(list->Selected(), (Rows{9}));
}

}  // namespace
}  // namespace kq::test
