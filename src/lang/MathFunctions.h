// The language's math functions and its simple random function Rnd.
#pragma once

#include <cstdint>

#include "kernel/containers/Array.h"

namespace kq {

// Exported.
double RuntimeAbs(double x);
int32_t RuntimeSign(double x);  // 0 for NaN
double RuntimeACos(double x);
double RuntimeASin(double x);
double RuntimeATan(double x);
double RuntimeATan2(double y, double x);
double RuntimeCos(double x);
double RuntimeSin(double x);
double RuntimeTan(double x);
double RuntimeExp(double x);
double RuntimeLog(double x);
double RuntimePow(double x, double y);
double RuntimeSqrt(double x);
double RuntimeCeil(double x);
double RuntimeFloor(double x);
double RuntimeRound(double x);  // halves away from zero
// more is a Double array or nil.
double RuntimeMax(double a, double b, Array* more);
double RuntimeMin(double a, double b, Array* more);

// Exported. The next value of the process-wide generator, in [0, 1) with 20
// random bits; seeded from the clock on the first call.
double rnd();

// Seeds the generator as its first call does from the clock: 0 counts as 1.
void RndSeed(int32_t seed);

}  // namespace kq
