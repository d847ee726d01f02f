/*
 * Creates typed arrays, structure arrays and cast wrappers. For the first two, the bounds in the
 * argument list are checked and copied into a new record, the method table is set, and zeroed
 * element storage is added last, so a record released for lack of storage already has its table. A
 * cast wrapper gets no storage of its own: it points at the elements of the array it keeps locked.
 */
#include <climits>
#include <cstdarg>
#include <cstdlib>

#include "kernel/strings/ExportedStrings.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/Array.h"
#include "lang/ArrayFoundation.h"

namespace kq {
namespace {

void CopyBounds(int32_t* upperBounds, int32_t dimensions, va_list bounds) {
  for (int32_t d = 0; d < dimensions; ++d) upperBounds[d] = va_arg(bounds, int32_t);
}

// A record for the bounds that follow in the list, with its dimensions,
// bounds and growth step set; nil when the bounds make no array (raised) or
// memory ran out.
template <typename Record>
Record* NewRecordWithBounds(int32_t dimensions, va_list bounds, int32_t elementSize) {
  // Reading a va_list uses it up, so the check walks a copy and CopyBounds still starts at the
  // first bound.
  va_list check;
  va_copy(check, bounds);
  bool accepted = ArrayAcceptBounds(dimensions, check, elementSize);
  va_end(check);
  if (!accepted) return nullptr;
  // Each dimension adds 4 bytes for its upper bound behind the fixed part, so two dimensions add
  // 8.
  auto* record = reinterpret_cast<Record*>(ArrayNewRecord(sizeof(Record) + 4 * static_cast<size_t>(dimensions)));
  if (!record) return nullptr;
  record->dimensions = dimensions;
  record->growthStep = kArrayGrowthStep;
  CopyBounds(record->upperBounds, dimensions, bounds);
  return record;
}

// Gives the record its elements; a record that cannot have them is released
// (its buffer is still nil, so nothing else is freed) and nil returned.
template <typename Record>
Record* FinishWithElements(Record* record, int32_t elementSize) {
  if (ArrayAllocElements(&record->buffer, &record->bufferLength, record->dimensions, record->upperBounds,
                         elementSize)) {
    return record;
  }
  ArrayRaiseOutOfMemory();
  RuntimeUnlockObject(&record->header);
  return nullptr;
}

}  // namespace

bool ArrayAllocElements(void** buffer, int32_t* bufferLength, int32_t dimensions, const int32_t* upperBounds,
                        int32_t elementSize) {
  // Multiplying in 64 bits lets an oversized request be seen instead of wrapping: 600,000,000
  // elements of 4 bytes make 2,400,000,000, above INT32_MAX, and are refused with the outputs
  // untouched.
  uint64_t size = ArrayElementCount(dimensions, upperBounds) * static_cast<uint64_t>(elementSize);
  if (size > INT32_MAX) return false;
  *bufferLength = static_cast<int32_t>(size);
  *buffer = size < 1 ? nullptr : std::calloc(1, size);
  // An array without elements succeeds with a nil buffer; for any other size, nil means that
  // calloc failed.
  return size < 1 || *buffer;
}

Array* CreateArray(int32_t dimensions, int32_t elementType, ...) {
  const ArrayMethodTable* table = ArrayTypedTable(elementType, dimensions);
  if (!table) ReportFailure(kArraySourcePath, 0, "0");
  int32_t elementSize = ArrayElementSizeOf(elementType);
  va_list bounds;
  va_start(bounds, elementType);
  Array* array = NewRecordWithBounds<Array>(dimensions, bounds, elementSize);
  va_end(bounds);
  if (!array) return nullptr;
  array->methodTable = table;
  return FinishWithElements(array, elementSize);
}

StructureArray* RuntimeCreateStructureArray(TULOstring structureName, int32_t dimensions, int32_t elementSize,
                                            ...) {
  va_list bounds;
  va_start(bounds, elementSize);
  StructureArray* array = NewRecordWithBounds<StructureArray>(dimensions, bounds, elementSize);
  va_end(bounds);
  if (!array) return nullptr;
  // These fields are filled before the elements are allocated, since FinishWithElements may
  // already release the record.
  array->methodTable = StructureArrayTable();
  array->elementSize = elementSize;
  array->structureName = RuntimeLockString(structureName);
  return FinishWithElements(array, elementSize);
}

// The caller receives one reference either way: to the array itself when no class is given or it
// already is a wrapper, otherwise to a new wrapper.
Array* RuntimeCreateArrayCastWrapper(Array* array, RuntimeClass* elementClass) {
  if (!array) return nullptr;
  RuntimeLockArray(array);
  if (!elementClass || array->methodTable == ArrayCastWrapperTable()) return array;
  auto* wrapper = reinterpret_cast<ArrayCastWrapper*>(ArrayNewRecord(sizeof(ArrayCastWrapper)));
  if (!wrapper) {
    // Undoes the lock taken above, as no wrapper exists to hold it.
    RuntimeUnlockArray(array);
    return nullptr;
  }
  wrapper->methodTable = ArrayCastWrapperTable();
  wrapper->buffer = array->buffer;
  // The lock taken at the top now belongs to the wrapper, and CastWrapperFreeBuffer releases it.
  wrapper->wrappedArray = array;
  wrapper->elementClass = elementClass;
  return reinterpret_cast<Array*>(wrapper);
}

}  // namespace kq
