// The Bitwise module and the older two-value bitwise functions, all over
// unsigned 64-bit values.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/containers/Array.h"

namespace kq {

ObjectDefinition* BitwiseClassDefinition();
void RegisterBitwiseModule();

// Exported. moreValues is a UInt64 array or nil.
uint64_t RuntimeBitwiseAnd(uint64_t value1, uint64_t value2, Array* moreValues);
uint64_t RuntimeBitwiseOr(uint64_t value1, uint64_t value2, Array* moreValues);
uint64_t RuntimeBitwiseXor(uint64_t value1, uint64_t value2, Array* moreValues);
// Shifts within the low numBits bits; the bits above that field stay as they
// are. numBits above 64 raises UnsupportedFormatException; a shift beyond the
// field gives 0.
uint64_t RuntimeBitwiseShiftLeft(uint64_t value, int32_t shift, int32_t numBits);
uint64_t RuntimeBitwiseShiftRight(uint64_t value, int32_t shift, int32_t numBits);
uint64_t RuntimeOnesCompliment(uint64_t value);

// Exported.
uint64_t BitwiseAnd(uint64_t a, uint64_t b);
uint64_t BitwiseOr(uint64_t a, uint64_t b);
uint64_t BitwiseXor(uint64_t a, uint64_t b);

}  // namespace kq
