// The element storage of an array record, seen the same way for typed and
// structure arrays, and the operations that change its length or shape. They
// move elements as raw bytes; the callers retain what they store and release
// what is dropped, after the record already describes its new storage, so that
// a destructor run by a release finds the array consistent.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace kq {

struct ArrayStorage {
  void** buffer;
  int32_t* bufferLength;
  int32_t* growthStep;
  int32_t dimensions;
  int32_t* upperBounds;
  int32_t elementSize;
};

// Works on both Array and StructureArray records, which name their fields alike.
template <typename Record>
ArrayStorage ArrayStorageOf(Record* record, int32_t elementSize) {
  return {&record->buffer, &record->bufferLength, &record->growthStep, record->dimensions, record->upperBounds,
          elementSize};
}

// The storage an operation gave up: its dropped elements lie packed at the
// start of `elements`, in the order they held there. The caller releases
// them and then frees `elements` (nil when nothing was given up).
struct ArrayDropped {
  void* elements = nullptr;
  uint32_t count = 0;
};

// One-dimensional Redim: the new upper bound, the elements kept in place and
// new ones zero; the buffer ends at its exact size. An upper bound below -1
// raises OutOfBoundsException and changes nothing.
ArrayDropped ArrayResize1(const ArrayStorage& storage, int32_t newUpperBound);

// One-dimensional Insert: makes room at `index` (0..ub+1) and sets `slot` to
// it; false, with nothing changed, when the index is out of range (raised).
bool ArrayOpenSlot(const ArrayStorage& storage, int32_t index, void** slot);

// One-dimensional Remove: the element at `index` (0..ub) is taken out; an
// index out of range raises OutOfBoundsException and changes nothing.
ArrayDropped ArrayCloseSlot(const ArrayStorage& storage, int32_t index);

// Redim of any shape: the upper bounds, one per dimension, follow in the
// list. Each element whose indices still lie inside the new bounds keeps
// them; new cells are zero. Bounds that make no array raise and change nothing.
ArrayDropped ArrayReshape(const ArrayStorage& storage, va_list bounds);

}  // namespace kq
