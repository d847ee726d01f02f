#include <cstring>
#include <limits>

#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/Numeric.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/RuntimeNumericFoundation";

void CheckMaxUlps(int32_t maxUlps, int line) {
  if (maxUlps > 0 && maxUlps < 4 * 1024 * 1024) return;
  ReportFailure(kSourcePath, line, "maxUlps > 0 and maxUlps < 4 * 1024 * 1024");
}

// The bit pattern as an integer that orders like the value: negative
// patterns are mirrored below the sign bit, so -0.0 and 0.0 meet at 0.
template <typename Int, typename Real>
Int OrderedBits(Real value) {
  Int bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits < 0 ? static_cast<Int>(std::numeric_limits<Int>::min() - bits) : bits;
}

// The distance without overflow: 2.0 and -2.0 lie 2^63 apart.
template <typename Int>
uint64_t Distance(Int a, Int b) {
  return a > b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
               : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}

bool WithinUlps(uint64_t distance, int32_t maxUlps) {
  return maxUlps >= 0 && distance <= static_cast<uint64_t>(maxUlps);
}

}  // namespace

bool RuntimeDoubleAlmostEquals(double a, double b, int32_t maxUlps) {
  CheckMaxUlps(maxUlps, __LINE__);
  return WithinUlps(Distance(OrderedBits<int64_t>(a), OrderedBits<int64_t>(b)), maxUlps);
}

bool RuntimeSingleAlmostEquals(float a, float b, int32_t maxUlps) {
  CheckMaxUlps(maxUlps, __LINE__);
  return WithinUlps(Distance(OrderedBits<int32_t>(a), OrderedBits<int32_t>(b)), maxUlps);
}

}  // namespace kq
