#include "lang/ArrayFoundation.h"

#include <algorithm>
#include <climits>

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/Array.h"

namespace kq {
namespace {

// Beyond this the record's own size would not fit in 32 bits.
constexpr int32_t kMostDimensions = (INT32_MAX - static_cast<int32_t>(sizeof(StructureArray))) / 4;

}  // namespace

const char kArraySourcePath[] = "../Common/RuntimeArrayFoundation";

RuntimeObjectHeader* ArrayNewRecord(size_t size) {
  // The three record forms and every dimension count share one class, so its
  // instance size is set to the size of each record as it is made.
  RuntimeClass* arrayClass = ArrayClass();
  arrayClass->instanceSize = static_cast<uint32_t>(size);
  RuntimeObjectHeader* record = RuntimeNewObject(arrayClass);
  if (!record) ReportFailure(kArraySourcePath, 0, "out");
  return record;
}

// Arrays whose count needs more than 32 bits are never made, except with an
// empty dimension; the product modulo 2^64 is then still 0.
uint64_t ArrayElementCount(int32_t dimensions, const int32_t* upperBounds) {
  uint64_t count = 1;
  for (int32_t d = 0; d < dimensions; ++d) count *= static_cast<uint64_t>(int64_t{upperBounds[d]} + 1);
  return count;
}

// Positions are summed modulo 2^32: the position of an element that exists
// fits, while a stride past the last dimension may not.
int32_t ArrayCheckedPosition(int32_t dimensions, const int32_t* upperBounds, va_list indices) {
  uint32_t position = 0;
  uint32_t stride = 1;
  for (int32_t d = 0; d < dimensions; ++d) {
    int32_t index = va_arg(indices, int32_t);
    if (index < 0 || index > upperBounds[d]) return -1;
    position += static_cast<uint32_t>(index) * stride;
    stride *= static_cast<uint32_t>(upperBounds[d]) + 1;
  }
  return static_cast<int32_t>(position);
}

int32_t ArrayPosition(int32_t dimensions, const int32_t* upperBounds, va_list indices) {
  uint32_t position = 0;
  uint32_t stride = 1;
  for (int32_t d = 0; d < dimensions; ++d) {
    position += static_cast<uint32_t>(va_arg(indices, int32_t)) * stride;
    stride *= static_cast<uint32_t>(upperBounds[d]) + 1;
  }
  return static_cast<int32_t>(position);
}

void ArrayRaiseOutOfMemory() { RaiseNewExceptionOfDefinition(OutOfMemoryExceptionClassDefinition()); }

bool ArrayAcceptSize(uint64_t count, int32_t elementSize) {
  if (elementSize >= 0 && count <= UINT32_MAX && count * static_cast<uint64_t>(elementSize) <= INT32_MAX) {
    return true;
  }
  ArrayRaiseOutOfMemory();
  return false;
}

bool ArrayAcceptBounds(int32_t dimensions, va_list bounds, int32_t elementSize) {
  if (dimensions < 0) {
    RaiseOutOfBoundsException();
    return false;
  }
  if (dimensions > kMostDimensions) {
    ArrayRaiseOutOfMemory();
    return false;
  }
  // Capped just above 32 bits, so the product itself can never wrap.
  constexpr uint64_t kTooMany = uint64_t{UINT32_MAX} + 1;
  uint64_t count = 1;
  for (int32_t d = 0; d < dimensions; ++d) {
    int32_t upperBound = va_arg(bounds, int32_t);
    if (upperBound < -1) {
      RaiseOutOfBoundsException();
      return false;
    }
    count = std::min(count * static_cast<uint64_t>(int64_t{upperBound} + 1), kTooMany);
  }
  return ArrayAcceptSize(count, elementSize);
}

int32_t ArrayUBoundOf(int32_t dimensions, const int32_t* upperBounds, int32_t dimension) {
  if (dimension == -1) return dimensions;
  if (dimension >= 1 && dimension <= dimensions) return upperBounds[dimension - 1];
  RaiseOutOfBoundsException();
  return -1;
}

}  // namespace kq
