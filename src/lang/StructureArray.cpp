// Arrays of raw structures: Get hands out the address of the element inside
// the buffer, Set copies element-size bytes from an address. Both check their
// indices in the checked and the unchecked slots alike.
#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "kernel/loader/CodeAddress.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/containers/Array.h"
#include "lang/ArrayFoundation.h"
#include "lang/ArrayShuffle.h"
#include "lang/ArrayStorage.h"

namespace kq {
namespace {

// The element's address, or nil when an index is out of range (raised).
uint8_t* ElementAt(StructureArray* array, va_list indices) {
  int32_t position = ArrayCheckedPosition(array->dimensions, array->upperBounds, indices);
  if (position < 0) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  return static_cast<uint8_t*>(array->buffer) + position * array->elementSize;
}

void* StructureGet(StructureArray* array, ...) {
  va_list indices;
  va_start(indices, array);
  uint8_t* element = ElementAt(array, indices);
  va_end(indices);
  return element;
}

void StructureSet(StructureArray* array, const void* source, ...) {
  va_list indices;
  va_start(indices, source);
  uint8_t* element = ElementAt(array, indices);
  va_end(indices);
  if (element) std::memmove(element, source, array->elementSize);
}

ArrayStorage StorageOf(StructureArray* array) { return ArrayStorageOf(array, array->elementSize); }

// Serves every shape, one-dimensional arrays included.
void StructureRedim(StructureArray* array, ...) {
  va_list bounds;
  va_start(bounds, array);
  ArrayDropped dropped = ArrayReshape(StorageOf(array), bounds);
  va_end(bounds);
  std::free(dropped.elements);
}

// The source may be an element of this very array, which making room moves
// or frees, so its bytes are taken first.
void StructureInsert(StructureArray* array, int32_t index, const void* source) {
  if (!array) {
    RaiseNilObjectException();
    return;
  }
  const size_t size = array->elementSize;
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size]);
  if (!bytes) {
    ArrayRaiseOutOfMemory();
    return;
  }
  std::memcpy(bytes.get(), source, size);
  void* slot = nullptr;
  if (ArrayOpenSlot(StorageOf(array), index, &slot)) std::memcpy(slot, bytes.get(), size);
}

void StructureRemove(StructureArray* array, int32_t index) {
  if (!array) {
    RaiseOutOfBoundsException();
    return;
  }
  std::free(ArrayCloseSlot(StorageOf(array), index).elements);
}

void StructureShuffle(StructureArray* array) {
  auto* elements = static_cast<uint8_t*>(array->buffer);
  const size_t size = array->elementSize;
  ArrayShuffleDraw(ArrayShuffleCount(array->buffer, array->dimensions, array->upperBounds),
                   [elements, size](uint32_t p, uint32_t j) {
                     std::swap_ranges(elements + p * size, elements + (p + 1) * size, elements + j * size);
                   });
}

int32_t StructureUBound(StructureArray* array, int32_t dimension) {
  return ArrayUBoundOf(array->dimensions, array->upperBounds, dimension);
}

void StructureFreeBuffer(StructureArray* array) {
  RuntimeUnlockString(array->structureName);
  array->structureName = nullptr;
  std::free(array->buffer);
  array->buffer = nullptr;
}

int32_t StructureElementSize(StructureArray* array) { return array->elementSize; }

int32_t StructureElementType(StructureArray*) { return kArrayStructure; }

TULOstring StructureTypeName(StructureArray* array) { return RuntimeLockString(array->structureName); }

// Structures have no order and no equality: no Sort, SortWith or IndexOf.
const ArrayMethodTable kStructureArrayTable = {
    CodeAddress(&StructureGet), CodeAddress(&StructureSet), CodeAddress(&StructureGet), CodeAddress(&StructureSet),
    CodeAddress(&StructureRedim), CodeAddress(&StructureInsert), CodeAddress(&StructureRemove), nullptr, nullptr,
    nullptr, CodeAddress(&StructureShuffle), CodeAddress(&StructureUBound), nullptr, nullptr,
    CodeAddress(&StructureFreeBuffer), CodeAddress(&StructureElementSize), CodeAddress(&StructureElementType),
    CodeAddress(&StructureTypeName), {}};

}  // namespace

const ArrayMethodTable* StructureArrayTable() { return &kStructureArrayTable; }

}  // namespace kq
