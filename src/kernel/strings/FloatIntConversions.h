// Conversions between integers and floating-point numbers that compiled code
// calls instead of inlining them.
#pragma once

#include <cstdint>

namespace kq {

// Exported. Truncate towards zero; NaN and values outside Int32 give 0x80000000.
int32_t FPToInt(double value);
int32_t SingleToInt(float value);
double IntToFP(int32_t value);

}  // namespace kq
