// The ordered rows of one list: an array of row records whose capacity
// doubles as it grows, so appending n rows costs O(n) in all. The spare
// capacity is a gap that stays where the last row went in or came out, so
// that rows inserted one after another in the middle (a folder's children as
// its ExpandRow handler adds them) move the rows below them only once.
#pragma once

#include <cstdint>

#include "kernel/containers/SimpleVector.h"
#include "listbox/ListRowEntry.h"

namespace kq {

class ListRowArray {
 public:
  int32_t Count() const { return static_cast<int32_t>(mRows.Count()); }
  // Nil outside 0..Count() - 1.
  RowEntry* At(int32_t index) const;

  // False (nothing changed) for an index outside 0..Count() or no memory.
  bool InsertAt(int32_t index, RowEntry* row);
  // Takes the rows out without destroying them; false for a range outside the array.
  bool RemoveRange(int32_t index, int32_t count);
  // The row's index, looked for at the hint first; -1 when it is not here.
  int32_t IndexOf(const RowEntry* row, int32_t hint) const;
  // Puts the rows, which must be those at first..first + count - 1 in another
  // order, in their places. False (nothing moved) for a range outside the array.
  bool Rearrange(int32_t first, RowEntry* const* rows, int32_t count);
  // Takes the rows at the indexes (increasing, each inside the array) out and
  // puts them back, in their order, so that the first lands at position
  // (counted among the rows left). False (nothing moved) for anything else.
  bool MoveRows(const int32_t* indexes, int32_t count, int32_t position);
  // Forgets every row without destroying any.
  void Clear() {
    mRows.Clear();
    mGapStart = 0;
  }

 private:
  RowEntry** Slots() const { return mRows.mBuf; }
  int32_t GapLength() const { return static_cast<int32_t>(mRows.mBufItems - mRows.mQtyItems); }
  // Moves the gap so that it begins before the row at the index.
  void MoveGapTo(int32_t index);
  // The rows in order from the first slot, the gap after them.
  RowEntry** ContiguousSlots();

  // The rows before the gap fill the slots from the first; those after it
  // end at the last slot. mRows counts the rows.
  SimpleVector<RowEntry*> mRows;  // grow step 0: capacity doubles
  int32_t mGapStart = 0;
};

}  // namespace kq
