#include "kernel/strings/FloatIntConversions.h"

#include <limits>

namespace kq {

int32_t FPToInt(double value) {
  // Written so that NaN fails the test as well.
  if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int32_t>(value);
  return std::numeric_limits<int32_t>::min();
}

int32_t SingleToInt(float value) { return FPToInt(value); }

double IntToFP(int32_t value) { return value; }

}  // namespace kq
