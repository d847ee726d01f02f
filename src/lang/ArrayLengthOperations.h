// Redim, Insert and Remove of the typed arrays: one function per element kind
// over the byte operations of ArrayStorage.h. Counted kinds retain what they
// insert and release what they drop.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdlib>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/Array.h"
#include "lang/ArrayFoundation.h"
#include "lang/ArrayStorage.h"

namespace kq {

template <typename E>
ArrayStorage ArrayTypedStorage(Array* array) {
  return ArrayStorageOf(array, sizeof(typename E::Stored));
}

template <typename E>
void ArrayReleaseDropped(const ArrayDropped& dropped) {
  auto* elements = static_cast<typename E::Stored*>(dropped.elements);
  for (uint32_t i = 0; i < dropped.count; ++i) E::Release(elements[i]);
  std::free(elements);
}

template <typename E>
void ArrayRedim1(Array* array, int32_t newUpperBound) {
  if (!array) {
    ReportFailure(kArraySourcePath, 0, "array");
    return;
  }
  ArrayReleaseDropped<E>(ArrayResize1(ArrayTypedStorage<E>(array), newUpperBound));
}

// Index ub + 1 appends.
template <typename E>
void ArrayInsert1(Array* array, int32_t index, typename E::Stored value) {
  if (!array) {
    RaiseNilObjectException();
    return;
  }
  void* slot = nullptr;
  if (!ArrayOpenSlot(ArrayTypedStorage<E>(array), index, &slot)) return;
  *static_cast<typename E::Stored*>(slot) = value;
  E::Retain(value);
}

template <typename E>
void ArrayRemove1(Array* array, int32_t index) {
  if (!array) {
    RaiseOutOfBoundsException();
    return;
  }
  ArrayReleaseDropped<E>(ArrayCloseSlot(ArrayTypedStorage<E>(array), index));
}

// The two-dimensional and general tables' Redim: one new upper bound per dimension.
template <typename E>
void ArrayRedimN(Array* array, ...) {
  va_list bounds;
  va_start(bounds, array);
  ArrayDropped dropped = ArrayReshape(ArrayTypedStorage<E>(array), bounds);
  va_end(bounds);
  ArrayReleaseDropped<E>(dropped);
}

}  // namespace kq
