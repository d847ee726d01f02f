// Growable lists of 32-bit integers or doubles kept in a memory handle. The
// Long operations that do not touch element values (count, set count, remove,
// range exchange, dispose) serve both kinds.
#pragma once

#include <cstdint>

#include "kernel/application/Toolbox.h"

namespace kq {

struct GrowableArray {
  Handle storage;  // nil while nothing was ever stored
  int32_t count;
  int32_t capacity;
  uint32_t elementSize;
  uint32_t growStep;  // doubles on each growth up to 4096; back to 16 after a removal
};

void LongArrayInit(GrowableArray* a);
void DoubleArrayInit(GrowableArray* a);
void LongArrayDispose(GrowableArray* a);
int32_t LongArrayCount(const GrowableArray* a);

// Elements beyond the old count are zero; false (array unchanged) for a
// negative count or when memory runs out.
bool LongArraySetCount(GrowableArray* a, int32_t n);

// Bad indexes are reported and change nothing; get then gives 0.
int32_t LongArrayGet(const GrowableArray* a, int32_t i);
void LongArraySet(GrowableArray* a, int32_t i, int32_t value);
bool LongArrayInsertAt(GrowableArray* a, int32_t i, int32_t value);
bool LongArrayAppend(GrowableArray* a, int32_t value);
void LongArrayRemoveAt(GrowableArray* a, int32_t i);

double DoubleArrayGet(const GrowableArray* a, int32_t i);
void DoubleArraySet(GrowableArray* a, int32_t i, double value);
bool DoubleArrayInsertAt(GrowableArray* a, int32_t i, double value);
bool DoubleArrayAppend(GrowableArray* a, double value);

// Exchanges two ranges that do not overlap, in either order; the elements
// between them shift by the difference of the lengths. False (nothing moved)
// for ranges outside the list, overlapping ranges or no memory.
bool LongArraySwapRanges(GrowableArray* a, int32_t start1, int32_t length1, int32_t start2, int32_t length2);

}  // namespace kq
