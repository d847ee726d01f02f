// How literals are classified: not a number, an integer, or floating point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/application/SmallExportsNumeric.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using namespace test;

// The expected value is 0 for no number, 1 for an integer and 2 for floating point.
struct NumericCase {
  std::string text;
  int32_t expected;
};

// An integer must fit 32 signed bits: 2147483647 gives 1, one more gives 2. A sign or a space
// makes the text no number, and a prefix such as &h needs at least one digit.
TEST(SmallExportsNumericTest, ClassifiesLiterals) {
  const std::vector<NumericCase> cases = {
      {"12", 1},
      {"0", 1},
      {"2147483647", 1},
      {"2147483648", 2},
      {"3000000000", 2},
      {"1.5", 2},
      {".5", 2},
      {"1.", 2},
      {"1e3", 2},
      {"1E+3", 2},
      {"2.5e-3", 2},
      {"&hFF", 1},
      {"&Hff", 1},
      {"&hFG", 0},
      {"&o17", 1},
      {"&O18", 0},
      {"&b1010", 1},
      {"&b102", 0},
      {"&x1", 0},
      {"&h", 0},
      {"&", 0},
      {"-1", 0},
      {"+1", 0},
      {".", 0},
      {"", 0},
      {"1e", 0},
      {"e5", 0},
      {"12a", 0},
      {"1 ", 0},
      {"1.2.3", 0},
  };
  for (const NumericCase& c : cases) {
    OwnedString text(MakeString(c.text));
    // The quotes in the message make an empty text or a trailing space visible.
    EXPECT_EQ(RuntimeTypeOfNumeric(text.s), c.expected) << '"' << c.text << '"';
  }
}

// Nil gives the same answer as the empty string.
TEST(SmallExportsNumericTest, NilIsNoNumber) { EXPECT_EQ(RuntimeTypeOfNumeric(nullptr), 0); }

}  // namespace
}  // namespace kq
