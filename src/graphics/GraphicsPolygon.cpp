/*
 * Reads and shifts polygon point arrays through the accessors in each array's own method table.
 */
#include "graphics/GraphicsPolygon.h"

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

namespace {

using Int32Getter = int32_t (*)(Array* array, int32_t index);
using Int32Setter = void (*)(Array* array, int32_t value, int32_t index);

}  // namespace

int32_t PolygonElement(Array* points, int32_t index) {
  // The cast fixes the signature, so the array must hold 32-bit integers.
  return reinterpret_cast<Int32Getter>(points->methodTable->get)(points, index);
}

Array* PolygonOffsetCopy(Array* points, int32_t dx, int32_t dy) {
  const int32_t upperBound = RuntimeUBound(points);
  Array* copy = CreateArray(1, kArrayInt32, upperBound);
  if (!copy) {
    ReportFailure("../Common/Graphics", __LINE__, "duplicateArray");
    return nullptr;
  }
  auto set = reinterpret_cast<Int32Setter>(copy->methodTable->set);
  for (int32_t i = 0; i <= upperBound; ++i) {
    // With dx 3 and dy 4, {0, 10, 20} becomes {0, 13, 24}; element 0 is copied unshifted.
    const int32_t shift = i == 0 ? 0 : i % 2 == 1 ? dx : dy;
    set(copy, PolygonElement(points, i) + shift, i);
  }
  return copy;
}

}  // namespace kq
