/*
 * Reaches straight into an array's method table: three functions hand out a raw entry, the typed
 * reads call the get entry through one shared cast, and the structure read copies from the address
 * that get returns. All of these need a non-null array.
 */
#include "kernel/application/SmallExportsArrays.h"

#include <cstring>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

namespace {

// Every get entry takes the array and its index first; one index is all these
// reads pass, whatever the shape.
template <typename T>
T ReadThroughGet(Array* array, int32_t index) {
  // The compiler cannot check this cast, so T must match what the get entry of this array really
  // returns.
  return reinterpret_cast<T (*)(Array*, int32_t)>(array->methodTable->get)(array, index);
}

}  // namespace

void* RuntimeArrayDirectGetInsertProc(Array* array) { return array->methodTable->insert; }

void* RuntimeArrayDirectGetGetProc(Array* array) { return array->methodTable->get; }

void* RuntimeArrayDirectGetSetProc(Array* array) { return array->methodTable->set; }

TULOstring RuntimeDirectReadStringArray(Array* array, int32_t index) {
  return ReadThroughGet<TULOstring>(array, index);
}

RuntimeObjectHeader* RuntimeDirectReadObjectArray(Array* array, int32_t index) {
  return ReadThroughGet<RuntimeObjectHeader*>(array, index);
}

int32_t RuntimeDirectReadIntArray(Array* array, int32_t index) { return ReadThroughGet<int32_t>(array, index); }

void RuntimeDirectReadStructureArray(Array* array, int32_t index, void* destination) {
  if (!destination) {
    ReportFailure("Common/commonruntime", 407, "structure");
    return;
  }
  const void* element = ReadThroughGet<void*>(array, index);
  if (!element) return;  // out of range: already raised
  const auto elementSize = reinterpret_cast<ArrayElementSizeFunction>(array->methodTable->elementSize);
  // The length comes from the array, not the caller, so destination must have room for a whole
  // element.
  std::memcpy(destination, element, static_cast<size_t>(elementSize(array)));
}

Array* RuntimeArrayCreateSingleDimBoundedArray(int32_t elementType, int32_t upperBound) {
  return CreateArray(1, elementType, upperBound);
}

}  // namespace kq
