// Sorting of anything addressed by index, through compare and swap operations
// supplied by the caller. Neither keeps the order of equal items.
#pragma once

#include <cstdint>

namespace kq {

// compare gives a negative, zero or positive value.
using SortCompareCallback = int32_t (*)(int32_t a, int32_t b, void* userData);
using SortSwapCallback = void (*)(int32_t a, int32_t b, void* userData);

// Sorts the indexes lo to hi - 1; nothing happens when userData is nil.
void SortWithCallbacks(int32_t lo, int32_t hi, SortCompareCallback compare, SortSwapCallback swap,
                       void* userData);

class SortDelegate {
 public:
  virtual int32_t Compare(int32_t a, int32_t b) = 0;
  virtual void Swap(int32_t a, int32_t b) = 0;

 protected:
  ~SortDelegate() = default;
};

// Sorts the indexes 0 to n - 1; a nil delegate is reported.
void SortWithDelegate(SortDelegate* delegate, int32_t n);

}  // namespace kq
