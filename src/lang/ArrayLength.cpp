// Redim, Insert and Remove of one-dimensional arrays. Insert keeps spare room
// that grows by a step doubling up to 131072 elements, so that appending one
// element at a time reallocates only now and then; Redim and Remove leave the
// buffer at its exact size and start the step again at 16.
//
// Those are the lengths the record shows. The block beneath may be larger:
// elements move within it, it is resized with realloc, and it grows by at
// least half of what the allocator says it holds, so that loops of Remove,
// Redim ub + 1 or Insert past the last step cost a constant time per element.
#include <malloc.h>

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

// Makes the block hold at least `length` bytes, keeping its contents; the
// record still tells the old length. False (raised) when memory ran out.
bool Reserve(const ArrayStorage& storage, size_t length) {
  void* block = *storage.buffer;
  const size_t held = block ? malloc_usable_size(block) : 0;
  if (block && length <= held) return true;
  const size_t roomy = std::max(length, held + held / 2);
  void* grown = std::realloc(block, roomy);
  if (!grown && roomy > length) grown = std::realloc(block, length);
  if (!grown) {
    ArrayRaiseOutOfMemory();
    return false;
  }
  *storage.buffer = grown;
  return true;
}

// Room for `length` bytes with a gap of one element at byte offset `at`;
// false (raised) when memory ran out.
bool GrowAround(const ArrayStorage& storage, int64_t length, size_t at, size_t end) {
  if (!Reserve(storage, static_cast<size_t>(length))) return false;
  uint8_t* elements = BytesOf(storage);
  std::memmove(elements + at + storage.elementSize, elements + at, end - at);
  *storage.bufferLength = static_cast<int32_t>(length);
  if (*storage.growthStep <= kLargestDoubledStep) *storage.growthStep *= 2;
  return true;
}

// Gives most of a block back once it holds four times what is left in it;
// the allocator shrinks in place, and a refusal only keeps the room.
void Trim(const ArrayStorage& storage, size_t length) {
  void* block = *storage.buffer;
  if (length == 0 || length >= malloc_usable_size(block) / 4) return;
  if (void* trimmed = std::realloc(block, length)) *storage.buffer = trimmed;
}

// A block of its own holding `length` bytes from `from`, for the caller to
// release; nil (raised) when memory ran out.
void* CopyOut(const uint8_t* from, size_t length) {
  void* copy = std::malloc(std::max<size_t>(length, 1));
  if (!copy) {
    ArrayRaiseOutOfMemory();
    return nullptr;
  }
  std::memcpy(copy, from, length);
  return copy;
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
  const size_t oldLength = BytesFor(upperBound + int64_t{1}, storage);
  if (newLength == 0) {
    // Everything goes: the old block itself carries the dropped elements.
    dropped = {*storage.buffer, static_cast<uint32_t>(upperBound + 1)};
    Install(storage, nullptr, 0, newUpperBound);
    return dropped;
  }
  if (newUpperBound < upperBound) {
    const uint32_t count = static_cast<uint32_t>(upperBound - newUpperBound);
    void* elements = CopyOut(BytesOf(storage) + newLength, BytesFor(count, storage));
    if (!elements) return dropped;
    dropped = {elements, count};
    Trim(storage, newLength);
  } else {
    if (!Reserve(storage, newLength)) return dropped;
    std::memset(BytesOf(storage) + oldLength, 0, newLength - oldLength);
  }
  Install(storage, *storage.buffer, newLength, newUpperBound);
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
  uint8_t* elements = BytesOf(storage);
  const size_t at = BytesFor(index, storage);
  const size_t next = at + storage.elementSize;
  void* removed = CopyOut(elements + at, storage.elementSize);
  if (!removed) return dropped;
  std::memmove(elements + at, elements + next, BytesFor(upperBound + int64_t{1}, storage) - next);
  dropped = {removed, 1};
  Trim(storage, BytesFor(upperBound, storage));
  Install(storage, *storage.buffer, BytesFor(upperBound, storage), upperBound - 1);
  return dropped;
}

}  // namespace kq
