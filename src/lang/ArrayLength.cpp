// Redim, Insert and Remove of one-dimensional arrays. Insert keeps spare room
// that grows by a step doubling up to 131072 elements, so that appending one
// element at a time reallocates only now and then; Redim and Remove leave the
// buffer at its exact size and start the step again at 16.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/Array.h"
#include "lang/ArrayFoundation.h"
#include "lang/ArrayStorage.h"

namespace kq {
namespace {

constexpr int32_t kLargestDoubledStep = 131071;

// These operations sit only in one-dimensional tables, and in the structure
// table whose arrays may have any shape; another shape is left alone.
bool IsOneDimensional(const ArrayStorage& storage) {
  if (storage.dimensions == 1) return true;
  ReportFailure(kArraySourcePath, 0, "1 == array->dimensions");
  return false;
}

uint8_t* BytesOf(const ArrayStorage& storage) { return static_cast<uint8_t*>(*storage.buffer); }

size_t BytesFor(int64_t elements, const ArrayStorage& storage) {
  return static_cast<size_t>(elements) * static_cast<size_t>(storage.elementSize);
}

void Install(const ArrayStorage& storage, void* buffer, size_t length, int32_t upperBound) {
  *storage.buffer = buffer;
  *storage.bufferLength = static_cast<int32_t>(length);
  *storage.growthStep = kArrayGrowthStep;
  storage.upperBounds[0] = upperBound;
}

// The capacity after one growth step; near the 32-bit limit the step gives
// way to the exact size. -1 when even that does not fit (raised).
int64_t GrownLength(const ArrayStorage& storage, int64_t needed) {
  int64_t grown = *storage.bufferLength + int64_t{storage.elementSize} * *storage.growthStep;
  if (grown < needed) {
    ReportFailure(kArraySourcePath, 0, "array->bufferLength >= minimumBufferSize");
    grown = needed;
  }
  if (grown > INT32_MAX) grown = needed;
  if (grown <= INT32_MAX) return grown;
  ArrayRaiseOutOfMemory();
  return -1;
}

// A new buffer of `length` bytes holding the old elements with a gap of one
// element at byte offset `at`; false (raised) when memory ran out.
bool GrowAround(const ArrayStorage& storage, int64_t length, size_t at, size_t end) {
  auto* grown = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length)));
  if (!grown) {
    ArrayRaiseOutOfMemory();
    return false;
  }
  uint8_t* elements = BytesOf(storage);
  std::copy(elements, elements + at, grown);
  std::copy(elements + at, elements + end, grown + at + storage.elementSize);
  std::free(elements);
  *storage.buffer = grown;
  *storage.bufferLength = static_cast<int32_t>(length);
  if (*storage.growthStep <= kLargestDoubledStep) *storage.growthStep *= 2;
  return true;
}

}  // namespace

ArrayDropped ArrayResize1(const ArrayStorage& storage, int32_t newUpperBound) {
  ArrayDropped dropped;
  if (!IsOneDimensional(storage)) return dropped;
  const int32_t upperBound = storage.upperBounds[0];
  if (newUpperBound == upperBound) return dropped;
  if (newUpperBound < -1) {
    RaiseOutOfBoundsException();
    return dropped;
  }
  const int64_t newCount = int64_t{newUpperBound} + 1;
  if (!ArrayAcceptSize(static_cast<uint64_t>(newCount), storage.elementSize)) return dropped;
  const size_t newLength = BytesFor(newCount, storage);
  auto* resized = static_cast<uint8_t*>(newLength > 0 ? std::malloc(newLength) : nullptr);
  if (newLength > 0 && !resized) {
    ArrayRaiseOutOfMemory();
    return dropped;
  }
  uint8_t* old = BytesOf(storage);
  const size_t kept = old ? BytesFor(std::min(upperBound, newUpperBound) + int64_t{1}, storage) : 0;
  std::copy(old, old + kept, resized);
  std::fill(resized + kept, resized + newLength, 0);
  if (newUpperBound < upperBound) {
    dropped.count = static_cast<uint32_t>(upperBound - newUpperBound);
    std::memmove(old, old + kept, BytesFor(dropped.count, storage));
  }
  dropped.elements = old;
  Install(storage, resized, newLength, newUpperBound);
  return dropped;
}

bool ArrayOpenSlot(const ArrayStorage& storage, int32_t index, void** slot) {
  if (!IsOneDimensional(storage)) return false;
  const int32_t upperBound = storage.upperBounds[0];
  if (index < 0 || index > upperBound + 1) {
    RaiseOutOfBoundsException();
    return false;
  }
  const size_t at = BytesFor(index, storage);
  const size_t end = BytesFor(upperBound + int64_t{1}, storage);
  const int64_t needed = (upperBound + int64_t{2}) * storage.elementSize;
  if (needed > *storage.bufferLength) {
    const int64_t length = GrownLength(storage, needed);
    if (length < 0 || !GrowAround(storage, length, at, end)) return false;
  } else {
    std::copy_backward(BytesOf(storage) + at, BytesOf(storage) + end, BytesOf(storage) + end + storage.elementSize);
  }
  ++storage.upperBounds[0];
  *slot = BytesOf(storage) + at;
  return true;
}

ArrayDropped ArrayCloseSlot(const ArrayStorage& storage, int32_t index) {
  ArrayDropped dropped;
  if (!IsOneDimensional(storage)) return dropped;
  const int32_t upperBound = storage.upperBounds[0];
  if (index < 0 || index > upperBound) {
    RaiseOutOfBoundsException();
    return dropped;
  }
  // The last element out leaves a block of no bytes rather than none.
  const size_t newLength = BytesFor(upperBound, storage);
  auto* shrunk = static_cast<uint8_t*>(std::malloc(newLength));
  if (!shrunk && newLength > 0) {
    ArrayRaiseOutOfMemory();
    return dropped;
  }
  uint8_t* old = BytesOf(storage);
  const size_t at = BytesFor(index, storage);
  const size_t next = at + storage.elementSize;
  std::copy(old, old + at, shrunk);
  std::copy(old + next, old + BytesFor(upperBound + int64_t{1}, storage), shrunk + at);
  std::memmove(old, old + at, storage.elementSize);
  dropped = {old, 1};
  Install(storage, shrunk, newLength, upperBound - 1);
  return dropped;
}

}  // namespace kq
