// Element access of the typed arrays: one straight-line function per element
// kind, shape and operation. Checked forms raise OutOfBoundsException for an
// index out of range and then return zero (or -1) and change nothing.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/containers/Array.h"
#include "lang/ArrayFoundation.h"

namespace kq {

template <typename E>
typename E::Result ArrayRead(Array* array, int32_t position) {
  typename E::Stored value = static_cast<typename E::Stored*>(array->buffer)[position];
  E::Retain(value);  // the caller receives its own reference
  return value;
}

// Retaining first keeps an element alive when it is stored over itself.
template <typename E>
void ArrayWrite(Array* array, int32_t position, typename E::Stored value) {
  typename E::Stored* slot = static_cast<typename E::Stored*>(array->buffer) + position;
  E::Retain(value);
  E::Release(*slot);
  *slot = value;
}

// One unsigned test covers both ends: a negative index reads as a huge one,
// and an empty array (upper bound -1) has room for none.
inline bool ArrayInRange1(Array* array, int32_t i) {
  if (static_cast<uint32_t>(i) < static_cast<uint32_t>(array->upperBounds[0]) + 1u) return true;
  RaiseOutOfBoundsException();
  return false;
}

inline bool ArrayInRange2(Array* array, int32_t i, int32_t j) {
  if (i >= 0 && i <= array->upperBounds[0] && j >= 0 && j <= array->upperBounds[1]) return true;
  RaiseOutOfBoundsException();
  return false;
}

inline int32_t ArrayPosition2(Array* array, int32_t i, int32_t j) { return i + j * (array->upperBounds[0] + 1); }

// The checked position of the general forms' indices, raising when one is out of range.
inline int32_t ArrayCheckedPositionN(Array* array, va_list indices) {
  int32_t position = ArrayCheckedPosition(array->dimensions, array->upperBounds, indices);
  if (position < 0) RaiseOutOfBoundsException();
  return position;
}

template <typename E>
typename E::Result ArrayGet1(Array* array, int32_t i) {
  return ArrayInRange1(array, i) ? ArrayRead<E>(array, i) : typename E::Result{};
}

template <typename E>
void ArraySet1(Array* array, typename E::Stored value, int32_t i) {
  if (ArrayInRange1(array, i)) ArrayWrite<E>(array, i, value);
}

template <typename E>
typename E::Result ArrayGetUnchecked1(Array* array, int32_t i) {
  return ArrayRead<E>(array, i);
}

template <typename E>
void ArraySetUnchecked1(Array* array, typename E::Stored value, int32_t i) {
  ArrayWrite<E>(array, i, value);
}

template <typename E>
typename E::Result ArrayGet2(Array* array, int32_t i, int32_t j) {
  return ArrayInRange2(array, i, j) ? ArrayRead<E>(array, ArrayPosition2(array, i, j)) : typename E::Result{};
}

template <typename E>
void ArraySet2(Array* array, typename E::Stored value, int32_t i, int32_t j) {
  if (ArrayInRange2(array, i, j)) ArrayWrite<E>(array, ArrayPosition2(array, i, j), value);
}

template <typename E>
typename E::Result ArrayGetUnchecked2(Array* array, int32_t i, int32_t j) {
  return ArrayRead<E>(array, ArrayPosition2(array, i, j));
}

template <typename E>
void ArraySetUnchecked2(Array* array, typename E::Stored value, int32_t i, int32_t j) {
  ArrayWrite<E>(array, ArrayPosition2(array, i, j), value);
}

// The general forms take one index per dimension (none for zero dimensions).
template <typename E>
typename E::Result ArrayGetN(Array* array, ...) {
  va_list indices;
  va_start(indices, array);
  int32_t position = ArrayCheckedPositionN(array, indices);
  va_end(indices);
  return position < 0 ? typename E::Result{} : ArrayRead<E>(array, position);
}

template <typename E>
void ArraySetN(Array* array, typename E::Stored value, ...) {
  va_list indices;
  va_start(indices, value);
  int32_t position = ArrayCheckedPositionN(array, indices);
  va_end(indices);
  if (position >= 0) ArrayWrite<E>(array, position, value);
}

template <typename E>
typename E::Result ArrayGetUncheckedN(Array* array, ...) {
  va_list indices;
  va_start(indices, array);
  int32_t position = ArrayPosition(array->dimensions, array->upperBounds, indices);
  va_end(indices);
  return ArrayRead<E>(array, position);
}

template <typename E>
void ArraySetUncheckedN(Array* array, typename E::Stored value, ...) {
  va_list indices;
  va_start(indices, value);
  int32_t position = ArrayPosition(array->dimensions, array->upperBounds, indices);
  va_end(indices);
  ArrayWrite<E>(array, position, value);
}

// A start of -1 searches the whole array, like 0. The searched value is held
// for the length of the search, so the caller's reference is never the last.
template <typename E>
int32_t ArrayIndexOf1(Array* array, typename E::Stored value, int32_t start) {
  if (!array || !array->buffer || array->upperBounds[0] < 0) return -1;
  int32_t upperBound = array->upperBounds[0];
  if (start < -1 || start > upperBound) {
    RaiseOutOfBoundsException();
    return -1;
  }
  E::Retain(value);
  const auto* elements = static_cast<const typename E::Stored*>(array->buffer);
  int32_t found = -1;
  for (int32_t i = start < 0 ? 0 : start; i <= upperBound && found < 0; ++i) {
    if (E::Equal(elements[i], value)) found = i;
  }
  E::Release(value);
  return found;
}

}  // namespace kq
