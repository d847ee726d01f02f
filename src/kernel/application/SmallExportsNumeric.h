// How compiled code tells integer literals from floating-point ones.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// Exported. 0 not a number, 1 an integer literal ("&h", "&o" and "&b" forms
// included), 2 a floating-point literal or an integer beyond 2147483647.
int32_t RuntimeTypeOfNumeric(TULOstring text);

}  // namespace kq
