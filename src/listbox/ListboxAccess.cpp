/*
 * Works out counts and index limits for the accessors, from the pane if there is one; row and cell
 * checks end in one range check that raises.
 */
#include "listbox/ListboxAccess.h"

#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {

int32_t ListboxColumnCountOf(RuntimeObjectHeader* list) {
  RuntimeListbox* pane = ListboxPaneOf(list);
  return pane ? pane->ListColumnCount() : AsListbox(list)->columnCount;
}

void ListboxDeleteAllRows(RuntimeListbox* pane) {
  if (pane->IsBound()) pane->NuListboxRemoveRows(0, pane->NuListboxRowCount());
  pane->Store().DeleteAllRows();
}

int32_t ListboxLastColumnSlot(RuntimeObjectHeader* list) {
  const int32_t count = ListboxColumnCountOf(list);
  // With 64 records, 10 columns give slot 10, while 64 columns give 63.
  return count < kListMaxColumns ? count : kListMaxColumns - 1;
}

bool ListboxCheckRange(int32_t value, int32_t first, int32_t last) {
  if (value >= first && value <= last) return true;
  RaiseOutOfBoundsException();
  return false;
}

bool ListboxCheckRow(RuntimeListbox* pane, int32_t row) {
  // An empty list makes the range 0 to -1, so every row raises.
  return ListboxCheckRange(row, 0, pane->NuListboxRowCount() - 1);
}

bool ListboxCheckCell(RuntimeListbox* pane, int32_t row, int32_t column, int32_t last) {
  // A bad row skips the column check, so one call raises at most once.
  return ListboxCheckRow(pane, row) && ListboxCheckRange(column, 0, last);
}

}  // namespace kq
