// Sorting a list box by one column: every row moves with its descendants and
// the children of each folder are sorted among themselves. The application
// may take over the whole sort (SortColumn) or the comparison (CompareRows).
#pragma once

#include <cstdint>

#include "listbox/ListRowStore.h"

namespace kq {

// The pane's sort by column, after a heading press or at the application's
// request: the selected rows stay selected at their new places.
void ListboxSortByColumn(ListRowStore& store, int32_t column);

// Sorts every row by the column in the direction (SortNone leaves them),
// without events other than CompareRows. A CompareRows handler that adds or
// removes rows ends the sort where it is: the rows are then in some order
// that still keeps every folder's descendants below it.
void ListboxSortRows(ListRowStore& store, int32_t column, int32_t direction);

}  // namespace kq
