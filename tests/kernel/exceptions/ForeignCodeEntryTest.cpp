// Calls through the entries that stand before a plug-in's functions: the
// function gets the caller's arguments and the caller the function's result,
// whatever their kind.
#include <gtest/gtest.h>

#include <cstdint>

#include "kernel/exceptions/ForeignCodeEntry.h"

namespace kq {
namespace {

struct Triple {
  int32_t a, b, c;
};

int32_t Sum(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) { return a + 2 * b + 3 * c + 4 * d + 5 * e; }
int64_t Wide(int32_t high, uint32_t low) { return int64_t{high} * (int64_t{1} << 32) + low; }
double Half(double value) { return value / 2; }
// Returned through a hidden pointer that the function itself removes.
Triple Spread(int32_t base) { return {base, base + 1, base + 2}; }

template <typename Function>
Function Entered(Function function) {
  return reinterpret_cast<Function>(ForeignCodeEntry(reinterpret_cast<void*>(function)));
}

TEST(ForeignCodeEntry, PassesArgumentsAndResultsOfEveryKind) {
  EXPECT_EQ(1 + 4 + 9 + 16 + 25, Entered(&Sum)(1, 2, 3, 4, 5));
  EXPECT_EQ(int64_t{-2} * (int64_t{1} << 32) + 0x89ABCDEF, Entered(&Wide)(-2, 0x89ABCDEF));
  EXPECT_EQ(1.25, Entered(&Half)(2.5));
  // Twice in one expression: the floating-point stack keeps one result each.
  EXPECT_EQ(3.0, Entered(&Half)(2.0) + Entered(&Half)(4.0));
  for (int32_t base : {0, 40}) {
    const Triple triple = Entered(&Spread)(base);
    EXPECT_EQ(base, triple.a);
    EXPECT_EQ(base + 1, triple.b);
    EXPECT_EQ(base + 2, triple.c);
  }
}

int32_t gDepth = 0;
int32_t Nest(int32_t levels);
int32_t (*gNestEntry)(int32_t) = nullptr;

int32_t Nest(int32_t levels) {
  ++gDepth;
  return levels == 0 ? gDepth : gNestEntry(levels - 1) + 1;
}

TEST(ForeignCodeEntry, NestedCallsReturnEachToItsOwnCaller) {
  gNestEntry = Entered(&Nest);
  gDepth = 0;
  EXPECT_EQ(6 + 5, gNestEntry(5));
}

TEST(ForeignCodeEntry, NilAndNoneStayAsTheyAre) {
  EXPECT_EQ(nullptr, ForeignCodeEntry(nullptr));
  EXPECT_EQ(reinterpret_cast<void*>(-1), ForeignCodeEntry(reinterpret_cast<void*>(-1)));
}

}  // namespace
}  // namespace kq
