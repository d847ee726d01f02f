#include <ctime>

#include "lang/MathFunctions.h"

namespace kq {
namespace {

// 0 until the first call seeds it.
int32_t gRndSeed = 0;

// Park and Miller's minimal standard generator, seed x 16807 mod (2^31 - 1),
// in Schrage's form so that no product leaves 32 bits.
constexpr int32_t kModulus = 2147483647;
constexpr int32_t kMultiplier = 16807;
constexpr int32_t kQuotient = kModulus / kMultiplier;   // 127773
constexpr int32_t kRemainder = kModulus % kMultiplier;  // 2836

void RndStep() {
  gRndSeed = kMultiplier * (gRndSeed % kQuotient) - kRemainder * (gRndSeed / kQuotient);
  if (gRndSeed < 1) gRndSeed += kModulus;
}

}  // namespace

void RndSeed(int32_t seed) {
  gRndSeed = seed == 0 ? 1 : seed;
  for (int i = 0; i < 7; ++i) RndStep();
}

double rnd() {
  if (gRndSeed == 0) RndSeed(static_cast<int32_t>(std::time(nullptr) & 0x7FFFFFFF));
  RndStep();
  return (gRndSeed & 0xFFFFF) * (1.0 / (1 << 20));
}

}  // namespace kq
