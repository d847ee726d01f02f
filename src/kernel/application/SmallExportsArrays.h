// Direct access to array elements for compiled code that calls the entries of
// an array's method table itself instead of going through the array exports.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "kernel/containers/Array.h"

namespace kq {

// Exported. The insert, get and set entries of the array's method table.
void* RuntimeArrayDirectGetInsertProc(Array* array);
void* RuntimeArrayDirectGetGetProc(Array* array);
void* RuntimeArrayDirectGetSetProc(Array* array);

// Exported. The element at the index through the array's get entry (which
// raises for an index out of range); strings and objects come with a reference.
TULOstring RuntimeDirectReadStringArray(Array* array, int32_t index);
RuntimeObjectHeader* RuntimeDirectReadObjectArray(Array* array, int32_t index);
int32_t RuntimeDirectReadIntArray(Array* array, int32_t index);
// Copies the element's bytes to destination; a nil destination is reported.
void RuntimeDirectReadStructureArray(Array* array, int32_t index, void* destination);

// Exported. A one-dimensional array of the element type with indexes 0 to upperBound.
Array* RuntimeArrayCreateSingleDimBoundedArray(int32_t elementType, int32_t upperBound);

}  // namespace kq
