/*
 * Turns a drop gap and a pointer position into a place in the hierarchy without changing the rows.
 * The gap gives a depth range, the range and the pointer's x give a depth, the gap and depth give
 * a parent, and the parent decides whether the drop is allowed.
 */
#include "listbox/ListDragReorder.h"

#include <algorithm>

#include "listbox/ListCellGeometry.h"

namespace kq {
namespace {

bool IsFolder(const ListRowStore& rows, int32_t row) {
  const RowEntry* entry = rows.RowAt(row);
  return entry && entry->expandState != RowPlain;
}

}  // namespace

ListDepthRange ListReorderDepthRange(const ListRowStore& rows, int32_t position) {
  // A shallower row put here would take the row now at the position away from its parent.
  const int32_t lower = position < rows.RowCount() ? rows.RowDepth(position) : 0;
  const int32_t above = position - 1;
  int32_t upper = 0;
  if (above >= 0 && above < rows.RowCount()) upper = rows.RowDepth(above) + (IsFolder(rows, above) ? 1 : 0);
  return ListDepthRange{lower, upper};
}

int32_t ListReorderDepthAt(const ListDepthRange& range, int32_t x, int32_t lowerTextStart) {
  if (range.upper <= range.lower) return range.lower;
  // Half an indent is added so that the depth changes midway: 5 pixels right of the start adds no
  // level, 6 adds one.
  const int64_t steps = (int64_t{x} - lowerTextStart + kListIndentPerLevel / 2) / kListIndentPerLevel;
  return static_cast<int32_t>(std::clamp<int64_t>(range.lower + steps, range.lower, range.upper));
}

int32_t ListReorderParent(const ListRowStore& rows, int32_t position, int32_t depth) {
  // No row lies above depth 0: a flat list need not be walked.
  if (depth <= 0) return -1;
  for (int32_t row = std::min(position, rows.RowCount()) - 1; row >= 0; --row) {
    if (rows.RowDepth(row) < depth) return row;
  }
  return -1;
}

bool ListReorderAllowed(const ListRowStore& rows, const SimpleVector<int32_t>& dragged, int32_t parent) {
  if (parent < 0) return true;
  // The rows are in increasing order, so the search can stop past the parent. If row 3's children
  // end before row 6, parents 3 to 5 are refused.
  for (uint32_t i = 0; i < dragged.Count() && dragged[i] <= parent; ++i) {
    if (parent < rows.RowAfterChildren(dragged[i])) return false;
  }
  return true;
}

int32_t ListRowsBefore(const SimpleVector<int32_t>& dragged, int32_t index) {
  const int32_t* first = dragged.mBuf;
  // A dragged row at the index itself is not counted: for rows 2, 5, 9 and index 5 the result is
  // 1.
  return static_cast<int32_t>(std::lower_bound(first, first + dragged.Count(), index) - first);
}

}  // namespace kq
