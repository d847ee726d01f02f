/*
 * Sorts strings without regard to case, either in place or through an order vector, over keys
 * folded once per sort, and falls back to RuntimeStringCompare when those keys are not ready.
 */
#include "lang/ArraySorting.h"
#include "lang/ArrayTextSortKeys.h"

namespace kq {

void ArraySortTexts(TULOstring* slots, int32_t upperBound) {
  ArrayTextSortKeys keys(slots, upperBound + 1);
  if (!keys.Ready()) {
    ArraySortSlots(slots, upperBound, [](TULOstring a, TULOstring b) { return RuntimeStringCompare(a, b) > 0; });
    return;
  }
  ArrayTextSortSlot* sorted = keys.Slots();
  ArraySortSlots(sorted, upperBound, [](const ArrayTextSortSlot& a, const ArrayTextSortSlot& b) { return ArrayTextSlotAfter(a, b); });
  // The strings are only exchanged among the slots, so no reference count changes.
  for (int32_t i = 0; i <= upperBound; ++i) slots[i] = sorted[i].text;
}

void ArraySortTextsBy(const TULOstring* keyElements, int32_t upperBound, int32_t* order) {
  ArrayTextSortKeys keys(keyElements, upperBound + 1);
  if (!keys.Ready()) {
    ArraySortSlots(order, upperBound, [keyElements](int32_t a, int32_t b) {
      return RuntimeStringCompare(keyElements[a], keyElements[b]) > 0;
    });
    return;
  }
  const ArrayTextSortSlot* folded = keys.Slots();
  // Only the order moves; folded[a] stays the key of element a.
  ArraySortSlots(order, upperBound, [folded](int32_t a, int32_t b) { return ArrayTextSlotAfter(folded[a], folded[b]); });
}

}  // namespace kq
