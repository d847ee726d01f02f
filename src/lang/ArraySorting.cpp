/*
 * Holds the parts of a sort that do not depend on the element type. The ArrayParallelSort
 * constructor checks the listed arrays and fills the order vector with 0 up to the upper bound;
 * the caller sorts that vector by comparing the keys it points at, and Rearrange then applies the
 * result to the keys and to each listed array.
 */
#include "lang/ArraySorting.h"

#include <new>
#include <numeric>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/ArrayFoundation.h"
#include "lang/ArrayPermutation.h"

namespace kq {
namespace {

// A cast wrapper's own buffer word is its wrapped array's storage as it was
// when the wrapper was made; the wrapped array holds the current one.
Array* StorageRecord(Array* array) {
  if (array->methodTable != ArrayCastWrapperTable()) return array;
  return reinterpret_cast<ArrayCastWrapper*>(array)->wrappedArray;
}

int32_t ElementSizeOf(Array* array) {
  return reinterpret_cast<ArrayElementSizeFunction>(array->methodTable->elementSize)(array);
}

}  // namespace

int32_t ArraySortableUpperBound(Array* array) {
  // Emptiness is tested first, so an array whose first dimension is empty gives -1 whatever its
  // number of dimensions.
  if (!array || !array->buffer || array->upperBounds[0] < 0) return -1;
  if (array->dimensions != 1) ReportFailure(kArraySourcePath, 0, "1 == array->dimensions");
  return array->upperBounds[0];
}

ArrayParallelSort::ArrayParallelSort(int32_t upperBound, va_list list) : mCount(upperBound + 1) {
  for (auto* listed = va_arg(list, Array*); listed; listed = va_arg(list, Array*)) {
    if (RuntimeUBound2Param(listed, -1) != 1 || RuntimeUBound2Param(listed, 1) != upperBound) {
      RaiseOutOfBoundsException();
      return;
    }
    if (!mListed.Append(listed)) {
      ArrayRaiseOutOfMemory();
      return;
    }
  }
  mOrder = new (std::nothrow) int32_t[mCount];
  mVisited = new (std::nothrow) uint8_t[mCount];
  if (!mOrder || !mVisited) {
    // Ready looks at mOrder alone, so it must be null even when only mVisited failed; the
    // destructor frees mVisited.
    delete[] mOrder;
    mOrder = nullptr;
    ArrayRaiseOutOfMemory();
    return;
  }
  std::iota(mOrder, mOrder + mCount, 0);
}

ArrayParallelSort::~ArrayParallelSort() {
  delete[] mOrder;
  delete[] mVisited;
}

void ArrayParallelSort::Rearrange(Array* keys, int32_t keySize) {
  ArrayApplyPermutation(keys->buffer, keySize, mOrder, mCount, mVisited);
  for (uint32_t i = 0; i < mListed.Count(); ++i) {
    // Listed arrays may hold other element types than the keys, so each one is asked for its own
    // size.
    if (!ArrayApplyPermutation(StorageRecord(mListed[i])->buffer, ElementSizeOf(mListed[i]), mOrder, mCount,
                               mVisited)) {
      ReportFailure(kArraySourcePath, 0, "0");
    }
  }
}

}  // namespace kq
