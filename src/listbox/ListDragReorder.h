// Rows dragged within their own list: where they would land (a gap between
// rows and a depth under the row above), whether they may land there, and
// what the move does to the row order. The pane turns pointer positions into
// gaps and pixels; what is here needs no display.
#pragma once

#include <cstdint>

#include "kernel/containers/SimpleVector.h"
#include "listbox/ListRowStore.h"
#include "ui/DragItem.h"

namespace kq {

// A reorder under way: the drag item it runs on (nil when none), the gap the
// rows would go to (-1 until the pointer was over the list) and the depth,
// and the dragged rows in increasing order.
struct ListReorderState {
  DragItem* item = nullptr;
  int32_t position = -1;
  int32_t depth = 0;
  SimpleVector<int32_t> rows;
};

// The depths a row put into the gap before position may take: at least that
// of the row now at the position (0 at the end), at most one below the row
// above when that is a folder, else its depth (0 when there is none).
struct ListDepthRange {
  int32_t lower;
  int32_t upper;
};
ListDepthRange ListReorderDepthRange(const ListRowStore& rows, int32_t position);
// The depth the pointer picks: one level for each indent the pointer lies
// right of the text start at the lower depth, within the range.
int32_t ListReorderDepthAt(const ListDepthRange& range, int32_t x, int32_t lowerTextStart);

// The nearest row above the gap whose depth is less than depth; -1 when none.
int32_t ListReorderParent(const ListRowStore& rows, int32_t position, int32_t depth);
// Refused when the parent is a dragged row or lies under one.
bool ListReorderAllowed(const ListRowStore& rows, const SimpleVector<int32_t>& dragged, int32_t parent);
// How many of the dragged rows (increasing) lie before the index.
int32_t ListRowsBefore(const SimpleVector<int32_t>& dragged, int32_t index);

}  // namespace kq
