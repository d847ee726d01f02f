// Moving a set of rows to one place in a single pass over the rows between,
// so that moving thousands of rows costs no more than walking the list once.
#include <algorithm>
#include <new>

#include "listbox/ListRowArray.h"
#include "listbox/ListRowStore.h"

namespace kq {
namespace {

bool IncreasingWithin(const int32_t* indexes, int32_t count, int32_t size) {
  for (int32_t i = 0; i < count; ++i) {
    if (indexes[i] < 0 || indexes[i] >= size || (i > 0 && indexes[i] <= indexes[i - 1])) return false;
  }
  return true;
}

}  // namespace

bool ListRowArray::MoveRows(const int32_t* indexes, int32_t count, int32_t position) {
  const int32_t size = Count();
  if (count < 0 || count > size || position < 0 || position > size - count) return false;
  if (count == 0) return true;
  if (!indexes || !IncreasingWithin(indexes, count, size)) return false;
  RowEntry** moved = new (std::nothrow) RowEntry*[count];
  if (!moved) return false;
  RowEntry** slots = ContiguousSlots();
  // Only the span from the first row touched to the last one changes.
  const int32_t first = std::min(indexes[0], position);
  const int32_t end = std::max(indexes[count - 1] + 1, position + count);
  int32_t kept = first;
  for (int32_t read = first, next = 0; read < end; ++read) {
    if (next < count && indexes[next] == read) {
      moved[next++] = slots[read];
    } else {
      slots[kept++] = slots[read];
    }
  }
  std::move_backward(slots + position, slots + kept, slots + end);
  std::copy(moved, moved + count, slots + position);
  delete[] moved;
  return true;
}

bool ListRowStore::MoveRows(const int32_t* rows, int32_t count, int32_t position) {
  if (mHost->IsBound() || !mRows.MoveRows(rows, count, position)) return false;
  ++mGeneration;
  return true;
}

}  // namespace kq
