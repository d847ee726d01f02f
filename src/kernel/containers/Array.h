// The language's arrays. Compiled code and plug-ins read the records below and
// call the entries of their method tables directly, so every layout is fixed.
// Three record forms share the "Array" class: typed arrays, structure arrays
// and cast wrappers (a class-checking view of an Object array).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

enum ArrayElementType : int32_t {
  kArrayInt32 = 0,
  kArraySingle = 1,
  kArrayDouble = 2,
  kArrayString = 3,
  kArrayObject = 4,
  kArrayUInt8 = 5,
  kArrayInt8 = 6,
  kArrayUInt16 = 7,
  kArrayInt16 = 8,
  kArrayUInt32 = 9,
  kArrayUInt64 = 10,
  kArrayInt64 = 11,
  kArrayStructure = 12,
  kArrayPtr = 13,
  kArrayColor = 14,
  kArrayCurrency = 15,
  kArrayBoolean = 16,
};

// Each word is a plain function, or nil where the operation does not exist.
// Get, Set, their unchecked forms and IndexOf take and return values in the
// element's natural width, so those words have no single C++ type.
struct ArrayMethodTable {
  void* get;
  void* set;
  void* getUnchecked;
  void* setUnchecked;
  void* redim;
  void* insert;
  void* remove;
  void* sort;
  void* sortWith;
  void* indexOf;
  void* shuffle;
  void* uBound;
  void* retainElement;
  void* releaseElement;
  void* freeBuffer;
  void* elementSize;
  void* elementType;
  void* elementDescriptor;
  void* unused[6];
};
static_assert(sizeof(ArrayMethodTable) == 24 * 4, "array method table");
static_assert(offsetof(ArrayMethodTable, redim) == 4 * 4 && offsetof(ArrayMethodTable, indexOf) == 9 * 4 &&
                  offsetof(ArrayMethodTable, uBound) == 11 * 4 && offsetof(ArrayMethodTable, retainElement) == 12 * 4 &&
                  offsetof(ArrayMethodTable, freeBuffer) == 14 * 4 && offsetof(ArrayMethodTable, elementType) == 16 * 4 &&
                  offsetof(ArrayMethodTable, elementDescriptor) == 17 * 4,
              "array method table slots");

constexpr int32_t kArrayGrowthStep = 16;

// A typed array; the record is 44 + 4 x dimensions bytes. Elements are dense,
// the first index varying fastest; zero dimensions hold exactly one element.
struct Array {
  RuntimeObjectHeader header;
  const ArrayMethodTable* methodTable;
  void* buffer;  // nil when the array holds no element
  int32_t dimensions;
  int32_t bufferLength;  // capacity in bytes
  int32_t growthStep;
  int32_t upperBounds[];  // -1: the dimension is empty
};
static_assert(sizeof(Array) == 44 && offsetof(Array, methodTable) == 24 && offsetof(Array, buffer) == 28 &&
                  offsetof(Array, dimensions) == 32 && offsetof(Array, bufferLength) == 36 &&
                  offsetof(Array, growthStep) == 40 && offsetof(Array, upperBounds) == 44,
              "array record");

// An array of raw structures; the record is 52 + 4 x dimensions bytes.
struct StructureArray {
  RuntimeObjectHeader header;
  const ArrayMethodTable* methodTable;
  void* buffer;
  TULOstring structureName;  // one reference held
  int32_t elementSize;
  int32_t dimensions;
  int32_t bufferLength;
  int32_t growthStep;
  int32_t upperBounds[];
};
static_assert(sizeof(StructureArray) == 52 && offsetof(StructureArray, methodTable) == 24 &&
                  offsetof(StructureArray, buffer) == 28 && offsetof(StructureArray, structureName) == 32 &&
                  offsetof(StructureArray, elementSize) == 36 && offsetof(StructureArray, dimensions) == 40 &&
                  offsetof(StructureArray, bufferLength) == 44 && offsetof(StructureArray, growthStep) == 48 &&
                  offsetof(StructureArray, upperBounds) == 52,
              "structure array record");

struct ArrayCastWrapper {
  RuntimeObjectHeader header;
  const ArrayMethodTable* methodTable;
  void* buffer;  // the wrapped array's buffer when the wrapper was made; the wrapper never reads it
  Array* wrappedArray;  // one reference held
  RuntimeClass* elementClass;
};
static_assert(sizeof(ArrayCastWrapper) == 40 && offsetof(ArrayCastWrapper, methodTable) == 24 &&
                  offsetof(ArrayCastWrapper, buffer) == 28 && offsetof(ArrayCastWrapper, wrappedArray) == 32 &&
                  offsetof(ArrayCastWrapper, elementClass) == 36,
              "cast wrapper record");

// The signatures of the slots that are the same for every table.
using ArrayUBoundFunction = int32_t (*)(Array* array, int32_t dimension);
using ArrayFreeBufferFunction = void (*)(Array* array);
using ArrayElementSizeFunction = int32_t (*)(Array* array);
using ArrayElementTypeFunction = int32_t (*)(Array* array);
using ArrayElementDescriptorFunction = void* (*)(Array* array);

// The class record shared by every array record.
RuntimeClass* ArrayClass();
bool ObjectIsArray(const RuntimeObjectHeader* object);

// The table for an element type (any code but Structure) and dimension count;
// nil for an unknown code.
const ArrayMethodTable* ArrayTypedTable(int32_t elementType, int32_t dimensions);
const ArrayMethodTable* StructureArrayTable();
const ArrayMethodTable* ArrayCastWrapperTable();

// Bytes per element of a typed element code; 0 for Structure and unknown codes.
int32_t ArrayElementSizeOf(int32_t elementType);

// Sets bufferLength to the size of all elements and buffer to a zero-filled
// block of it (nil when the size is below 1). False when the block could not be made.
bool ArrayAllocElements(void** buffer, int32_t* bufferLength, int32_t dimensions, const int32_t* upperBounds,
                        int32_t elementSize);

// The class's destruction hook: frees the elements through the table.
void ArrayDestroyDispatch(RuntimeObjectHeader* array);

// Exported.
Array* CreateArray(int32_t dimensions, int32_t elementType, ...);
StructureArray* RuntimeCreateStructureArray(TULOstring structureName, int32_t dimensions, int32_t elementSize, ...);
Array* RuntimeCreateArrayCastWrapper(Array* array, RuntimeClass* elementClass);
void RuntimeLockArray(Array* array);
void RuntimeUnlockArray(Array* array);
void RuntimeLockUnlockArrays(Array* newArray, Array* oldArray);
int32_t RuntimeUBound(Array* array);
int32_t RuntimeUBound2Param(Array* array, int32_t dimension);

}  // namespace kq
