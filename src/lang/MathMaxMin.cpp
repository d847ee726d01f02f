/*
 * Finds the largest or smallest of two numbers and an optional array. The better of the two starts
 * a fold over the array: for the maximum of 1, 5 and {3, 9}, 5 survives 3 and gives way to 9.
 */
#include "lang/MathFunctions.h"

namespace kq {
namespace {

using DoubleGetter = double (*)(Array* array, int32_t index);

// Folds the elements of more into result, taking each that better(element, result) prefers.
template <typename Better>
double FoldMore(double result, Array* more, Better better) {
  if (!more) return result;
  int32_t upperBound = RuntimeUBound(more);
  auto get = reinterpret_cast<DoubleGetter>(more->methodTable->get);
  for (int32_t i = 0; i <= upperBound; ++i) {
    double element = get(more, i);
    // The comparisons passed in are strict, so equal and NaN elements leave the result alone.
    if (better(element, result)) result = element;
  }
  return result;
}

}  // namespace

double RuntimeMax(double a, double b, Array* more) {
  return FoldMore(a > b ? a : b, more, [](double x, double current) { return x > current; });
}

double RuntimeMin(double a, double b, Array* more) {
  return FoldMore(a < b ? a : b, more, [](double x, double current) { return x < current; });
}

}  // namespace kq
