#include "listbox/ListSort.h"

#include <algorithm>

#include "kernel/containers/Sorting.h"
#include "lang/StringFunctions.h"

namespace kq {
namespace {

// One row and its descendants: the unit that the sort moves.
struct RowBlock {
  int32_t first;
  int32_t count;
};

struct SortState {
  SortState(ListRowStore* s, int32_t sortColumn, int32_t sortDirection)
      : store(s),
        host(s->Host()),
        column(sortColumn),
        direction(sortDirection),
        askApplication(host->HasCompareRows()),
        generation(s->Generation()) {}

  ListRowStore* store;
  ListRowHost* host;
  int32_t column;
  int32_t direction;
  bool askApplication;
  uint32_t generation;  // of the rows when the sort began
  SimpleVector<RowBlock> blocks;
  SimpleVector<RowEntry*> arranged;

  // Application code changed the rows, so that the block table no longer fits
  // them, or closed the list or its window: the sort ends where it is.
  bool Disturbed() const { return store->Generation() != generation || host->IsClosing(); }
};

int32_t SignOf(int32_t value) { return (value > 0) - (value < 0); }

int32_t Directed(int32_t result, int32_t direction) {
  return direction == SortAscending ? result : -SignOf(result);
}

TULOstring CellText(ListRowStore* store, int32_t row, int32_t column) {
  CellEntry* cell = RowCellOfColumn(store->Rows().At(row), column);
  return cell ? cell->text : nullptr;
}

int32_t CompareBlocks(int32_t i, int32_t j, void* userData) {
  auto* state = static_cast<SortState*>(userData);
  if (state->Disturbed()) return 0;
  int32_t row1 = state->blocks[static_cast<uint32_t>(i)].first;
  int32_t row2 = state->blocks[static_cast<uint32_t>(j)].first;
  if (state->askApplication) {
    int32_t result = 0;
    bool decided = state->host->FireCompareRows(row1, row2, state->column, &result);
    if (state->Disturbed()) return 0;
    if (decided) return Directed(result, state->direction);
  }
  int32_t order = RuntimeStringCompare(CellText(state->store, row1, state->column),
                                       CellText(state->store, row2, state->column));
  return Directed(SignOf(order), state->direction);
}

// The table of blocks is what the sort orders; the rows follow in one pass
// afterwards, so that a sort costs n log n comparisons however long the blocks.
void SwapBlocks(int32_t i, int32_t j, void* userData) {
  auto* state = static_cast<SortState*>(userData);
  std::swap(state->blocks[static_cast<uint32_t>(i)], state->blocks[static_cast<uint32_t>(j)]);
}

// Writes the rows first..end - 1 back in the order of the sorted blocks.
void ArrangeBlocks(SortState& state, int32_t first, int32_t end) {
  ListRowArray& rows = state.store->Rows();
  state.arranged.Clear();
  for (uint32_t b = 0; b < state.blocks.Count(); ++b) {
    const RowBlock& block = state.blocks[b];
    for (int32_t row = block.first; row < block.first + block.count; ++row) {
      if (!state.arranged.Append(rows.At(row))) return;
    }
  }
  rows.Rearrange(first, state.arranged.mBuf, end - first);
}

// The rows first..end - 1 start at one depth; each is sorted with the rows
// below it that are deeper than the first.
void SortRange(SortState& state, int32_t first, int32_t end) {
  ListRowArray& rows = state.store->Rows();
  RowEntry* head = rows.At(first);
  if (!head || end > rows.Count()) return;
  state.blocks.Clear();
  for (int32_t row = first; row < end;) {
    int32_t start = row++;
    while (row < end && rows.At(row)->depth > head->depth) ++row;
    if (!state.blocks.Append(RowBlock{start, row - start})) return;
  }
  if (state.blocks.Count() < 2) return;
  SortWithCallbacks(0, static_cast<int32_t>(state.blocks.Count()), &CompareBlocks, &SwapBlocks, &state);
  if (!state.Disturbed()) ArrangeBlocks(state, first, end);
}

// Sorting a folder's children moves rows only among them, so going from the
// last folder to the first sorts the innermost children before the blocks
// that hold them move as a whole.
void SortAllLevels(SortState& state) {
  ListRowArray& rows = state.store->Rows();
  for (int32_t row = rows.Count() - 2; row >= 0 && !state.Disturbed(); --row) {
    RowEntry* next = rows.At(row + 1);
    if (next && next->depth > rows.At(row)->depth) SortRange(state, row + 1, state.store->RowAfterChildren(row));
  }
  if (!state.Disturbed()) SortRange(state, 0, rows.Count());
}

bool RememberedContains(const SimpleVector<RowEntry*>& remembered, const RowEntry* row) {
  return std::binary_search(remembered.mBuf, remembered.mBuf + remembered.Count(), row);
}

// Selects again, in one change, the rows that were selected before.
void Reselect(ListRowStore& store, SimpleVector<RowEntry*>& remembered) {
  std::sort(remembered.mBuf, remembered.mBuf + remembered.Count());
  SimpleVector<int32_t> rows;
  for (int32_t row = 0; row < store.RowCount(); ++row) {
    if (RememberedContains(remembered, store.Rows().At(row)) && !rows.Append(row)) return;
  }
  store.Host()->ReplaceSelection(rows.mBuf, static_cast<int32_t>(rows.Count()));
}

int32_t SortDirectionOf(ListRowHost* host, int32_t column) {
  return column >= 0 && column < kListColumnLimit ? host->ColumnSortDirection(column) : SortNone;
}

}  // namespace

void ListboxSortRows(ListRowStore& store, int32_t column, int32_t direction) {
  if (direction == SortNone || store.SortRunning() || store.RowCount() < 2) return;
  SortState state(&store, column, direction);
  store.SetSortRunning(true);
  SortAllLevels(state);
  store.SetSortRunning(false);
}

void ListboxSortByColumn(ListRowStore& store, int32_t column) {
  ListRowHost* host = store.Host();
  if (SortDirectionOf(host, column) == SortNone || host->IsBound() || store.SortRunning()) {
    host->RedrawCells(-1, column);
    return;
  }
  SimpleVector<int32_t> selected;
  host->CollectSelectedRows(selected);
  SimpleVector<RowEntry*> remembered;
  for (uint32_t i = 0; i < selected.Count(); ++i) {
    if (RowEntry* entry = store.RowAt(selected[i])) remembered.Append(entry);
  }
  host->EndCellEdit();
  host->SetSortedColumn(column);
  if (store.RowCount() == 0) return;
  bool handled = host->FireSortColumn(column);
  if (host->IsClosing()) return;
  int32_t direction = SortDirectionOf(host, column);
  if (!handled) ListboxSortRows(store, column, direction);
  if (host->IsClosing()) return;
  if (direction != SortNone && remembered.Count() > 0) Reselect(store, remembered);
  if (!host->IsClosing()) host->RedrawCells(-1, -1);
}

}  // namespace kq
