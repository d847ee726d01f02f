// Sort and SortWith of the one-dimensional typed arrays: an iterative
// quicksort with a median-of-three pivot and a three-way partition, ranges of
// up to 16 elements finished by insertion sort. Compiled code relies on the
// resulting order of equal elements, so the steps are kept exactly.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "kernel/containers/SimpleVector.h"
#include "kernel/containers/Array.h"
#include "lang/StringFunctions.h"

namespace kq {

// A Single or Double held as its bit pattern, so that sorting moves and
// compares whole numbers: every bit is kept, and whole-number work is cheaper
// than floating-point work.
// The buffer holds reals, so the slot type may alias them: otherwise the
// compiler could assume its loads and stores never meet the reals' own.
template <typename Bits>
struct __attribute__((may_alias)) ArrayRealSlot {
  Bits bits;
};
template <typename Real>
using ArrayRealBits = ArrayRealSlot<std::conditional_t<sizeof(Real) == 8, uint64_t, uint32_t>>;
static_assert(sizeof(ArrayRealBits<float>) == sizeof(float) && sizeof(ArrayRealBits<double>) == sizeof(double),
              "a real's slot is the real's bits");

// The ordered IEEE comparison on bit patterns: false both ways when either is
// a NaN, and -0 equal to 0. Sign and magnitude become a signed whole number.
template <typename Bits>
bool ArrayRealBitsAfter(Bits a, Bits b) {
  using Signed = std::make_signed_t<Bits>;
  constexpr Bits kSign = Bits(1) << (sizeof(Bits) * 8 - 1);
  constexpr Bits kInfinity = sizeof(Bits) == 8 ? Bits(0x7FF0000000000000ull) : Bits(0x7F800000u);
  const Bits magnitudeA = a & ~kSign;
  const Bits magnitudeB = b & ~kSign;
  if (magnitudeA > kInfinity || magnitudeB > kInfinity) return false;
  const Signed x = a & kSign ? -static_cast<Signed>(magnitudeA) : static_cast<Signed>(magnitudeA);
  const Signed y = b & kSign ? -static_cast<Signed>(magnitudeB) : static_cast<Signed>(magnitudeB);
  return x > y;
}

template <typename E>
constexpr bool kArraySortsReals = E::kCode == kArraySingle || E::kCode == kArrayDouble;

// Whether a sorts after b. Ptr and Color sort as signed words; Single and
// Double by ordered comparison, so a NaN sorts like every value (the sorts
// themselves compare reals as ArrayRealBitsAfter does); strings without
// regard to case.
template <typename E>
bool ArraySortsAfter(typename E::Stored a, typename E::Stored b) {
  if constexpr (E::kCode == kArrayPtr || E::kCode == kArrayColor) {
    return static_cast<int32_t>(a) > static_cast<int32_t>(b);
  } else if constexpr (E::kCode == kArrayString) {
    return RuntimeStringCompare(a, b) > 0;
  } else {
    return a > b;
  }
}

struct ArraySortRange {
  int32_t lo;
  int32_t hi;
};

// An element is never moved past an equal one.
template <typename Slot, typename After>
void ArrayInsertionSort(Slot* slots, ArraySortRange range, After& after) {
  for (int32_t k = range.lo + 1; k <= range.hi; ++k) {
    Slot x = slots[k];
    int32_t m = k;
    for (; m > range.lo && after(slots[m - 1], x); --m) slots[m] = slots[m - 1];
    slots[m] = x;
  }
}

template <typename Slot, typename After>
Slot ArrayMedianOfThree(const Slot* slots, ArraySortRange range, After& after) {
  const int32_t mid = range.lo + (range.hi - range.lo) / 2;
  const bool swapped = after(slots[range.lo], slots[mid]);
  const Slot& x = swapped ? slots[mid] : slots[range.lo];
  const Slot& y = swapped ? slots[range.lo] : slots[mid];
  const Slot& last = slots[range.hi];
  if (after(x, last)) return after(y, x) ? x : y;
  return after(y, last) ? last : y;
}

// Splits the range into elements below, equal to and above the pivot; the
// equal ones are final. Pushes the upper part, then the lower one, which is
// therefore taken next.
template <typename Slot, typename After>
void ArrayPartition(Slot* slots, ArraySortRange range, After& after, SimpleVector<ArraySortRange>& pending) {
  const Slot pivot = ArrayMedianOfThree(slots, range, after);
  int32_t i = range.lo;
  int32_t lt = range.lo;
  int32_t j = range.hi;
  while (j >= i) {
    if (after(slots[j], pivot)) {
      --j;
      continue;
    }
    std::swap(slots[i], slots[j]);
    if (after(pivot, slots[i])) std::swap(slots[lt++], slots[i]);
    ++i;
  }
  pending.Append({j + 1, range.hi});
  pending.Append({range.lo, lt - 1});
}

constexpr int32_t kArrayInsertionSortSpan = 15;

// Sorts slots 0..upperBound; pending ranges wait on a stack, not in recursion.
template <typename Slot, typename After>
void ArraySortSlots(Slot* slots, int32_t upperBound, After after) {
  SimpleVector<ArraySortRange> pending(0, 16);
  pending.Append({0, upperBound});
  while (pending.Count() > 0) {
    const ArraySortRange range = pending.Last();
    pending.RemoveLast();
    if (range.hi - range.lo > kArrayInsertionSortSpan) {
      ArrayPartition(slots, range, after, pending);
    } else if (range.lo < range.hi) {
      ArrayInsertionSort(slots, range, after);
    }
  }
}

// Sort and SortWith of strings: the steps above, over keys folded once per
// sort when the elements allow it, else over the strings themselves.
void ArraySortTexts(TULOstring* slots, int32_t upperBound);
void ArraySortTextsBy(const TULOstring* keys, int32_t upperBound, int32_t* order);

// The upper bound of an array that has elements to sort, else -1.
int32_t ArraySortableUpperBound(Array* array);

// The order of a SortWith: checks the arrays listed after the key array (up
// to the nil that ends the list) and holds the order vector that the sort
// rearranges instead of the keys.
class ArrayParallelSort {
 public:
  // Raises OutOfBoundsException, and stays not ready, when a listed array is
  // not one-dimensional with the key array's upper bound.
  ArrayParallelSort(int32_t upperBound, va_list list);
  ArrayParallelSort(const ArrayParallelSort&) = delete;
  ArrayParallelSort& operator=(const ArrayParallelSort&) = delete;
  ~ArrayParallelSort();

  bool Ready() const { return mOrder != nullptr; }
  int32_t* Order() const { return mOrder; }
  // Puts the key array's elements, then each listed array's, in the sorted order.
  void Rearrange(Array* keys, int32_t keySize);

 private:
  int32_t mCount;
  SimpleVector<Array*> mListed;
  int32_t* mOrder = nullptr;
  uint8_t* mVisited = nullptr;
};

// Kinds whose equal elements are the same bits, so that every correct sort
// leaves the same array as the steps above; those use the library's sort,
// which no order of the input makes slow. Reals (a NaN sorts like every
// value, and 0 equals -0) and strings (equal without regard to case) keep the steps.
template <typename E>
constexpr bool kArrayEqualElementsAreIdentical =
    E::kCode != kArraySingle && E::kCode != kArrayDouble && E::kCode != kArrayString;

template <typename E>
void ArraySort1(Array* array) {
  const int32_t upperBound = ArraySortableUpperBound(array);
  if (upperBound < 0) return;
  using Stored = typename E::Stored;
  auto* slots = static_cast<Stored*>(array->buffer);
  if constexpr (kArrayEqualElementsAreIdentical<E>) {
    std::sort(slots, slots + upperBound + 1, [](Stored a, Stored b) { return ArraySortsAfter<E>(b, a); });
  } else if constexpr (E::kCode == kArrayString) {
    ArraySortTexts(slots, upperBound);
  } else if constexpr (kArraySortsReals<E>) {
    using Bits = ArrayRealBits<Stored>;
    ArraySortSlots(reinterpret_cast<Bits*>(slots), upperBound, [](Bits a, Bits b) { return ArrayRealBitsAfter(a.bits, b.bits); });
  } else {
    ArraySortSlots(slots, upperBound, [](Stored a, Stored b) { return ArraySortsAfter<E>(a, b); });
  }
}

// The key array, then further arrays, then nil. An empty or missing String
// key array returns before the list is looked at; other kinds check the list
// even when they have no key to sort.
template <typename E>
void ArraySortWith1(Array* keys, ...) {
  if (E::kCode == kArrayString ? ArraySortableUpperBound(keys) < 0 : !keys) return;
  va_list list;
  va_start(list, keys);
  ArrayParallelSort sort(keys->upperBounds[0], list);
  va_end(list);
  if (!sort.Ready()) return;
  if constexpr (kArraySortsReals<E>) {
    const auto* keyBits = static_cast<const ArrayRealBits<typename E::Stored>*>(keys->buffer);
    ArraySortSlots(sort.Order(), keys->upperBounds[0],
                   [keyBits](int32_t a, int32_t b) { return ArrayRealBitsAfter(keyBits[a].bits, keyBits[b].bits); });
  } else if constexpr (E::kCode == kArrayString) {
    ArraySortTextsBy(static_cast<const TULOstring*>(keys->buffer), keys->upperBounds[0], sort.Order());
  } else {
    const auto* keyElements = static_cast<const typename E::Stored*>(keys->buffer);
    ArraySortSlots(sort.Order(), keys->upperBounds[0],
                   [keyElements](int32_t a, int32_t b) { return ArraySortsAfter<E>(keyElements[a], keyElements[b]); });
  }
  sort.Rearrange(keys, sizeof(typename E::Stored));
}

}  // namespace kq
