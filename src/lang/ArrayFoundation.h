// Helpers shared by the array record forms and their method tables.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "kernel/RuntimeObject.h"

namespace kq {

// The unit whose path array assertions report.
extern const char kArraySourcePath[];

// A new record of `size` bytes, zero-filled, with the "Array" class and one
// reference, linked into the live-object list; nil (reported) when memory ran out.
RuntimeObjectHeader* ArrayNewRecord(size_t size);

// The number of elements the bounds describe: 1 for zero dimensions.
uint64_t ArrayElementCount(int32_t dimensions, const int32_t* upperBounds);

// The linear position of the indices read in order from `indices`, the first
// varying fastest; -1 when one lies outside 0..its upper bound.
int32_t ArrayCheckedPosition(int32_t dimensions, const int32_t* upperBounds, va_list indices);
int32_t ArrayPosition(int32_t dimensions, const int32_t* upperBounds, va_list indices);

// The UBound operation on a record's bounds: -1 asks for the dimension count;
// any other dimension outside 1..dimensions raises OutOfBoundsException and gives -1.
int32_t ArrayUBoundOf(int32_t dimensions, const int32_t* upperBounds, int32_t dimension);

}  // namespace kq
