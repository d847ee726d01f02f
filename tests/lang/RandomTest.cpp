/*
 * Checks the Random class by fixed seeds, whose draws can be compared with known values, and by
 * general properties such as ranges and repeatability. Each test creates an object through its
 * class definition, usually seeds it through the property setter, and then draws from it. A draw
 * advances the state held in the object, so the expected values depend on the exact order and
 * number of calls.
 */
#include "lang/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "kernel/objects/FieldAccessors.h"
#include "lang/ArrayTestSupport.h"
#include "support/OwnedString.h"

namespace kq::test {
namespace {

// Releases the object at the end of the scope.
struct OwnedRandom {
  // Runs before either constructor body, so the seeded constructor replaces the state that
  // creation had already set up from the clock.
  RandomObject* r = reinterpret_cast<RandomObject*>(ObjectDefinitionNewInstance(RandomClassDefinition()));
  OwnedRandom() = default;
  explicit OwnedRandom(double seed) { RandomSeedSetter(r, offsetof(RandomObject, seed), seed); }
  // A copy would release the same object a second time.
  OwnedRandom(const OwnedRandom&) = delete;
  OwnedRandom& operator=(const OwnedRandom&) = delete;
  ~OwnedRandom() { RuntimeUnlockObject(&r->header); }
};

class RandomClass : public ArrayFixture {};

TEST_F(RandomClass, DefinitionDescribesTheObject) {
  ObjectDefinition* definition = RandomClassDefinition();
  EXPECT_EQ(BytesOf(definition->className), "Random");
  EXPECT_EQ(definition->objectSize, 256u);
  EXPECT_EQ(definition->initializer.toc, reinterpret_cast<void*>(&RandomConstructor));
}

TEST_F(RandomClass, SeedZeroFillsTheStateByTheCongruentialSteps) {
  OwnedRandom random(0);
  // Seeding leaves the index at 55, and the state entries that follow are checked before a draw
  // can alter them.
  EXPECT_EQ(random.r->index, 55);
  EXPECT_EQ(random.r->state[0], 0u);
  EXPECT_EQ(random.r->state[1], 1u);
  // The values fit the step x * 31415821 + 1 modulo 100000000: 0 gives 1, 1 gives 31415822, and
  // that gives 40519863.
  EXPECT_EQ(random.r->state[2], 31415822u);
  EXPECT_EQ(random.r->state[3], 40519863u);
  EXPECT_DOUBLE_EQ(RandomNumber(random.r), 0.80711944);
  EXPECT_DOUBLE_EQ(RandomNumber(random.r), 0.65977969);
  EXPECT_DOUBLE_EQ(RandomNumber(random.r), 0.44759495);
  EXPECT_EQ(doubleGetter(&random.r->header, offsetof(RandomObject, seed)), 0);
}

TEST_F(RandomClass, SeedsAnywhereIn32BitsStayInTheUnitInterval) {
  // This seed is 2^32 - 2, too large for a signed 32-bit integer, and must not lead to negative
  // draws.
  OwnedRandom random(4294967294.0);
  EXPECT_DOUBLE_EQ(RandomNumber(random.r), 0.24906052);
  EXPECT_DOUBLE_EQ(RandomNumber(random.r), 0.87196371);
}

TEST_F(RandomClass, EqualSeedsGiveEqualSequences) {
  // The fraction of a seed is dropped, so 12345.9 and 12345 start the same sequence.
  OwnedRandom a(12345.9), b(12345);
  EXPECT_DOUBLE_EQ(RandomNumber(a.r), 0.00854234);
  EXPECT_DOUBLE_EQ(RandomNumber(b.r), 0.00854234);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomNumber(a.r), RandomNumber(b.r));
}

TEST_F(RandomClass, IntegerDrawsStayInTheirRange) {
  OwnedRandom random(7);
  std::set<int32_t> dice;
  for (int i = 0; i < 600; ++i) {
    // The upper bound is exclusive here, leaving 0 as the sole result, while the range call below
    // includes both ends.
    EXPECT_EQ(RandomNumberLessThan(random.r, 1), 0);
    EXPECT_EQ(RandomNumberInRangeMinMax(random.r, 5, 5), 5);
    dice.insert(RandomNumberInRangeMinMax(random.r, 1, 6));
  }
  EXPECT_EQ(dice, (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(RandomClass, TheWholeIntegerRangeDoesNotCollapse) {
  OwnedRandom random(7);
  std::set<int32_t> drawn;
  // This range holds 2^32 values, a count that wraps to 0 in 32 bits and would make the draws
  // collapse onto one number.
  for (int i = 0; i < 20; ++i) drawn.insert(RandomNumberInRangeMinMax(random.r, INT_MIN, INT_MAX));
  EXPECT_GT(drawn.size(), 15u);
}

TEST_F(RandomClass, RandomizeSeedChangesSeedButNotTheSequence) {
  OwnedRandom a(99), b(99);
  // Changes the seed field and leaves the state alone, which is why both objects still draw the
  // same number at the end.
  RandomizeSeed(a.r);
  EXPECT_NE(a.r->seed, 99);
  EXPECT_EQ(a.r->seed, std::trunc(a.r->seed));
  EXPECT_GE(a.r->seed, 0);
  EXPECT_LT(a.r->seed, 4294967295.0);
  EXPECT_EQ(RandomNumber(a.r), RandomNumber(b.r));
}

TEST_F(RandomClass, ConstructorSeedsFromTheClock) {
  OwnedRandom random;
  EXPECT_EQ(random.r->index, 55);
  EXPECT_LT(random.r->seed, 4294967295.0);
  EXPECT_EQ(random.r->state[0], static_cast<uint32_t>(random.r->seed));
}

// Reference values of the same ziggurat over the same generator: the first
// 5000 draws from seed 1 take the fast path, the wedge (with rejections) and the tail.
TEST_F(RandomClass, GaussianFollowsTheZiggurat) {
  OwnedRandom random(1);
  EXPECT_NEAR(RandomGaussian(random.r), 0.919838007886478, 1e-12);
  EXPECT_NEAR(RandomGaussian(random.r), 0.930979691684455, 1e-12);
  EXPECT_NEAR(RandomGaussian(random.r), 0.6155358384423727, 1e-12);
  double sum = 0.919838007886478 + 0.930979691684455 + 0.6155358384423727;
  double squares = 0.919838007886478 * 0.919838007886478 + 0.930979691684455 * 0.930979691684455 +
                   0.6155358384423727 * 0.6155358384423727;
  // Starts at 3 because the three draws checked above are already in both sums, making 5000 in
  // total.
  for (int i = 3; i < 5000; ++i) {
    double value = RandomGaussian(random.r);
    sum += value;
    squares += value * value;
  }
  // The tight tolerances pin the whole sequence, since one extra or missing generator call would
  // shift the later draws. The two loose checks below confirm a mean near 0 and a variance near 1.
  EXPECT_NEAR(sum, 15.761821964327837, 1e-8);
  EXPECT_NEAR(squares, 5160.056828257402, 1e-8);
  EXPECT_NEAR(sum / 5000, 0, 0.05);
  EXPECT_NEAR(squares / 5000, 1, 0.05);
}

}  // namespace
}  // namespace kq::test
