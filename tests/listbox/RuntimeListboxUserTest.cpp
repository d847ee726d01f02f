// The application's list pane played by the user: the events of clicks,
// drags, double clicks, keys, check boxes and disclosure triangles in the
// list's order, handlers that change the rows while the list works, and the
// Edit menu's Copy.
#include "RuntimeListTestSupport.h"
#include "listbox/ListCellGeometry.h"

namespace kq::test {
namespace {

using Strings = std::vector<std::string>;
using Rows = std::vector<int32_t>;

// Rows are asked for in ascending order, so a comparison with the result also shows that no
// further row is selected.
Rows Selected(RuntimeListbox* list) {
  Rows rows;
  for (int32_t row = 0; row < list->NuListboxRowCount(); ++row) {
    if (list->NuListboxIsRowSelected(row)) rows.push_back(row);
  }
  return rows;
}

class RuntimeListboxUserTest : public RuntimeListUserTest {};

// Events() hands over the log and empties it: the second expectation holds the second click's
// events alone. Shift has nothing to extend here, so row 5 replaces row 2, and that is one Change.
TEST_F(RuntimeListboxUserTest, AClickFiresCellClickThenChangeWhenTheButtonComesUp) {
  OpenList(8);
  Click(100, RowY(2));
  EXPECT_EQ(Selected(list), (Rows{2}));
  EXPECT_EQ(Events(), (Strings{"MouseDown", "CellClick 2 0", "Change"}));
  Click(100, RowY(5), "shift");
  EXPECT_EQ(Selected(list), (Rows{5}));  // single selection: the row alone
  EXPECT_EQ(Events(), (Strings{"MouseDown", "CellClick 5 0", "Change"}));
}

// With selectionType 1 several rows can be selected. The plain click on row 1 sets the anchor, and
// the shift click on row 4 fills in 1 to 4.
TEST_F(RuntimeListboxUserTest, ShiftClickAndAPressDraggedAcrossRowsGiveOneChangeEach) {
  OpenList(10, [](ListboxObject* object) { object->selectionType = 1; });
  Click(100, RowY(1));
  Click(100, RowY(4), "shift");
  EXPECT_EQ(Selected(list), (Rows{1, 2, 3, 4}));
  Events();
  // The press on row 5 drops rows 1 to 4, and each further point extends the selection by a row.
  // The rows reached on the way raise no Change of their own, and no MouseDrag or MouseUp comes,
  // since no handler claimed the press.
  Drag({{100, RowY(5)}, {100, RowY(6)}, {100, RowY(7)}, {100, RowY(8)}});
  EXPECT_EQ(Selected(list), (Rows{5, 6, 7, 8}));
  EXPECT_EQ(Events(), (Strings{"MouseDown", "CellClick 5 0", "Change"}));
}

// A mouseDown handler that returns true takes the whole gesture: neither CellClick nor Change
// follows, and the one move and the release go to the handlers instead.
TEST_F(RuntimeListboxUserTest, AClaimedMouseDownLeavesTheSelectionAndGetsDragAndUp) {
  OpenList(6);
  Handlers().mouseDown = [] { return true; };
  Drag({{100, RowY(1)}, {100, RowY(3)}});
  EXPECT_TRUE(Selected(list).empty());
  EXPECT_EQ(Events(), (Strings{"MouseDown", "MouseDrag", "MouseUp"}));
}

// The claim comes one step later than with MouseDown: the event has already told the cell, but
// returning true stops the selection and with it the Change.
TEST_F(RuntimeListboxUserTest, AClaimedCellClickChangesNothing) {
  OpenList(6);
  Handlers().cellClick = [](int32_t, int32_t) { return true; };
  Click(100, RowY(1));
  EXPECT_TRUE(Selected(list).empty());
  EXPECT_EQ(Events(), (Strings{"MouseDown", "CellClick 1 0"}));
}

// One xdotool command makes both presses, 60 milliseconds apart, so that they count as a double
// click. The second press finds row 1 already selected, hence no second Change, and DoubleClick
// comes after its CellClick.
TEST_F(RuntimeListboxUserTest, ASecondQuickClickIsADoubleClickWithoutASecondChange) {
  OpenList(6);
  MoveTo(100, RowY(1));
  XDoTool("click --repeat 2 --delay 60 1");
  EXPECT_EQ(Events(), (Strings{"MouseDown", "CellClick 1 0", "Change", "MouseDown", "CellClick 1 0", "DoubleClick"}));
}

// The handler hears of the key first, with the arrow's control character as its text. Then the
// selection goes from row 3 to 4 and raises Change. End goes to row 9, the last of the ten.
TEST_F(RuntimeListboxUserTest, KeyDownComesBeforeTheListMoves) {
  OpenList(10);
  Click(100, RowY(3));
  Events();
  XDoTool("key Down");
  EXPECT_EQ(Selected(list), (Rows{4}));
  EXPECT_EQ(Events(), (Strings{"KeyDown \x1F", "Change"}));
  XDoTool("key End");
  EXPECT_EQ(Selected(list), (Rows{9}));
}

// The state runs from indeterminate to unchecked and then to checked, a step a click. A click
// inside the box raises CellAction in place of Change and leaves the row unselected.
TEST_F(RuntimeListboxUserTest, ACheckBoxInTheThirdStateGoesOffWithOneCellAction) {
  MakeList(4, [](ListboxObject* object) { object->columnTypes[0] = TypeCheckbox; });
  CellEntry* cell = list->Store().CellAt(1, 0, true);
  ASSERT_NE(cell, nullptr);
  cell->checkState = CheckIndeterminate;
  Open();
  Events();
  // The box is worked out from the cell's own rectangle, so the clicks below keep hitting it if
  // the layout changes: 6 pixels in is on the box, 40 is past it.
  const Rect box = ListCheckboxArea(Cell(1, 0), Cell(1, 0).left + 4);
  Click(box.left + 6, RowY(1));
  EXPECT_EQ(cell->checkState, CheckUnchecked);
  EXPECT_EQ(Events(), (Strings{"MouseDown", "CellClick 1 0", "CellAction 1 0"}));
  EXPECT_TRUE(Selected(list).empty());
  Click(box.left + 6, RowY(1));
  EXPECT_EQ(cell->checkState, CheckChecked);
  Click(box.left + 40, RowY(1));  // beside the box: a plain click
  EXPECT_EQ(cell->checkState, CheckChecked);
  EXPECT_EQ(Selected(list), (Rows{1}));
}

// A hierarchical list with a closed folder in row 0 and a plain row after it. The tests take these
// two places for granted when they name row numbers.
class RuntimeListboxFolderTest : public RuntimeListUserTest {
 protected:
  void OpenFolders(int32_t selectionType = 0) {
    MakeList(0, [selectionType](ListboxObject* object) {
      object->hierarchical = 1;
      object->selectionType = selectionType;
    });
    AddRow("folder", true);
    AddRow("after");
    Open();
    Events();
  }
  // The rectangle is asked for at each click, as rows may have come or gone since the last one,
  // and the middle is pressed.
  void ClickTriangle(int32_t row) {
    const Rect triangle = list->ListboxDisclosureRect(row);
    Click((triangle.left + triangle.right) / 2, (triangle.top + triangle.bottom) / 2);
  }
  // Reads the store and not the pane's row count, so that a test can check that the two agree.
  Strings Texts() {
    Strings texts;
    for (int32_t row = 0; row < list->Store().RowCount(); ++row) texts.push_back(RowText(row));
    return texts;
  }
};

// While ExpandRow runs, AddRow puts rows below the folder at depth 1 instead of at the end: two
// rows become four, with "after" still last. The collapse needs no handler, since the list removes
// the children itself.
TEST_F(RuntimeListboxFolderTest, RowsAddedByExpandRowGoUnderTheFolderAndCollapseRemovesThem) {
  OpenFolders();
  Handlers().expandRow = [this](int32_t) {
    AddRow("child 1");
    AddRow("child 2", true);
  };
  ClickTriangle(0);
  EXPECT_EQ(Texts(), (Strings{"folder", "child 1", "child 2", "after"}));
  EXPECT_EQ(list->Store().RowDepth(2), 1);
  EXPECT_EQ(list->NuListboxRowCount(), 4);
  EXPECT_EQ(Events(), (Strings{"MouseDown", "CellClick 0 0", "ExpandRow 0"}));
  EXPECT_TRUE(Selected(list).empty());
  ClickTriangle(0);
  EXPECT_EQ(Texts(), (Strings{"folder", "after"}));
  EXPECT_EQ(Events(), (Strings{"MouseDown", "CellClick 0 0", "CollapseRow 0"}));
}

// The handler does the list's own work before the list gets to it. The list must notice that the
// children are gone, or it would take "after" for one of them.
TEST_F(RuntimeListboxFolderTest, ACollapseRowHandlerThatRemovesTheChildrenItselfLeavesTheRestWhole) {
  OpenFolders();
  Handlers().expandRow = [this](int32_t) {
    AddRow("child 1");
    AddRow("child 2");
  };
  ClickTriangle(0);
  Click(100, RowY(2));  // a selected child: the rows go one by one
  // Both calls name the same row, because "child 2" moves up into row 1 once "child 1" is gone.
  // The selected child goes with them, hence the Change at the end.
  Handlers().collapseRow = [this](int32_t row) {
    list->Store().RemoveRow(row + 1);
    list->Store().RemoveRow(row + 1);
  };
  Events();
  ClickTriangle(0);
  EXPECT_EQ(Texts(), (Strings{"folder", "after"}));
  EXPECT_EQ(list->NuListboxRowCount(), 2);
  EXPECT_EQ(Events(), (Strings{"MouseDown", "CellClick 0 0", "CollapseRow 0", "Change"}));
}

// Four selected rows vanish in one collapse, yet the handlers hear of it once, after CollapseRow,
// and not once for each row.
TEST_F(RuntimeListboxFolderTest, CollapsingAFolderOverFourSelectedChildrenFiresOneChange) {
  OpenFolders(1);
  Handlers().expandRow = [this](int32_t) {
    for (int32_t child = 1; child <= 4; ++child) AddRow("child " + std::to_string(child));
  };
  ClickTriangle(0);
  Click(100, RowY(1));
  Click(100, RowY(4), "shift");
  ASSERT_EQ(Selected(list), (Rows{1, 2, 3, 4}));
  Events();
  ClickTriangle(0);
  EXPECT_EQ(Texts(), (Strings{"folder", "after"}));
  EXPECT_TRUE(Selected(list).empty());
  EXPECT_EQ(Events(), (Strings{"MouseDown", "CellClick 0 0", "CollapseRow 0", "Change"}));
}

// Opening and closing by key leaves the selection on row 0, so no Change is logged. The last Left
// finds the folder closed and no row above it, which leaves the KeyDown alone.
TEST_F(RuntimeListboxFolderTest, RightAndLeftOpenAndCloseTheSelectedFolder) {
  OpenFolders();
  Handlers().expandRow = [this](int32_t) { AddRow("child"); };
  Click(100, RowY(0));
  Events();
  XDoTool("key Right");
  EXPECT_EQ(Texts(), (Strings{"folder", "child", "after"}));
  XDoTool("key Left");
  EXPECT_EQ(Texts(), (Strings{"folder", "after"}));
  EXPECT_EQ(Events(), (Strings{"KeyDown \x1D", "ExpandRow 0", "KeyDown \x1C", "CollapseRow 0"}));
  XDoTool("key Left");  // a closed folder: the list moves as usual
  EXPECT_EQ(Events(), (Strings{"KeyDown \x1C"}));
}

// The handler runs once the row is gone: the row it removes is the one that
// took the removed row's place, and no other.
TEST_F(RuntimeListboxUserTest, AChangeHandlerRemovingARowDuringARemovalLosesNothingElse) {
  // Traced: removing row 2 takes the selection along and raises Change; the handler then removes
  // "row 3", which has moved into row 2. That row was not selected, so the handler does not run
  // again; otherwise "row 4" would go too and two rows would remain.
  OpenList(5);
  Click(100, RowY(2));
  Handlers().change = [this] {
    if (list->Store().RowCount() > 0) list->Store().RemoveRow(2);
  };
  list->Store().RemoveRow(2);
  EXPECT_EQ(list->Store().RowCount(), 3);
  EXPECT_EQ(list->NuListboxRowCount(), 3);
  EXPECT_EQ(RowText(1), "row 1");
  EXPECT_EQ(RowText(2), "row 4");
  EXPECT_TRUE(Selected(list).empty());
}

// The log has HeaderPressed without a Change, and the three rows end as apple, fig, pear.
TEST_F(RuntimeListboxUserTest, HeaderPressedComesBeforeTheSortAndSortsTheRows) {
  MakeList(0, [](ListboxObject* object) { object->hasHeading = 1; });
  for (const char* text : {"pear", "apple", "fig"}) AddRow(text);
  // Header, column widths and layout are brought up to date before the pane opens, so that
  // GetHeaderRect has a place to click.
  list->ListRebuildHeader();
  list->ListRecalculateColumnWidths();
  list->SetBounds(list->mBounds, true);
  Open();
  Events();
  Rect header{};
  list->GetHeaderRect(&header);
  Click(100, (header.top + header.bottom) / 2);
  EXPECT_EQ(Events(), (Strings{"MouseDown", "HeaderPressed 0"}));
  EXPECT_EQ(RowText(0), "apple");
  EXPECT_EQ(RowText(2), "pear");
}

TEST_F(RuntimeListboxUserTest, TheHelpTagOfTheCellUnderThePointerShowsInATip) {
  MakeList(4);
  CellEntry* cell = list->Store().CellAt(1, 0, false);
  ASSERT_NE(cell, nullptr);
  cell->helpTag = StringFromLiteral("tip of row 1");
  Open();
  // Starting at -1 shows that the 1 and the 0 below were written by HelpTagCell.
  int32_t row = -1, column = -1;
  MoveTo(100, RowY(1));
  ASSERT_TRUE(list->HelpTagCell(&row, &column));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 0);
  // Row 6 of a four-row list is empty space below the last row, so no cell is found there.
  MoveTo(250, RowY(6));  // clear of the tip, which may cover the next row
  EXPECT_FALSE(list->HelpTagCell(&row, &column));
}

}  // namespace
}  // namespace kq::test
