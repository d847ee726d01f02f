// Keys boxed by the run-time's own Int32 and String box classes, whose hash
// and equality can be read from the boxed value: the same hash VariantHash
// gives and the same answer VariantEqual gives for two boxes of one such
// class, without asking the class for its methods on every key.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

enum class PlainKey : uint8_t { kNone, kInt32, kString };

// kNone for nil, arrays and every other class, and for a box class whose
// compiled description brings its own hash or conversion.
PlainKey PlainKeyOf(RuntimeObjectHeader* key);
uint32_t PlainKeyHash(RuntimeObjectHeader* key, PlainKey kind);
// Both keys of the one class whose kind is given.
bool PlainKeysEqual(RuntimeObjectHeader* a, RuntimeObjectHeader* b, PlainKey kind);

}  // namespace kq
