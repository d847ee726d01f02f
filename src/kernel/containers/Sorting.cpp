#include "kernel/containers/Sorting.h"

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

// Below this many items, exchanging out-of-order pairs beats partitioning.
constexpr int32_t kExchangeSortLimit = 5;
// The larger part of every partition waits while the smaller one (at most
// half) is sorted, so 32-bit index ranges never nest deeper than this.
constexpr int kMaxPendingRanges = 32;

struct IndexRange {
  int32_t lo;
  int32_t hi;  // excluded
  int32_t Size() const { return hi - lo; }
};

struct CallbackOperations {
  SortCompareCallback compare;
  SortSwapCallback swap;
  void* userData;
  int32_t Compare(int32_t a, int32_t b) { return compare(a, b, userData); }
  void Swap(int32_t a, int32_t b) { swap(a, b, userData); }
};

template <typename Operations>
void ExchangeSort(Operations& ops, IndexRange range) {
  for (int32_t i = range.lo; i < range.hi - 1; ++i) {
    for (int32_t j = i + 1; j < range.hi; ++j) {
      if (ops.Compare(i, j) > 0) ops.Swap(i, j);
    }
  }
}

// Partitions around the middle item and returns where it ends up. Both scans
// stop at items equal to the pivot, so runs of equal items split evenly.
template <typename Operations>
int32_t Partition(Operations& ops, IndexRange range) {
  const int32_t lo = range.lo;
  const int32_t middle = lo + range.Size() / 2;
  if (middle != lo) ops.Swap(lo, middle);
  int32_t i = lo;
  int32_t j = range.hi;
  for (;;) {
    while (++i < range.hi && ops.Compare(i, lo) < 0) {
    }
    while (--j > lo && ops.Compare(lo, j) < 0) {
    }
    if (i >= j) break;
    ops.Swap(i, j);
  }
  if (j != lo) ops.Swap(lo, j);
  return j;
}

template <typename Operations>
void QuickSort(Operations& ops, IndexRange range) {
  IndexRange pending[kMaxPendingRanges];
  int depth = 0;
  for (;;) {
    if (range.Size() < kExchangeSortLimit) {
      ExchangeSort(ops, range);
      if (depth == 0) return;
      range = pending[--depth];
      continue;
    }
    int32_t pivot = Partition(ops, range);
    IndexRange left{range.lo, pivot};
    IndexRange right{pivot + 1, range.hi};
    bool leftIsSmaller = left.Size() < right.Size();
    pending[depth++] = leftIsSmaller ? right : left;
    range = leftIsSmaller ? left : right;
  }
}

}  // namespace

void SortWithCallbacks(int32_t lo, int32_t hi, SortCompareCallback compare, SortSwapCallback swap,
                       void* userData) {
  if (!userData || !compare || !swap || hi <= lo) return;
  CallbackOperations ops{compare, swap, userData};
  QuickSort(ops, IndexRange{lo, hi});
}

void SortWithDelegate(SortDelegate* delegate, int32_t n) {
  if (!delegate) {
    ReportFailure("Universal/utility", 290, "delegate");
    return;
  }
  if (n > 1) QuickSort(*delegate, IndexRange{0, n});
}

}  // namespace kq
