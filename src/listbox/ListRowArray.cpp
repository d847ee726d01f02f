/*
 * Keeps the rows in a gap buffer: changes first bring the gap to the place concerned, then adjust
 * its start and the row count. The row records themselves are neither created nor destroyed here.
 */
#include "listbox/ListRowArray.h"

#include <algorithm>

namespace kq {

RowEntry* ListRowArray::At(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  // With 10 slots, 6 rows and the gap at 2, index 1 is slot 1 but index 2 is slot 6.
  return Slots()[index < mGapStart ? index : index + GapLength()];
}

void ListRowArray::MoveGapTo(int32_t index) {
  RowEntry** slots = Slots();
  const int32_t gap = GapLength();
  // Source and target may overlap, so rows moving up are copied from the last and rows moving down
  // from the first.
  if (index < mGapStart) std::move_backward(slots + index, slots + mGapStart, slots + mGapStart + gap);
  if (index > mGapStart) std::move(slots + mGapStart + gap, slots + index + gap, slots + mGapStart);
  mGapStart = index;
}

RowEntry** ListRowArray::ContiguousSlots() {
  MoveGapTo(Count());
  return Slots();
}

// Without a gap the array grows, and the rows below move once more.
bool ListRowArray::InsertAt(int32_t index, RowEntry* row) {
  if (index < 0 || index > Count()) return false;
  if (GapLength() == 0) {
    ContiguousSlots();
    if (!mRows.InsertAt(static_cast<uint32_t>(index), row)) return false;
    // The vector's new spare slots follow the last row, so the gap starts there.
    mGapStart = Count();
    return true;
  }
  MoveGapTo(index);
  Slots()[mGapStart++] = row;
  ++mRows.mQtyItems;
  return true;
}

// The rows taken out join the gap.
bool ListRowArray::RemoveRange(int32_t index, int32_t count) {
  // Subtracting avoids the overflow that index + count could cause.
  if (index < 0 || count < 0 || count > Count() - index) return false;
  if (count == 0) return true;
  MoveGapTo(index + count);
  mGapStart = index;
  mRows.mQtyItems -= static_cast<uint32_t>(count);
  return true;
}

int32_t ListRowArray::IndexOf(const RowEntry* row, int32_t hint) const {
  // A hint outside the array yields nil, which must not match a nil row.
  if (At(hint) == row && row) return hint;
  for (int32_t i = 0; i < Count(); ++i) {
    if (At(i) == row) return i;
  }
  return -1;
}

bool ListRowArray::Rearrange(int32_t first, RowEntry* const* rows, int32_t count) {
  if (first < 0 || count < 0 || count > Count() - first) return false;
  // Closing the gap first makes row index and slot index the same.
  std::copy(rows, rows + count, ContiguousSlots() + first);
  return true;
}

}  // namespace kq
