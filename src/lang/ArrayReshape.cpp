// Redim of arrays of any shape: all upper bounds at once, each surviving
// element keeping its index vector (not its linear position).
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "kernel/containers/Array.h"
#include "lang/ArrayFoundation.h"
#include "lang/ArrayStorage.h"

namespace kq {
namespace {

// The linear position of `index` in an array of those bounds, first index fastest.
uint32_t ArrayIndexVectorOffset(const int32_t* index, const int32_t* bounds, int32_t dimensions) {
  uint32_t position = 0;
  uint32_t stride = 1;
  for (int32_t d = 0; d < dimensions; ++d) {
    position += static_cast<uint32_t>(index[d]) * stride;
    stride *= static_cast<uint32_t>(bounds[d]) + 1;
  }
  return position;
}

bool ArrayIndexVectorInBounds(const int32_t* index, const int32_t* bounds, int32_t dimensions) {
  for (int32_t d = 0; d < dimensions; ++d) {
    if (index[d] > bounds[d]) return false;
  }
  return true;
}

// The next index vector in storage order, like an odometer whose first wheel turns fastest.
void AdvanceIndexVector(int32_t* index, const int32_t* bounds, int32_t dimensions) {
  for (int32_t d = 0; d < dimensions; ++d) {
    if (++index[d] <= bounds[d]) return;
    index[d] = 0;
  }
}

}  // namespace

ArrayDropped ArrayReshape(const ArrayStorage& storage, va_list bounds) {
  ArrayDropped dropped;
  const int32_t dimensions = storage.dimensions;
  va_list check;
  va_copy(check, bounds);
  const bool accepted = ArrayAcceptBounds(dimensions, check, storage.elementSize);
  va_end(check);
  if (!accepted) return dropped;
  // The new bounds, then the index vector.
  std::unique_ptr<int32_t[]> vectors(new (std::nothrow) int32_t[2 * static_cast<size_t>(dimensions)]());
  if (!vectors) {
    ArrayRaiseOutOfMemory();
    return dropped;
  }
  int32_t* newBounds = vectors.get();
  int32_t* index = newBounds + dimensions;
  for (int32_t d = 0; d < dimensions; ++d) newBounds[d] = va_arg(bounds, int32_t);
  const size_t size = storage.elementSize;
  const size_t newLength = ArrayElementCount(dimensions, newBounds) * size;
  auto* reshaped = static_cast<uint8_t*>(newLength > 0 ? std::calloc(1, newLength) : nullptr);
  if (newLength > 0 && !reshaped) {
    ArrayRaiseOutOfMemory();
    return dropped;
  }
  auto* old = static_cast<uint8_t*>(*storage.buffer);
  const uint64_t oldCount = old ? ArrayElementCount(dimensions, storage.upperBounds) : 0;
  for (uint64_t position = 0; position < oldCount; ++position) {
    uint8_t* element = old + position * size;
    if (ArrayIndexVectorInBounds(index, newBounds, dimensions)) {
      std::memcpy(reshaped + ArrayIndexVectorOffset(index, newBounds, dimensions) * size, element, size);
    } else {
      std::memmove(old + dropped.count++ * size, element, size);
    }
    AdvanceIndexVector(index, storage.upperBounds, dimensions);
  }
  dropped.elements = old;
  *storage.buffer = reshaped;
  *storage.bufferLength = static_cast<int32_t>(newLength);
  *storage.growthStep = kArrayGrowthStep;
  std::memcpy(storage.upperBounds, newBounds, dimensions * sizeof(int32_t));
  return dropped;
}

}  // namespace kq
