// Shuffle: every element of an array of any shape, taken as one run in
// storage order, put in random order by the language's Rnd. Elements change
// places as they are, so no reference count changes.
#pragma once

#include <cstdint>
#include <utility>

#include "kernel/containers/Array.h"
#include "lang/MathFunctions.h"

namespace kq {

// The number of elements a shuffle takes: 0, so that nothing moves, when
// there is no buffer, no dimension or a first dimension of fewer than two.
inline uint32_t ArrayShuffleCount(const void* buffer, int32_t dimensions, const int32_t* upperBounds) {
  if (!buffer || dimensions < 1 || upperBounds[0] < 1) return 0;
  uint32_t count = 1;
  for (int32_t d = 0; d < dimensions; ++d) count *= static_cast<uint32_t>(upperBounds[d]) + 1;
  return count;
}

// A fraction in [0, 1) fine enough to reach each of the positions. One draw
// of Rnd's 20 bits leaves most of more than 2^20 positions unreachable, so
// those take a second draw for 40 bits.
inline double ArrayShuffleFraction(uint32_t positions) {
  constexpr uint32_t kRndPositions = 1u << 20;
  const double first = rnd();
  if (positions <= kRndPositions) return first;
  return first + rnd() / kRndPositions;
}

// From the last position down to the second, exchanges each with a position
// drawn at or below it.
template <typename Exchange>
void ArrayShuffleDraw(uint32_t count, Exchange exchange) {
  if (count < 2) return;
  for (uint32_t p = count - 1; p > 0; --p) exchange(p, static_cast<uint32_t>(ArrayShuffleFraction(p + 1) * (p + 1.0)));
}

template <typename E>
void ArrayShuffle(Array* array) {
  if (!array) return;
  auto* elements = static_cast<typename E::Stored*>(array->buffer);
  ArrayShuffleDraw(ArrayShuffleCount(array->buffer, array->dimensions, array->upperBounds),
                   [elements](uint32_t p, uint32_t j) { std::swap(elements[p], elements[j]); });
}

}  // namespace kq
