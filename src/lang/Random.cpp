#include "lang/Random.h"

#include <ctime>

#include "kernel/strings/FloatIntConversions.h"
#include "kernel/application/SmallExportsLoop.h"
#include "lang/Numeric.h"

namespace kq {
namespace {

constexpr uint32_t kModulus = 100000000;
constexpr uint32_t kSeedMultiplier = 31415821;

// p x q mod 10^8 by halves of four decimal digits, so nothing leaves 32 bits.
uint32_t MultiplyModulo(uint32_t p, uint32_t q) {
  uint32_t p1 = p / 10000, p0 = p % 10000;
  uint32_t q1 = q / 10000, q0 = q % 10000;
  return (((p1 * q0 + p0 * q1) % 10000) * 10000 + p0 * q0) % kModulus;
}

void RandomFillState(RandomObject* random) {
  random->state[0] = static_cast<uint32_t>(TruncateToInt64(random->seed));
  for (int32_t i = 1; i < kRandomStateWords; ++i) {
    random->state[i] = (MultiplyModulo(random->state[i - 1], kSeedMultiplier) + 1) % kModulus;
  }
}

}  // namespace

void RandomConstructor(RandomObject* random) {
  random->index = kRandomStateWords;
  RandomizeSeed(random);
  RandomFillState(random);
}

void RandomSeedSetter(RandomObject* random, int32_t, double value) {
  random->seed = value;
  random->index = kRandomStateWords;
  RandomFillState(random);
}

double RandomNumber(RandomObject* random) {
  int32_t i = (random->index + 1) % kRandomStateWords;
  random->index = static_cast<int16_t>(i);
  // Summed in 64 bits: the seed word may lie anywhere in 32 bits.
  uint64_t sum = uint64_t{random->state[(i + 54) % kRandomStateWords]} + random->state[(i + 23) % kRandomStateWords];
  random->state[i] = static_cast<uint32_t>(sum % kModulus);
  return Rounded(random->state[i] / static_cast<double>(kModulus));
}

int32_t RandomNumberLessThan(RandomObject* random, int32_t range) { return FPToInt(RandomNumber(random) * range); }

int32_t RandomNumberInRangeMinMax(RandomObject* random, int32_t minRange, int32_t maxRange) {
  // In 64 bits, so that the full Integer range does not wrap to an empty one.
  int64_t span = int64_t{maxRange} + 1 - minRange;
  return static_cast<int32_t>(minRange + TruncateToInt64(RandomNumber(random) * span));
}

void RandomizeSeed(RandomObject* random) {
  int64_t mixed = TruncateToInt64(RuntimeMicroseconds()) ^ static_cast<int64_t>(std::time(nullptr));
  random->seed = static_cast<double>(mixed % 4294967295LL);
}

}  // namespace kq
