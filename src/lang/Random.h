// The Random class: a per-object additive lagged-Fibonacci generator modulo
// 100000000, independent of Rnd, with normal numbers from a ziggurat.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

constexpr int32_t kRandomStateWords = 55;

struct RandomObject {
  RuntimeObjectHeader header;
  uint32_t state[kRandomStateWords];  // each below 100000000 once produced
  int16_t index;  // the word produced last; kRandomStateWords right after seeding
  double seed;    // the Seed property
};
static_assert(sizeof(RandomObject) == 256 && offsetof(RandomObject, state) == 24 &&
                  offsetof(RandomObject, index) == 244 && offsetof(RandomObject, seed) == 248,
              "Random object");

ObjectDefinition* RandomClassDefinition();

// Exported.
void RandomConstructor(RandomObject* random);
void RandomSeedSetter(RandomObject* random, int32_t param, double value);
double RandomNumber(RandomObject* random);  // in [0, 1)
int32_t RandomNumberLessThan(RandomObject* random, int32_t range);
int32_t RandomNumberInRangeMinMax(RandomObject* random, int32_t minRange, int32_t maxRange);
double RandomGaussian(RandomObject* random);
// Changes only Seed: the sequence goes on until Seed is assigned.
void RandomizeSeed(RandomObject* random);

}  // namespace kq
