// Rearranging an element buffer by a permutation, each element moved once by
// following the permutation's cycles.
#pragma once

#include <cstdint>

namespace kq {

// Afterwards position i holds the element that stood at permutation[i].
// Elements are `elementSize` bytes wide: 1, 2, 4 or 8; any other width moves
// nothing and answers false. `visited` is scratch room of `count` bytes.
bool ArrayApplyPermutation(void* buffer, int32_t elementSize, const int32_t* permutation, int32_t count,
                           uint8_t* visited);

}  // namespace kq
