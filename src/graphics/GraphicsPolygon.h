// The Integer arrays that carry polygon points: element 0 is ignored, then
// x and y alternate.
#pragma once

#include <cstdint>

#include "kernel/containers/Array.h"

namespace kq {

// Element i read through the array's own getter.
int32_t PolygonElement(Array* points, int32_t index);
// A new array (one reference, the caller's) of the same upper bound with dx
// added to every x and dy to every y; nil (reported) when it cannot be made.
Array* PolygonOffsetCopy(Array* points, int32_t dx, int32_t dy);

}  // namespace kq
