// The rows and cells of one list box: the pane holds one store and answers
// for it as the list layer's provider. Row and column numbers are 0-based;
// the store's own operations answer nil or do nothing for rows and columns
// that do not exist, and leave raising to the class's accessors, except for
// the text forms, which raise OutOfBoundsException themselves.
#pragma once

#include <cstdint>
#include <string>

#include "listbox/ListRowArray.h"
#include "listbox/ListRowEntry.h"
#include "listbox/ListRowHost.h"

namespace kq {

class ListRowStore {
 public:
  explicit ListRowStore(ListRowHost* host) : mHost(host) {}
  ~ListRowStore() { DestroyAllRows(); }
  ListRowStore(const ListRowStore&) = delete;
  ListRowStore& operator=(const ListRowStore&) = delete;

  int32_t RowCount() const { return mRows.Count(); }
  // Changes whenever a row is added, inserted or taken out.
  uint32_t Generation() const { return mGeneration; }
  ListRowHost* Host() const { return mHost; }

  RowEntry* RowAt(int32_t row) const;
  CellEntry* RowCells(int32_t row) const;
  int32_t RowDepth(int32_t row) const;
  bool RowIsExpanded(int32_t row) const;
  // The first row after the row's descendants.
  int32_t RowAfterChildren(int32_t row) const;
  CellEntry* CellAt(int32_t row, int32_t column, bool create) const;

  // The new row's index, or -1 (the chain destroyed) when memory runs out.
  int32_t AddRowEntry(CellEntry* cells, uint16_t depth, int16_t expandState);
  int32_t InsertRowEntry(int32_t index, CellEntry* cells, uint16_t depth, int16_t expandState);
  // The application's AddRow and AddFolder: below the row whose ExpandRow is
  // running, else at the end. The new index, or -1.
  int32_t AddRow(TULOstring text, bool folder);
  // The index is clamped to 0..RowCount().
  int32_t InsertRow(int32_t index, TULOstring text, bool folder, uint16_t depth);

  void RemoveRow(int32_t row);
  // Moves rows as ListRowArray::MoveRows does; the list layer is not told.
  bool MoveRows(const int32_t* rows, int32_t count, int32_t position);
  void DeleteAllRows();
  // Destroys every row without telling the list layer, for the pane's close.
  void DestroyAllRows();

  bool ExpandRow(int32_t row);
  bool CollapseRow(int32_t row);

  void SetCellPicture(int32_t row, int32_t column, RuntimeObjectHeader* picture);
  RuntimeObjectHeader* CellPicture(int32_t row, int32_t column) const;
  void SetCellBorder(int32_t side, int32_t row, int32_t column, int32_t style);

  // Cell settings with their column and list defaults.
  uint8_t EffectiveCellType(int32_t row, int32_t column) const;
  int32_t EffectiveAlignment(int32_t row, int32_t column) const;
  int32_t EffectiveAlignmentOffset(int32_t row, int32_t column) const;
  int16_t EffectiveTextSize(int32_t row, int32_t column) const;
  // With combined set, the neighbour's facing side wins when it is not smaller.
  int32_t EffectiveBorder(int32_t side, int32_t row, int32_t column, bool combined) const;

  // Text of a cell, a row (column -1), a column (row -1) or the list (both -1),
  // one reference for the caller; without explicit, the selected rows.
  TULOstring CellRangeText(int32_t row, int32_t column, bool explicitRange) const;
  void SetCellText(int32_t row, int32_t column, TULOstring text, bool initial);
  // Any line ending is taken as one; a heading line first with HasHeading.
  void SetInitialValue(TULOstring text);

  // How far past the end the row form may name a row, appending empty rows.
  static constexpr int32_t kMostRowsAppendedByText = 100000;

  // The block sort moves rows through these; a sort started while one runs
  // on the same list does nothing.
  ListRowArray& Rows() { return mRows; }
  bool SortRunning() const { return mSortRunning; }
  void SetSortRunning(bool running) { mSortRunning = running; }

 private:
  void TakeOutRows(int32_t index, int32_t count);
  bool RemoveDescendantsAsBlock(int32_t first, int32_t count);
  void RemoveDescendants(int32_t row);
  int32_t AppendEmptyRow();
  void SetRowText(int32_t row, TULOstring text);
  void SetColumnText(int32_t column, TULOstring text);
  void SetListText(TULOstring text, bool initial);
  void StoreCellText(int32_t row, int32_t column, const uint8_t* bytes, uint32_t length);

  // Where the next row added under the expanding row goes, while no other
  // change came between: an ExpandRow handler adding many rows then need
  // not walk the rows it added before.
  struct ExpansionPoint {
    const RowEntry* parent = nullptr;
    int32_t next = 0;
    uint32_t generation = 0;
  };

  int32_t InsertionBelow(int32_t expanding);

  ListRowHost* mHost;
  ListRowArray mRows;
  uint32_t mGeneration = 0;
  ExpansionPoint mExpansionPoint;
  bool mSortRunning = false;
};

// Appends the text in UTF-8; nil appends nothing.
void ListAppendUTF8(std::string& buffer, TULOstring text);

// Pixels that a border style draws: thin 1, thick 2, double 3, others 0.
int32_t ListBorderLineWidth(int32_t style);

}  // namespace kq
