/*
 * Reorders a buffer in place, with one copy routine per element width so that each copy has a
 * constant length.
 */
#include "lang/ArrayPermutation.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace kq {
namespace {

// Elements move as raw bytes of a fixed width, whatever their type.
template <size_t Width>
void ApplyPermutation(uint8_t* elements, const int32_t* permutation, int32_t count, uint8_t* visited) {
  // Requires each of 0..count-1 exactly once in the permutation; with a duplicate, as in {1, 1},
  // the inner loop would never get back to its start.
  std::fill(visited, visited + count, 0);
  for (int32_t start = 0; start < count; ++start) {
    if (visited[start]) continue;
    uint8_t saved[Width];
    std::memcpy(saved, elements + start * Width, Width);
    int32_t at = start;
    // With {2, 0, 1} and A B C, A is saved, C goes to 0, B to 2, and A then fills 1, giving C A B.
    for (int32_t next = permutation[at]; next != start; next = permutation[at]) {
      std::memcpy(elements + at * Width, elements + next * Width, Width);
      visited[at] = 1;
      at = next;
    }
    std::memcpy(elements + at * Width, saved, Width);
    visited[at] = 1;
  }
}

}  // namespace

bool ArrayApplyPermutation(void* buffer, int32_t elementSize, const int32_t* permutation, int32_t count,
                           uint8_t* visited) {
  auto* elements = static_cast<uint8_t*>(buffer);
  switch (elementSize) {
    case 1: ApplyPermutation<1>(elements, permutation, count, visited); return true;
    case 2: ApplyPermutation<2>(elements, permutation, count, visited); return true;
    case 4: ApplyPermutation<4>(elements, permutation, count, visited); return true;
    case 8: ApplyPermutation<8>(elements, permutation, count, visited); return true;
    default: return false;
  }
}

}  // namespace kq
