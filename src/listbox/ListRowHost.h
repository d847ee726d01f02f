// What the row store and its sort need of the list pane that holds them: the
// list layer's row count and selection, the column layer's defaults, the
// cell editor, redrawing, and the application's events. The pane implements
// it; the store itself needs no display.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringRecord.h"
#include "listbox/ListBoundRowReader.h"

namespace kq {

class ListRowHost {
 public:
  // The list or its window closed, as an application handler may close them:
  // nothing more may be fired, drawn or changed in the pane.
  virtual bool IsClosing() = 0;
  // While the list is bound to a data provider the row store is not used.
  virtual bool IsBound() = 0;
  // The store's text forms while bound: the list layer's row count, and the
  // text of one provider row appended (its fields tab-joined for column -1),
  // false when the row has no field for the column. The reader keeps its
  // method lookups from row to row.
  virtual int32_t BoundRowCount() = 0;
  virtual bool AppendBoundRowText(std::string& buffer, ListBoundRowReader& reader, int32_t row,
                                  int32_t column) = 0;
  virtual bool IsHierarchical() = 0;

  // Ends any cell edit, keeping the editor's text.
  virtual void EndCellEdit() = 0;
  // Ends any cell edit before the rows [index, index + count) go, dropping
  // the text when the edited row is among them.
  virtual void EndCellEditForRemoval(int32_t index, int32_t count) = 0;
  // The cell being edited (false when none) and the editor's current text (one reference).
  virtual bool EditedCell(int32_t* row, int32_t* column) = 0;
  virtual TULOstring EditorText() = 0;

  // The list layer's row bookkeeping. Removal ends a cell edit (cancelling it
  // when the edited row goes), shifts the selection and may notify the
  // application, which can then change the rows.
  virtual void ListRowsInserted(int32_t index, int32_t count) = 0;
  virtual void ListRowsRemoved(int32_t index, int32_t count) = 0;
  virtual void SetListRowCount(int32_t count) = 0;

  // The selected rows in increasing order.
  virtual void CollectSelectedRows(SimpleVector<int32_t>& rows) = 0;
  // Makes exactly these rows (increasing, each inside the list) the
  // selection, with one pair of selection notifications (ListReplaceSelection).
  virtual void ReplaceSelection(const int32_t* rows, int32_t count) = 0;
  // The first selected row from index on, before index + count; -1 when none is.
  virtual int32_t FirstSelectedRowIn(int32_t index, int32_t count) = 0;

  // The row whose ExpandRow event is running, innermost first; -1 when none.
  virtual int32_t ExpandingRow() = 0;
  virtual void FireExpandRow(int32_t row) = 0;
  virtual void FireCollapseRow(int32_t row) = 0;
  // False when the application does not handle the event.
  virtual bool FireSortColumn(int32_t column) = 0;
  virtual bool HasCompareRows() = 0;
  virtual bool FireCompareRows(int32_t row1, int32_t row2, int32_t column, int32_t* result) = 0;

  // Column and list settings; the column ones are asked only for columns 0-63.
  virtual int32_t ColumnCount() = 0;
  // Lays the columns out again.
  virtual void SetColumnCount(int32_t count) = 0;
  virtual uint8_t ColumnDefaultCellType(int32_t column) = 0;
  virtual int32_t ColumnAlignment(int32_t column) = 0;
  virtual int32_t ColumnAlignmentOffset(int32_t column) = 0;
  virtual int32_t ColumnSortDirection(int32_t column) = 0;
  virtual void SetSortedColumn(int32_t column) = 0;
  virtual int16_t ListTextSize() = 0;
  virtual int32_t GridLineStyle(bool horizontal) = 0;
  virtual bool HasHeading() = 0;
  // Splits the line at tabs into the headings of every column.
  virtual void SetHeadingTexts(TULOstring line) = 0;

  // Row or column -1 stands for all of them.
  virtual void RedrawCells(int32_t row, int32_t column) = 0;
  // Redraws the whole list when it is visible.
  virtual void RefreshList() = 0;

 protected:
  ~ListRowHost() = default;
};

}  // namespace kq
