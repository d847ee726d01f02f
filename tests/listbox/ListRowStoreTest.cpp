/*
 * Drives the row store on a fake pane that supplies the selection, the column defaults and the
 * grid lines, and logs what the store tells it. Many tests hang a handler on the host that calls
 * back into the store in the middle of an expansion, a removal or a collapse. They then compare
 * the outline, the row count held by the host and the recorded asserts, because the store must not
 * go on with row indexes that the handler has made stale. The remaining tests cover index limits,
 * the chain of cells in a row, and how a cell's own settings combine with those of its column, its
 * neighbour and the list.
 */
#include "listbox/ListRowStore.h"

#include <gtest/gtest.h>

#include "kernel/objects/ObjectClassDefinition.h"
#include "listbox/ListRowFixture.h"
#include "support/AssertRecorder.h"

namespace kq {
namespace {

using test::ListRowFixture;
using test::RowDescription;
using test::MakeString;
using test::OwnedString;
using Strings = std::vector<std::string>;

class ListRowStoreTest : public ListRowFixture {
 protected:
  // Goes through AddRow, which chooses the place and depth itself: the end of the list at depth 0
  // normally, but below the expanding row and one level deeper when called from an expand handler.
  // Unlike AddRows it leaves a folder collapsed.
  int32_t Add(const std::string& text, bool folder = false) {
    OwnedString s(MakeString(text));
    return store.AddRow(s.s, folder);
  }
};

TEST_F(ListRowStoreTest, NewRowsAreAppendedPlainAtTheTopWithTheirFirstCell) {
  EXPECT_EQ(Add("a"), 0);
  EXPECT_EQ(Add("b", true), 1);
  EXPECT_EQ(store.RowAt(0)->expandState, RowPlain);
  EXPECT_EQ(store.RowAt(1)->expandState, RowCollapsed);
  EXPECT_EQ(store.RowCells(1)->column, 0);
  EXPECT_EQ(store.RowCells(1)->next, nullptr);
  EXPECT_EQ(store.RowCells(1)->textRect.left, -1);
  EXPECT_EQ(host.listRowCount, 2);
  // Adding a row ends any cell edit, once for each row added.
  EXPECT_EQ(host.editsEnded, 2);
  EXPECT_EQ(host.log, (Strings{"inserted 0 1", "inserted 1 1"}));
}

TEST_F(ListRowStoreTest, RowsAddedByAnExpandRowHandlerGoBelowTheExpandingRowInOrder) {
  AddRows({{"r0", 0, false}, {"r1", 0, false}, {"r2", 0, false}, {"r3", 0, true}, {"r4", 0, false}});
  // AddRows left the folder expanded, and ExpandRow returns false without expanding such a row, as
  // the second call at the end of this test shows.
  store.RowAt(3)->expandState = RowCollapsed;
  int32_t lastIndexes[2] = {};
  host.onExpandRow = [&](int32_t) {
    lastIndexes[0] = Add("child a");
    lastIndexes[1] = Add("child b");
  };
  EXPECT_TRUE(store.ExpandRow(3));
  EXPECT_EQ(Outline(), (Strings{"0:r0", "0:r1", "0:r2", "0:r3", "1:child a", "1:child b", "0:r4"}));
  // The indexes returned inside the handler are already the final ones: the children follow row 3
  // as rows 4 and 5, and r4 ends up at 6.
  EXPECT_EQ(lastIndexes[0], 4);
  EXPECT_EQ(lastIndexes[1], 5);
  EXPECT_TRUE(store.RowIsExpanded(3));
  EXPECT_FALSE(store.ExpandRow(3));
}

// Each child goes in above the same 50,000 rows: were they moved for every
// child, the expansion would move 2,500 million row pointers.
TEST_F(ListRowStoreTest, ExpandingAFolderAboveManyRowsMovesThemOnce) {
  constexpr int32_t kRows = 50000;
  std::vector<RowDescription> rows{{"f", 0, true}};
  for (int32_t i = 0; i < kRows; ++i) rows.push_back({"below", 0, false});
  AddRows(rows);
  store.RowAt(0)->expandState = RowCollapsed;
  host.onExpandRow = [&](int32_t) {
    for (int32_t i = 0; i < kRows; ++i) Add(std::to_string(i));
  };
  EXPECT_TRUE(store.ExpandRow(0));
  ASSERT_EQ(store.RowCount(), 2 * kRows + 1);
  // Row 0 is the folder, so child i sits in row i + 1. The first, a middle and the last child are
  // sampled.
  for (int32_t row : {1, kRows / 2, kRows}) EXPECT_EQ(Text(row, 0), std::to_string(row - 1));
  EXPECT_EQ(Text(kRows + 1, 0), "below");
  // The last child is row 50,000 and the first of the old rows is row 50,001, so the depth has to
  // drop exactly between them.
  EXPECT_EQ(store.RowDepth(kRows), 1);
  EXPECT_EQ(store.RowDepth(kRows + 1), 0);
}

TEST_F(ListRowStoreTest, NestedExpansionsPutRowsUnderTheInnermostExpandingRow) {
  AddRows({{"top", 0, true}});
  store.RowAt(0)->expandState = RowCollapsed;
  // The one handler serves both expansions and tells them apart by the row it is given.
  host.onExpandRow = [&](int32_t row) {
    if (row == 0) {
      Add("inner", true);
      // "inner" has just landed in row 1, directly below "top". Its expansion runs to its end
      // before the next Add, which must then return to depth 1 and go below the grandchild rather
      // than directly below "inner".
      store.ExpandRow(1);
      Add("after inner");
    } else {
      Add("grandchild");
    }
  };
  store.ExpandRow(0);
  EXPECT_EQ(Outline(), (Strings{"0:top", "1:inner", "2:grandchild", "1:after inner"}));
}

TEST_F(ListRowStoreTest, AnExpandRowHandlerRemovingRowsBetweenItsAdditions) {
  AddRows({{"x", 0, false}, {"f", 0, true}, {"g", 0, false}});
  store.RowAt(1)->expandState = RowCollapsed;
  host.onExpandRow = [&](int32_t) {
    Add("a");
    // Removing "x" moves the folder from row 1 to 0 and "a" from row 2 to 1. The next child
    // therefore belongs in row 2; a position remembered from before the removal would put it at 3,
    // below "g".
    store.RemoveRow(0);
    host.expanding.back() = 0;  // the folder moved up to row 0
    Add("b");
    Add("c");
  };
  store.ExpandRow(1);
  EXPECT_EQ(Outline(), (Strings{"0:f", "1:a", "1:b", "1:c", "0:g"}));
}

TEST_F(ListRowStoreTest, InsertionClampsTheIndex) {
  AddPlainRows({"a", "b"});
  OwnedString text(MakeString("x"));
  EXPECT_EQ(store.InsertRow(-5, text.s, false, 0), 0);
  // The list holds 3 rows by now, so the request for index 13 becomes 3, the end. The two calls
  // after it get 0 and 5 in the same way, the latter with 5 rows present.
  EXPECT_EQ(store.InsertRow(store.RowCount() + 10, text.s, false, 0), 3);
  EXPECT_EQ(store.InsertRow(INT32_MIN, text.s, false, 0), 0);
  EXPECT_EQ(store.InsertRow(INT32_MAX, text.s, false, 0), 5);
  EXPECT_EQ(store.RowCount(), 6);
}

TEST_F(ListRowStoreTest, LookupsOutsideTheListAnswerNothing) {
  AddPlainRows({"a"});
  // The list has one row, so 1 is the first index past its end.
  for (int32_t row : {-1, 1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(store.RowAt(row), nullptr) << row;
    // Even when asked to create the cell, the store has no row to put it in.
    EXPECT_EQ(store.CellAt(row, 0, true), nullptr) << row;
    EXPECT_FALSE(store.RowIsExpanded(row)) << row;
    EXPECT_EQ(store.RowDepth(row), 0) << row;
    store.RemoveRow(row);
  }
  for (int32_t column : {-1, 256, INT32_MIN, INT32_MAX}) EXPECT_EQ(store.CellAt(0, column, true), nullptr) << column;
  // Column 255 is the last one that can hold a cell.
  EXPECT_NE(store.CellAt(0, 255, true), nullptr);
  EXPECT_EQ(store.RowCount(), 1);
}

TEST_F(ListRowStoreTest, CellsAreMadeOnDemandAtTheEndOfTheChain) {
  AddPlainRows({"a"});
  // Cells are chained in the order they were made, here columns 0, 2, 1. A search of the chain
  // therefore cannot stop at the first higher column number.
  CellEntry* third = store.CellAt(0, 2, true);
  CellEntry* second = store.CellAt(0, 1, true);
  EXPECT_EQ(store.RowCells(0)->next, third);
  EXPECT_EQ(third->next, second);
  EXPECT_EQ(store.CellAt(0, 2, true), third);
  // With false as the last argument a missing cell is reported and not made.
  EXPECT_EQ(store.CellAt(0, 5, false), nullptr);
}

TEST_F(ListRowStoreTest, ABoundListUsesNoRows) {
  AddPlainRows({"a"});
  // While the list is bound, reads find no rows, and the removal and the write below do nothing.
  // The rows themselves are kept and can be read again once the flag is cleared.
  host.bound = true;
  EXPECT_EQ(store.RowAt(0), nullptr);
  EXPECT_EQ(store.CellAt(0, 0, true), nullptr);
  store.RemoveRow(0);
  SetText(0, 0, "x");
  host.bound = false;
  EXPECT_EQ(Text(0, 0), "a");
}

TEST_F(ListRowStoreTest, AnEditHandlerRemovingTheRowBeingRemovedDoesNotDestroyItTwice) {
  AddPlainRows({"a", "b", "c"});
  host.selected = {1};
  // This runs inside the outer RemoveRow(1) and removes "b" first. If the outer call then went on
  // with index 1 it would take "c", which has moved up into that place.
  host.onEditEndForRemoval = [&] { store.RemoveRow(1); };
  store.RemoveRow(1);
  EXPECT_EQ(Outline(), (Strings{"0:a", "0:c"}));
  EXPECT_EQ(host.listRowCount, 2);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(ListRowStoreTest, ChangeHandlerSeesTheListWithoutTheRemovedRowAndRemovesWhatItNames) {
  AddPlainRows({"a", "b", "c", "d", "e"});
  host.selected = {2};
  Strings seen;
  host.onChange = [&] {
    // Cleared first so that the nested removal cannot run the handler a second time.
    host.onChange = nullptr;
    seen = Outline();
    seen.push_back(std::to_string(host.listRowCount));
    // By now "c" is gone and the host has been told of 4 rows, so index 2 names "d". The handler's
    // index is taken against the list as it sees it, leaving "a", "b" and "e".
    store.RemoveRow(2);
  };
  store.RemoveRow(2);
  EXPECT_EQ(seen, (Strings{"0:a", "0:b", "0:d", "0:e", "4"}));
  EXPECT_EQ(Outline(), (Strings{"0:a", "0:b", "0:e"}));
  EXPECT_EQ(host.listRowCount, 3);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(ListRowStoreTest, ChangeHandlerRemovingAnEarlierRowLeavesTheRightRowRemoved) {
  AddPlainRows({"a", "b", "c", "d"});
  host.selected = {2};
  host.onChange = [&] {
    host.onChange = nullptr;
    // "c" has already left the list when this runs, so taking "a" away as well leaves "b" and "d".
    // Were "c" still waiting to be removed by index, the shift would make index 2 mean "d".
    store.RemoveRow(0);
  };
  store.RemoveRow(2);
  EXPECT_EQ(Outline(), (Strings{"0:b", "0:d"}));
  EXPECT_EQ(host.listRowCount, 2);
}

TEST_F(ListRowStoreTest, ChangeHandlerDeletingEveryRowDuringARemoval) {
  AddPlainRows({"a", "b", "c"});
  host.selected = {0};
  host.onChange = [&] {
    host.onChange = nullptr;
    // Two rows are left when the handler empties the list. The outer removal must not count its
    // own row off again, or the host's row count would fall out of step with the store.
    store.DeleteAllRows();
  };
  store.RemoveRow(0);
  EXPECT_EQ(store.RowCount(), 0);
  EXPECT_EQ(host.listRowCount, 0);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(ListRowStoreTest, CollapsingAFolderWithoutSelectedDescendantsRemovesThemAsOneBlock) {
  AddRows({{"f", 0, true}, {"a", 1, true}, {"a1", 2, false}, {"b", 1, false}, {"g", 0, false}});
  // Row 4 is "g", outside the folder. Rows 1 to 3 can then go in a single step, and the selection
  // only shifts from 4 to 4 - 3 = 1 without a change being announced.
  host.selected = {4};
  host.log.clear();
  EXPECT_TRUE(store.CollapseRow(0));
  EXPECT_EQ(Outline(), (Strings{"0:f", "0:g"}));
  EXPECT_EQ(host.log, (Strings{"CollapseRow 0", "removed 1 3", "refresh"}));
  EXPECT_EQ(host.selected, (std::set<int32_t>{1}));
  EXPECT_EQ(host.selectionChanging, 0);
  EXPECT_EQ(store.RowAt(0)->expandState, RowCollapsed);
  EXPECT_FALSE(store.CollapseRow(0));
}

TEST_F(ListRowStoreTest, CollapsingAFolderWithSelectedDescendantsRemovesThemOneByOne) {
  AddRows({{"f", 0, true}, {"a", 1, false}, {"b", 1, false}, {"g", 0, false}});
  // Only "b" is selected. "a" goes first, which moves "b" up to row 1, so both removals are logged
  // at index 1, and just the second one changes the selection.
  host.selected = {2};
  host.log.clear();
  store.CollapseRow(0);
  EXPECT_EQ(Outline(), (Strings{"0:f", "0:g"}));
  EXPECT_EQ(host.log, (Strings{"CollapseRow 0", "removed 1 1", "removed 1 1", "refresh"}));
  EXPECT_EQ(host.selectionChanged, 1);
}

// Only the selected row goes by itself: the rows around it go as two blocks,
// so the rows moved are linear in the folder's size however it is selected.
TEST_F(ListRowStoreTest, CollapsingAFolderRemovesTheRowsAroundASelectedOneAsBlocks) {
  constexpr int32_t kChildren = 20000;
  std::vector<RowDescription> rows{{"f", 0, true}};
  for (int32_t i = 0; i < kChildren; ++i) rows.push_back({"c", 1, false});
  rows.push_back({"g", 0, false});
  AddRows(rows);
  // The children are rows 1 to 20,000 and row 10,000 is selected. First the 9,999 rows above it
  // go, then the selected row, now at index 1, then the 10,000 rows that were below it.
  host.selected = {kChildren / 2};
  host.log.clear();
  store.CollapseRow(0);
  EXPECT_EQ(Outline(), (Strings{"0:f", "0:g"}));
  EXPECT_EQ(host.log, (Strings{"CollapseRow 0", "removed 1 " + std::to_string(kChildren / 2 - 1), "removed 1 1",
                               "removed 1 " + std::to_string(kChildren / 2), "refresh"}));
  EXPECT_EQ(host.selectionChanged, 1);
}

TEST_F(ListRowStoreTest, CollapseRowHandlerRemovingTheChildrenLeavesNothingToRemove) {
  AddRows({{"f", 0, true}, {"a", 1, false}, {"b", 1, false}});
  // The handler runs before the store removes anything. The end of the children has to be worked
  // out after it returns, since a range found earlier would reach past the end of the list.
  host.onCollapseRow = [&](int32_t row) {
    while (store.RowAfterChildren(row) > row + 1) store.RemoveRow(row + 1);
  };
  store.CollapseRow(0);
  EXPECT_EQ(Outline(), (Strings{"0:f"}));
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(ListRowStoreTest, CollapseRowHandlerRemovingTheFolderItself) {
  AddRows({{"x", 0, false}, {"f", 0, true}, {"a", 1, false}, {"g", 0, false}});
  // With the folder gone, row 1 is "a", which was its child. The collapse must stop there: it
  // removes nothing more, yet still returns true.
  host.onCollapseRow = [&](int32_t row) { store.RemoveRow(row); };
  EXPECT_TRUE(store.CollapseRow(1));
  EXPECT_EQ(Outline(), (Strings{"0:x", "1:a", "0:g"}));
}

TEST_F(ListRowStoreTest, ChangeHandlerCollapsingDuringAOneByOneCollapse) {
  AddRows({{"f", 0, true}, {"a", 1, false}, {"b", 1, false}, {"c", 1, false}});
  host.selected = {1, 2, 3};
  // The first selected child to go triggers this while the others are still to be removed, so the
  // collapse has to notice that its rows no longer exist.
  host.onChange = [&] { store.DeleteAllRows(); };
  store.CollapseRow(0);
  EXPECT_EQ(store.RowCount(), 0);
}

TEST_F(ListRowStoreTest, AFlatListLeavesDescendantsWhenCollapsed) {
  AddRows({{"f", 0, true}, {"a", 1, false}});
  // Without a hierarchy the depth of "a" does not make it a child of "f", so collapsing removes no
  // rows.
  host.hierarchical = false;
  store.CollapseRow(0);
  EXPECT_EQ(store.RowCount(), 2);
}

// The result is the index one past the last descendant. For row 1, "a1" is deeper but "b" is not,
// which gives 3; for the last row it is the row count, 5.
TEST_F(ListRowStoreTest, RowAfterChildrenEndsAtTheFirstRowNotDeeper) {
  AddRows({{"f", 0, true}, {"a", 1, true}, {"a1", 2, false}, {"b", 1, false}, {"g", 0, false}});
  EXPECT_EQ(store.RowAfterChildren(0), 4);
  EXPECT_EQ(store.RowAfterChildren(1), 3);
  EXPECT_EQ(store.RowAfterChildren(3), 4);
  EXPECT_EQ(store.RowAfterChildren(4), 5);
}

TEST_F(ListRowStoreTest, PicturesAreHeldWhileInTheCell) {
  AddPlainRows({"a"});
  RuntimeObjectHeader* picture = RuntimeNewObject(ObjectDefinitionConvert(ObjectClassDefinition()));
  store.SetCellPicture(0, 3, picture);
  // One reference belongs to this test and one to the cell.
  EXPECT_EQ(picture->refCount, 2);
  EXPECT_EQ(store.CellPicture(0, 3), picture);
  host.log.clear();
  // Setting the picture that is already there takes no further reference and redraws nothing.
  store.SetCellPicture(0, 3, picture);
  EXPECT_TRUE(host.log.empty());
  store.RemoveRow(0);
  // Removing the row releases the cell's reference, which leaves the test's own to be given back
  // below.
  EXPECT_EQ(picture->refCount, 1);
  RuntimeUnlockObject(picture);
}

TEST_F(ListRowStoreTest, EffectiveSettingsFallBackToTheColumnAndTheList) {
  AddPlainRows({"a"});
  host.defaultTypes[1] = TypeCheckbox;
  host.alignments[1] = AlignRight;
  host.alignmentOffsets[1] = 7;
  host.textSize = 12;
  EXPECT_EQ(store.EffectiveCellType(0, 1), TypeCheckbox);
  EXPECT_EQ(store.EffectiveAlignment(0, 1), AlignRight);
  EXPECT_EQ(store.EffectiveAlignmentOffset(0, 1), 7);
  EXPECT_EQ(store.EffectiveTextSize(0, 1), 12);
  // Up to here column 1 had no cell, so the host's values answered. From here on, whatever the
  // cell sets for itself takes precedence.
  CellEntry* cell = store.CellAt(0, 1, true);
  cell->cellType = TypeEditable;
  cell->textSize = 9;
  cell->alignmentOffset = 3;
  EXPECT_EQ(store.EffectiveCellType(0, 1), TypeEditable);
  EXPECT_EQ(store.EffectiveTextSize(0, 1), 9);
  EXPECT_EQ(store.EffectiveAlignmentOffset(0, 1), 3);
  // An offset of 0 alone cannot be told from one never set. The alignment decides: once the cell
  // has its own, its offset of 0 is used instead of the column's 7.
  cell->alignmentOffset = 0;
  cell->alignment = AlignCenter;
  EXPECT_EQ(store.EffectiveAlignment(0, 1), AlignCenter);
  EXPECT_EQ(store.EffectiveAlignmentOffset(0, 1), 0) << "a set alignment keeps its own offset, even 0";
}

TEST_F(ListRowStoreTest, ACellBeyondColumn63HoldsValuesButHasNoEffectiveSettings) {
  AddPlainRows({"a"});
  host.textSize = 12;
  host.gridHorizontal = BorderThinDotted;
  host.gridVertical = BorderThinSolid;
  // Columns 64 to 255 can store a cell, but its type, alignment, offset and size are answered as
  // 0, and its borders come from the grid lines. The top border set below is thus passed over for
  // the dotted horizontal line.
  SetText(0, 70, "far");
  CellEntry* cell = store.CellAt(0, 70, false);
  ASSERT_NE(cell, nullptr);
  cell->checkState = CheckChecked;
  cell->cellType = TypeCheckbox;
  cell->alignment = AlignRight;
  cell->textSize = 20;
  cell->borders[BorderSideTop] = BorderThickSolid;
  EXPECT_EQ(Text(0, 70), "far");
  EXPECT_EQ(store.EffectiveCellType(0, 70), 0);
  EXPECT_EQ(store.EffectiveAlignment(0, 70), 0);
  EXPECT_EQ(store.EffectiveAlignmentOffset(0, 70), 0);
  EXPECT_EQ(store.EffectiveTextSize(0, 70), 0);
  EXPECT_EQ(store.EffectiveBorder(BorderSideTop, 0, 70, true), BorderThinDotted);
  EXPECT_EQ(store.EffectiveBorder(BorderSideLeft, 0, 70, false), BorderThinSolid);
}

TEST_F(ListRowStoreTest, CombinedBordersTakeTheNeighbourWhenNotSmaller) {
  AddPlainRows({"a", "b"});
  host.gridHorizontal = BorderThinSolid;
  // The bottom of cell (0, 0) and the top of cell (1, 0) are the same edge. The last argument of
  // EffectiveBorder decides whether the neighbour's half of that edge is considered.
  store.SetCellBorder(BorderSideBottom, 0, 0, BorderThickSolid);
  EXPECT_EQ(store.EffectiveBorder(BorderSideTop, 1, 0, false), BorderThinSolid) << "no cell border: grid lines";
  EXPECT_EQ(store.EffectiveBorder(BorderSideTop, 1, 0, true), BorderThickSolid);
  // Both halves of the edge are now set, and the cell's own double line wins over the neighbour's
  // thick one.
  store.SetCellBorder(BorderSideTop, 1, 0, BorderDoubleThinSolid);
  EXPECT_EQ(store.EffectiveBorder(BorderSideTop, 1, 0, true), BorderDoubleThinSolid);
  store.SetCellBorder(BorderSideRight, 0, 0, BorderThinDotted);
  store.SetCellBorder(BorderSideLeft, 0, 1, BorderThinDotted);
  EXPECT_EQ(store.EffectiveBorder(BorderSideRight, 0, 0, true), BorderThinDotted);
  // Side 4 names no edge, so neither the cell nor the grid lines are consulted.
  EXPECT_EQ(store.EffectiveBorder(4, 0, 0, true), BorderDefault);
}

TEST_F(ListRowStoreTest, SettingABorderRedrawsTheNeighbourOnThatSideAndTheCell) {
  AddPlainRows({"a", "b"});
  host.log.clear();
  store.SetCellBorder(BorderSideTop, 1, 1, BorderThinSolid);
  store.SetCellBorder(BorderSideLeft, 0, 0, BorderThinSolid);
  store.SetCellBorder(BorderSideRight, 0, 0, BorderThinSolid);
  store.SetCellBorder(BorderSideTop, -1, 0, BorderThinSolid);
  // The neighbour sharing the edge is redrawn before the cell itself. The left edge of column 0
  // has no neighbour, so that call logs one redraw, and the call for row -1 logs none.
  EXPECT_EQ(host.log, (Strings{"redraw 0 1", "redraw 1 1", "redraw 0 0", "redraw 0 1", "redraw 0 0"}));
}

TEST(ListBorderLineWidthTest, WidthOfEachStyle) {
  // The last two values, 6 and -1, lie outside the styles and must give 0.
  const int32_t widths[][2] = {{BorderDefault, 0},   {BorderNone, 0},       {BorderThinDotted, 1},
                               {BorderThinSolid, 1}, {BorderThickSolid, 2}, {BorderDoubleThinSolid, 3},
                               {6, 0},               {-1, 0}};
  for (const auto& row : widths) EXPECT_EQ(ListBorderLineWidth(row[0]), row[1]) << row[0];
}

}  // namespace
}  // namespace kq
