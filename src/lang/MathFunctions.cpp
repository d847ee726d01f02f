/*
 * Passes the language's math functions on to the C and C++ math library, deciding only absolute
 * value, sign and the domain of the inverse sine and cosine itself.
 */
#include "lang/MathFunctions.h"

#include <cmath>
#include <limits>

namespace kq {
namespace {

// NaN fails both comparisons and so counts as outside.
bool InUnitRange(double x) { return x >= -1 && x <= 1; }

}  // namespace

double RuntimeAbs(double x) { return x >= 0 ? x : -x; }

int32_t RuntimeSign(double x) {
  if (x < 0) return -1;
  return x > 0 ? 1 : 0;
}

double RuntimeACos(double x) { return InUnitRange(x) ? std::acos(x) : std::numeric_limits<double>::quiet_NaN(); }

double RuntimeASin(double x) { return InUnitRange(x) ? std::asin(x) : std::numeric_limits<double>::quiet_NaN(); }

double RuntimeATan(double x) { return std::atan(x); }

double RuntimeATan2(double y, double x) { return std::atan2(y, x); }

double RuntimeCos(double x) { return std::cos(x); }

double RuntimeSin(double x) { return std::sin(x); }

double RuntimeTan(double x) { return std::tan(x); }

double RuntimeExp(double x) { return std::exp(x); }

double RuntimeLog(double x) { return std::log(x); }

double RuntimePow(double x, double y) { return std::pow(x, y); }

double RuntimeSqrt(double x) { return std::sqrt(x); }

// The detour through long double loses nothing: a double widens exactly, and its rounded value is
// again a double.
double RuntimeCeil(double x) { return static_cast<double>(ceill(x)); }

double RuntimeFloor(double x) { return static_cast<double>(floorl(x)); }

double RuntimeRound(double x) { return std::round(x); }

}  // namespace kq
