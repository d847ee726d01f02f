// Arrays of raw structures: Get hands out the address of the element inside
// the buffer, Set copies element-size bytes from an address. Both check their
// indices in the checked and the unchecked slots alike.
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "kernel/CodeAddress.h"
#include "kernel/ExceptionRaise.h"
#include "kernel/ExportedStrings.h"
#include "lang/Array.h"
#include "lang/ArrayFoundation.h"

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

// Redim, Insert and Shuffle of structure arrays are not part of the run-time yet: nil.
const ArrayMethodTable kStructureArrayTable = {
    CodeAddress(&StructureGet), CodeAddress(&StructureSet), CodeAddress(&StructureGet), CodeAddress(&StructureSet),
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, CodeAddress(&StructureUBound), nullptr, nullptr,
    CodeAddress(&StructureFreeBuffer), CodeAddress(&StructureElementSize), CodeAddress(&StructureElementType),
    CodeAddress(&StructureTypeName), {}};

}  // namespace

const ArrayMethodTable* StructureArrayTable() { return &kStructureArrayTable; }

}  // namespace kq
