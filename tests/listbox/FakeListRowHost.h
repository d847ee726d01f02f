// A list pane without a display for the row store's tests: a selection kept
// as a set that shifts with inserted and removed rows the way the list layer
// shifts its ranges, counted notifications, and the application's handlers
// as functions that a test installs.
#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kernel/strings/StringRecord.h"
#include "listbox/ListRowHost.h"

namespace kq::test {

// The members are public: a test sets the answers the store will receive, runs the store, then
// reads the log and the counters. The handlers may be left empty, and calls to them are skipped in
// that case.
class FakeListRowHost : public ListRowHost {
 public:
  // What the list layer and the events saw, in order.
  std::vector<std::string> log;
  // Being ordered, the set hands out rows in ascending order and can find the first row of a range
  // directly.
  std::set<int32_t> selected;
  int32_t listRowCount = 0;
  int selectionChanging = 0;
  int selectionChanged = 0;
  int editsEnded = 0;

  bool closing = false;  // a handler closed the list's window
  bool bound = false;
  bool hierarchical = true;
  bool hasHeading = false;
  int32_t columnCount = 1;
  int32_t sortedColumn = -1;
  int16_t textSize = 0;
  int32_t gridHorizontal = 0;
  int32_t gridVertical = 0;
  // The per-column tables hold 64 entries and are read without a bounds check, so a test must keep
  // its column numbers from 0 to 63.
  uint8_t defaultTypes[64] = {};
  int32_t alignments[64] = {};
  int32_t alignmentOffsets[64] = {};
  int32_t sortDirections[64] = {};
  std::string headings;
  // A negative row means that no cell is being edited.
  int32_t editedRow = -1;
  int32_t editedColumn = -1;
  std::string editorText;

  // The rows whose ExpandRow handlers are running, innermost last. More than one is present when a
  // handler expands another row.
  std::vector<int32_t> expanding;
  std::function<void(int32_t)> onExpandRow;
  std::function<void(int32_t)> onCollapseRow;
  std::function<bool(int32_t)> onSortColumn;
  std::function<bool(int32_t, int32_t, int32_t, int32_t*)> onCompareRows;
  // The Change handler: runs after a removal that took selected rows.
  std::function<void()> onChange;
  // Runs as a cell edit ends before a removal, as the edit's handlers do.
  std::function<void()> onEditEndForRemoval;

  bool IsClosing() override { return closing; }
  bool IsBound() override { return bound; }
  // The pane reads bound rows from the provider; the store only hands the call on.
  int32_t BoundRowCount() override { return 0; }
  bool AppendBoundRowText(std::string&, ListBoundRowReader&, int32_t, int32_t) override { return false; }
  bool IsHierarchical() override { return hierarchical; }
  void EndCellEdit() override { ++editsEnded; }
  // Does not add to editsEnded, so a test can tell an edit ended by a removal from an ordinary
  // one.
  void EndCellEditForRemoval(int32_t, int32_t) override {
    if (onEditEndForRemoval) onEditEndForRemoval();
  }
  bool EditedCell(int32_t* row, int32_t* column) override {
    *row = editedRow;
    *column = editedColumn;
    return editedRow >= 0;
  }
  TULOstring EditorText() override {
    return StringFromBytes(editorText.data(), static_cast<uint32_t>(editorText.size()), kEncodingUTF8);
  }

  // Rows at or after the insertion point move down. With 2 and 5 selected, inserting two rows at 5
  // leaves 2 and 7.
  void ListRowsInserted(int32_t index, int32_t count) override {
    log.push_back("inserted " + std::to_string(index) + " " + std::to_string(count));
    listRowCount += count;
    std::set<int32_t> moved;
    for (int32_t row : selected) moved.insert(row >= index ? row + count : row);
    selected.swap(moved);
  }
  // Removing two rows at 2 with 1, 3 and 6 selected drops 3, keeps 1 and moves 6 up to 4. The
  // selection counters move only if a selected row was removed; a mere shift does not count as a
  // change.
  void ListRowsRemoved(int32_t index, int32_t count) override {
    // An empty removal leaves no trace in the log.
    if (count == 0) return;
    log.push_back("removed " + std::to_string(index) + " " + std::to_string(count));
    bool overlapped = false;
    std::set<int32_t> moved;
    for (int32_t row : selected) {
      if (row >= index && row < index + count) {
        overlapped = true;
      } else {
        moved.insert(row >= index + count ? row - count : row);
      }
    }
    if (overlapped) ++selectionChanging;
    selected.swap(moved);
    listRowCount -= count;
    if (!overlapped) return;
    ++selectionChanged;
    // Runs last, when the selection, the row count and both counters are up to date, so a handler
    // that calls back into the list sees the finished state.
    if (onChange) onChange();
  }
  // Sets the count alone: the selection is not trimmed and nothing is logged.
  void SetListRowCount(int32_t count) override { listRowCount = count; }

  void CollectSelectedRows(SimpleVector<int32_t>& rows) override {
    for (int32_t row : selected) rows.Append(row);
  }
  // Counts as a change even if the new rows equal the old ones. The onChange handler is not called
  // here.
  void ReplaceSelection(const int32_t* rows, int32_t count) override {
    ++selectionChanging;
    selected = std::set<int32_t>(rows, rows + count);
    ++selectionChanged;
    log.push_back("selection replaced");
  }
  int32_t FirstSelectedRowIn(int32_t index, int32_t count) override {
    auto first = selected.lower_bound(index);
    // The first selected row at or after index may lie beyond the range. With 2 and 7 selected,
    // asking for four rows from 3 finds 7, which is outside 3 to 6, and gives -1.
    return first != selected.end() && *first < index + count ? *first : -1;
  }

  int32_t ExpandingRow() override { return expanding.empty() ? -1 : expanding.back(); }
  void FireExpandRow(int32_t row) override {
    log.push_back("ExpandRow " + std::to_string(row));
    // Pushed before the handler runs, so that ExpandingRow names this row during the call, and
    // popped afterwards, so that an outer expansion becomes current again.
    expanding.push_back(row);
    if (onExpandRow) onExpandRow(row);
    expanding.pop_back();
  }
  void FireCollapseRow(int32_t row) override {
    log.push_back("CollapseRow " + std::to_string(row));
    if (onCollapseRow) onCollapseRow(row);
  }
  bool FireSortColumn(int32_t column) override {
    log.push_back("SortColumn " + std::to_string(column));
    // Without a handler the answer is false, the same as from a handler that declines.
    return onSortColumn && onSortColumn(column);
  }
  bool HasCompareRows() override { return static_cast<bool>(onCompareRows); }
  // With no handler installed, result is left unwritten and the answer is false, so the caller may
  // read result only after true.
  bool FireCompareRows(int32_t row1, int32_t row2, int32_t column, int32_t* result) override {
    return onCompareRows && onCompareRows(row1, row2, column, result);
  }

  int32_t ColumnCount() override { return columnCount; }
  void SetColumnCount(int32_t count) override {
    columnCount = count;
    log.push_back("columns " + std::to_string(count));
  }
  uint8_t ColumnDefaultCellType(int32_t column) override { return defaultTypes[column]; }
  int32_t ColumnAlignment(int32_t column) override { return alignments[column]; }
  int32_t ColumnAlignmentOffset(int32_t column) override { return alignmentOffsets[column]; }
  int32_t ColumnSortDirection(int32_t column) override { return sortDirections[column]; }
  void SetSortedColumn(int32_t column) override { sortedColumn = column; }
  int16_t ListTextSize() override { return textSize; }
  int32_t GridLineStyle(bool horizontal) override { return horizontal ? gridHorizontal : gridVertical; }
  bool HasHeading() override { return hasHeading; }
  void SetHeadingTexts(TULOstring line) override { headings.assign(StringCStringConst(&line), StringLength(line)); }

  void RedrawCells(int32_t row, int32_t column) override {
    log.push_back("redraw " + std::to_string(row) + " " + std::to_string(column));
  }
  void RefreshList() override { log.push_back("refresh"); }

  // Matches a complete entry at any position; a test that cares about order has to look at the log
  // itself.
  bool Logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
};

}  // namespace kq::test
