#include "listbox/ListRowStore.h"

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

constexpr const char* kSourcePath = "../Common/runListbox";

// Rows whose removal is under way further up the stack: application code run
// by a removal may remove or delete the same row again, and only the first
// removal destroys it.
SimpleVector<RowEntry*>& CondemnedRows() {
  static SimpleVector<RowEntry*> sCondemnedRows;
  return sCondemnedRows;
}

bool IsCondemned(const RowEntry* row) {
  SimpleVector<RowEntry*>& condemned = CondemnedRows();
  for (uint32_t i = 0; i < condemned.Count(); ++i) {
    if (condemned[i] == row) return true;
  }
  return false;
}

void PopCondemned(RowEntry* row) {
  SimpleVector<RowEntry*>& condemned = CondemnedRows();
  if (condemned.Count() == 0) {
    ReportFailure(kSourcePath, 3307, "sCondemnedRows.size() > 0");
    return;
  }
  if (condemned.Last() != row) ReportFailure(kSourcePath, 3308, "sCondemnedRows.peek_back() == p");
  condemned.RemoveLast();
}

}  // namespace

RowEntry* ListRowStore::RowAt(int32_t row) const {
  if (mHost->IsBound()) return nullptr;
  return mRows.At(row);
}

CellEntry* ListRowStore::RowCells(int32_t row) const {
  RowEntry* entry = RowAt(row);
  return entry ? entry->cells : nullptr;
}

int32_t ListRowStore::RowDepth(int32_t row) const {
  RowEntry* entry = RowAt(row);
  return entry ? entry->depth : 0;
}

bool ListRowStore::RowIsExpanded(int32_t row) const {
  RowEntry* entry = RowAt(row);
  return entry && entry->expandState == RowExpanded;
}

int32_t ListRowStore::RowAfterChildren(int32_t row) const {
  RowEntry* entry = mRows.At(row);
  if (!entry) return RowCount();
  int32_t after = row + 1;
  while (after < RowCount() && mRows.At(after)->depth > entry->depth) ++after;
  return after;
}

CellEntry* ListRowStore::CellAt(int32_t row, int32_t column, bool create) const {
  RowEntry* entry = RowAt(row);
  return create ? RowCellOfColumnMade(entry, column) : RowCellOfColumn(entry, column);
}

int32_t ListRowStore::AddRowEntry(CellEntry* cells, uint16_t depth, int16_t expandState) {
  return InsertRowEntry(RowCount(), cells, depth, expandState);
}

int32_t ListRowStore::InsertRowEntry(int32_t index, CellEntry* cells, uint16_t depth, int16_t expandState) {
  mHost->EndCellEdit();
  RowEntry* entry = NewRowEntry(cells, depth, expandState);
  if (!entry) return -1;
  // The edit's end may have run application code that changed the rows.
  if (index > RowCount()) index = RowCount();
  if (!mRows.InsertAt(index, entry)) {
    DestroyRowEntry(entry);
    return -1;
  }
  ++mGeneration;
  mHost->ListRowsInserted(index, 1);
  return index;
}

int32_t ListRowStore::AddRow(TULOstring text, bool folder) {
  CellEntry* first = NewCellEntry(0, text);
  if (!first) return -1;
  int16_t state = folder ? RowCollapsed : RowPlain;
  int32_t expanding = mHost->ExpandingRow();
  RowEntry* parent = mRows.At(expanding);
  if (!parent) return AddRowEntry(first, 0, state);
  uint16_t depth = parent->depth < UINT16_MAX ? parent->depth + 1 : parent->depth;
  int32_t index = InsertRowEntry(InsertionBelow(expanding), first, depth, state);
  if (index >= 0 && mRows.At(expanding) == parent) mExpansionPoint = ExpansionPoint{parent, index + 1, mGeneration};
  return index;
}

int32_t ListRowStore::InsertionBelow(int32_t expanding) {
  const ExpansionPoint& point = mExpansionPoint;
  if (point.parent == mRows.At(expanding) && point.generation == mGeneration) return point.next;
  return RowAfterChildren(expanding);
}

int32_t ListRowStore::InsertRow(int32_t index, TULOstring text, bool folder, uint16_t depth) {
  CellEntry* first = NewCellEntry(0, text);
  if (!first) return -1;
  if (index < 0) index = 0;
  if (index > RowCount()) index = RowCount();
  return InsertRowEntry(index, first, depth, folder ? RowCollapsed : RowPlain);
}

// An edit of the row ends while the row is still there; the Change event
// the removal may fire then sees the list without it. The record lives on,
// condemned, until every handler is done.
void ListRowStore::RemoveRow(int32_t row) {
  if (mHost->IsBound()) return;
  RowEntry* entry = mRows.At(row);
  if (!entry || IsCondemned(entry)) return;
  if (!CondemnedRows().Append(entry)) return;
  mHost->EndCellEditForRemoval(row, 1);
  const int32_t index = mRows.IndexOf(entry, row);
  if (index >= 0) {
    TakeOutRows(index, 1);
    mHost->ListRowsRemoved(index, 1);
  }
  mHost->SetListRowCount(RowCount());
  DestroyRowEntry(entry);
  PopCondemned(entry);
}

void ListRowStore::TakeOutRows(int32_t index, int32_t count) {
  if (mRows.RemoveRange(index, count)) ++mGeneration;
}

void ListRowStore::DeleteAllRows() {
  mHost->EndCellEdit();
  mHost->ListRowsRemoved(0, RowCount());
  if (!mHost->IsBound()) {
    for (int32_t i = 0; i < RowCount(); ++i) {
      RowEntry* entry = mRows.At(i);
      if (!IsCondemned(entry)) DestroyRowEntry(entry);
    }
  }
  mRows.Clear();
  ++mGeneration;
  mHost->SetListRowCount(0);
}

void ListRowStore::DestroyAllRows() {
  for (int32_t i = 0; i < RowCount(); ++i) {
    RowEntry* entry = mRows.At(i);
    if (!IsCondemned(entry)) DestroyRowEntry(entry);
  }
  mRows.Clear();
  ++mGeneration;
}

bool ListRowStore::ExpandRow(int32_t row) {
  RowEntry* entry = RowAt(row);
  if (!entry || entry->expandState != RowCollapsed) return false;
  entry->expandState = RowExpanded;
  mHost->FireExpandRow(row);
  mHost->RefreshList();
  return true;
}

bool ListRowStore::CollapseRow(int32_t row) {
  RowEntry* entry = RowAt(row);
  if (!entry || entry->expandState != RowExpanded) return false;
  mHost->FireCollapseRow(row);
  // The handler may have removed or moved the folder itself.
  row = mHost->IsBound() ? -1 : mRows.IndexOf(entry, row);
  if (row >= 0) {
    entry->expandState = RowCollapsed;
    if (mHost->IsHierarchical()) RemoveDescendants(row);
  }
  mHost->RefreshList();
  return true;
}

void ListRowStore::RemoveDescendants(int32_t row) {
  RowEntry* folder = mRows.At(row);
  // The edit ends while its row is still where the editor thinks; its
  // handlers may change the rows, so the folder is looked for again.
  mHost->EndCellEditForRemoval(row + 1, RowAfterChildren(row) - (row + 1));
  // The rows go as if one by one from the top, but each run of unselected
  // rows goes at once: only a selected row's removal notifies the
  // application, which may then change the rows, so the folder is looked for
  // again after each.
  for (;;) {
    row = mRows.IndexOf(folder, row);
    RowEntry* next = mRows.At(row + 1);
    if (row < 0 || !next || next->depth <= folder->depth || IsCondemned(next)) return;
    const int32_t first = row + 1;
    const int32_t count = RowAfterChildren(row) - first;
    const int32_t selected = mHost->FirstSelectedRowIn(first, count);
    if (selected < 0) {
      RemoveDescendantsAsBlock(first, count);
      return;
    }
    if (selected == first) {
      RemoveRow(first);
    } else if (!RemoveDescendantsAsBlock(first, selected - first)) {
      return;
    }
  }
}

// No row of the block is selected, so the list layer tells the application
// nothing and no handler runs while the rows go. False without the memory.
bool ListRowStore::RemoveDescendantsAsBlock(int32_t first, int32_t count) {
  SimpleVector<RowEntry*> block(0, static_cast<uint32_t>(count));
  if (block.mBufItems < static_cast<uint32_t>(count)) return false;
  for (int32_t i = 0; i < count; ++i) block.Append(mRows.At(first + i));
  TakeOutRows(first, count);
  mHost->ListRowsRemoved(first, count);
  for (uint32_t i = 0; i < block.Count(); ++i) {
    if (!IsCondemned(block[i])) DestroyRowEntry(block[i]);
  }
  mHost->SetListRowCount(RowCount());
  return true;
}

void ListRowStore::SetCellPicture(int32_t row, int32_t column, RuntimeObjectHeader* picture) {
  CellEntry* cell = CellAt(row, column, true);
  if (!cell || cell->picture == picture) return;
  ReplaceHeldObject(&cell->picture, picture);
  mHost->RedrawCells(row, column);
}

RuntimeObjectHeader* ListRowStore::CellPicture(int32_t row, int32_t column) const {
  CellEntry* cell = CellAt(row, column, false);
  return cell ? cell->picture : nullptr;
}

void ListRowStore::SetCellBorder(int32_t side, int32_t row, int32_t column, int32_t style) {
  if (side < BorderSideTop || side > BorderSideRight || row < 0 || column < 0) return;
  CellEntry* cell = CellAt(row, column, true);
  if (!cell) return;
  cell->borders[side] = style;
  if (side == BorderSideTop && row > 0) mHost->RedrawCells(row - 1, column);
  if (side == BorderSideLeft && column > 0) mHost->RedrawCells(row, column - 1);
  if (side == BorderSideBottom) mHost->RedrawCells(row + 1, column);
  if (side == BorderSideRight) mHost->RedrawCells(row, column + 1);
  mHost->RedrawCells(row, column);
}

}  // namespace kq
