// Helpers shared by the array record forms and their method tables.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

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

void ArrayRaiseOutOfMemory();

// Whether `count` elements of `elementSize` bytes fit the records' 32-bit byte
// sizes; raises OutOfMemoryException and answers false when they do not.
bool ArrayAcceptSize(uint64_t count, int32_t elementSize);

// Bounds that make no array: raises the exception that says why and answers
// false. Each upper bound must be at least -1, and the element count and the
// byte size must fit the records' 32-bit fields.
bool ArrayAcceptBounds(int32_t dimensions, va_list bounds, int32_t elementSize);

// The UBound operation on a record's bounds: -1 asks for the dimension count;
// any other dimension outside 1..dimensions raises OutOfBoundsException and gives -1.
int32_t ArrayUBoundOf(int32_t dimensions, const int32_t* upperBounds, int32_t dimension);

}  // namespace kq
