#include "listbox/ListRowArray.h"

#include <algorithm>

namespace kq {

RowEntry* ListRowArray::At(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Slots()[index < mGapStart ? index : index + GapLength()];
}

void ListRowArray::MoveGapTo(int32_t index) {
  RowEntry** slots = Slots();
  const int32_t gap = GapLength();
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
  if (index < 0 || count < 0 || count > Count() - index) return false;
  if (count == 0) return true;
  MoveGapTo(index + count);
  mGapStart = index;
  mRows.mQtyItems -= static_cast<uint32_t>(count);
  return true;
}

int32_t ListRowArray::IndexOf(const RowEntry* row, int32_t hint) const {
  if (At(hint) == row && row) return hint;
  for (int32_t i = 0; i < Count(); ++i) {
    if (At(i) == row) return i;
  }
  return -1;
}

bool ListRowArray::SwapRanges(int32_t first1, int32_t count1, int32_t first2, int32_t count2) {
  if (first2 < first1) {
    std::swap(first1, first2);
    std::swap(count1, count2);
  }
  bool valid = first1 >= 0 && count1 >= 0 && count2 >= 0 && count1 <= first2 - first1 &&
               count2 <= Count() - first2;
  if (!valid) return false;
  RowEntry** slots = ContiguousSlots();
  if (count1 == count2) {
    std::swap_ranges(slots + first1, slots + first1 + count1, slots + first2);
    return true;
  }
  // Rotating the span [first1, first2 + count2) in three steps exchanges the
  // two ranges and moves what lies between without a buffer.
  RowEntry** begin = slots + first1;
  RowEntry** end = slots + first2 + count2;
  std::reverse(begin, end);
  std::reverse(begin, begin + count2);
  std::reverse(begin + count2, end - count1);
  std::reverse(end - count1, end);
  return true;
}

}  // namespace kq
