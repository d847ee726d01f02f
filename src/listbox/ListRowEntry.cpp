/*
 * Manages the memory of rows and their cells: makes the records, finds a cell by walking its row's
 * chain, and frees everything a record holds. A row owns its chain, so destroying it frees each
 * cell in turn. Pictures and tags change through one helper that keeps the new object and lets the
 * old one go, and a null passed to it just lets go.
 */
#include "listbox/ListRowEntry.h"

#include <new>

namespace kq {

CellEntry* NewCellEntry(int32_t column, TULOstring text) {
  if (column < 0 || column >= kListCellColumnLimit) return nullptr;
  auto* cell = new (std::nothrow) CellEntry{};
  if (!cell) return nullptr;
  cell->column = static_cast<uint8_t>(column);
  cell->textRect = Rect{-1, -1, -1, -1};
  StringAssign(&cell->text, &text);
  return cell;
}

void DestroyCellEntry(CellEntry* cell) {
  if (!cell) return;
  ReplaceHeldObject(&cell->picture, nullptr);
  ReplaceHeldObject(&cell->tag, nullptr);
  StringRelease(cell->helpTag);
  StringRelease(cell->text);
  delete cell;
}

RowEntry* NewRowEntry(CellEntry* cells, uint16_t depth, int16_t expandState) {
  auto* row = new (std::nothrow) RowEntry{expandState, depth, cells, nullptr};
  if (!row) {
    // The caller has already given the chain away, so it is freed here.
    RowEntry chainOnly{RowPlain, 0, cells, nullptr};
    while (chainOnly.cells) {
      CellEntry* next = chainOnly.cells->next;
      DestroyCellEntry(chainOnly.cells);
      chainOnly.cells = next;
    }
  }
  return row;
}

void DestroyRowEntry(RowEntry* row) {
  if (!row) return;
  while (row->cells) {
    // Read before the cell is deleted, since the link lies inside it.
    CellEntry* next = row->cells->next;
    DestroyCellEntry(row->cells);
    row->cells = next;
  }
  ReplaceHeldObject(&row->tag, nullptr);
  delete row;
}

CellEntry* RowCellOfColumn(const RowEntry* row, int32_t column) {
  if (!row) return nullptr;
  for (CellEntry* cell = row->cells; cell; cell = cell->next) {
    if (cell->column == column) return cell;
  }
  return nullptr;
}

CellEntry* RowCellOfColumnMade(RowEntry* row, int32_t column) {
  if (!row || !row->cells || column < 0 || column >= kListCellColumnLimit) return nullptr;
  CellEntry* last = row->cells;
  for (CellEntry* cell = row->cells; cell; cell = cell->next) {
    if (cell->column == column) return cell;
    last = cell;
  }
  // Linking needs an existing last cell, which is why an empty row was refused above. A failed
  // allocation leaves the chain ended as it was.
  last->next = NewCellEntry(column, nullptr);
  return last->next;
}

void ReplaceHeldObject(RuntimeObjectHeader** slot, RuntimeObjectHeader* object) {
  RuntimeObjectHeader* old = *slot;
  *slot = object;
  RuntimeLockUnlockObjects(object, old);
}

}  // namespace kq
