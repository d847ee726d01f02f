// The small helpers shared by controls and list code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "ui/Handy.h"

namespace kq {
namespace {

using namespace test;

// Records the colour and line operations as text.
class LineRecorder : public Graphics {
 public:
  // The base gets no drawing target. The overrides below only append text, so the tests can
  // compare the exact order of calls.
  LineRecorder() : Graphics(nullptr) {}
  void SetForeColor(const RGBColor& c) override {
    ops.push_back("color " + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue));
  }
  void MoveTo(int32_t x, int32_t y) override { ops.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
  void LineTo(int32_t x, int32_t y) override { ops.push_back("line " + std::to_string(x) + "," + std::to_string(y)); }
  std::vector<std::string> ops;
};

TEST(SmallExportsHelpersTest, HorizontalBevelDrawsLightThenDarkBelow) {
  LineRecorder g;
  const RGBColor light = {1, 2, 3};
  const RGBColor dark = {4, 5, 6};
  BevelLineHorizontal(&g, 10, 20, 5, &light, &dark);
  // The end point is start plus length, 10 + 5 = 15, and the dark line repeats the span one pixel
  // lower at y 21.
  EXPECT_EQ(g.ops, (std::vector<std::string>{"color 1,2,3", "move 10,20", "line 15,20", "color 4,5,6", "move 10,21",
                                             "line 15,21"}));
}

TEST(SmallExportsHelpersTest, VerticalBevelWithDefaultColoursDrawsGreyThenWhiteToTheRight) {
  LineRecorder g;
  BevelLineVertical(&g, 3, 4, 10, nullptr, nullptr);
  // Null colours select the defaults, grey first and then white. The length runs downwards, 4 + 10
  // = 14, and the second line moves one pixel right to x 4.
  EXPECT_EQ(g.ops, (std::vector<std::string>{"color 38550,38550,38550", "move 3,4", "line 3,14",
                                             "color 65535,65535,65535", "move 4,4", "line 4,14"}));
}

TEST(SmallExportsHelpersTest, TextWidthOfANilPaneIsReportedAndChangesNothing) {
  TextStyle style;
  TextStyleInit(&style);
  int32_t max = 7;
  OwnedString text(StringFromLiteral("wide"));
  TextWidthMax(&max, text.s, &style, nullptr);
  EXPECT_EQ(max, 7);
  // The failed check is recorded under its own expression, "pane". The assertion guards the index
  // in the next line.
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].condition, "pane");
}

TEST(SmallExportsHelpersTest, DecimalDigitCountCountsTheIntegerPartOfTheMagnitude) {
  const std::vector<std::pair<double, int32_t>> cases = {
      {0, 0}, {0.99, 0}, {-0.5, 0}, {1, 1}, {9.99, 1}, {10, 2}, {-123.4, 3}, {1e9, 10}, {2147483648.0, 10}};
  for (const auto& [value, digits] : cases) EXPECT_EQ(DecimalDigitCount(value), digits) << value;
}

TEST(SmallExportsHelpersTest, RectSwapExchangesAllFourEdges) {
  Rect a = {1, 2, 3, 4};
  Rect b = {-5, -6, 70, 80};
  RectSwap(&a, &b);
  // Rect lists top, left, bottom, right. The four checks touch each edge once, two on either side,
  // so a swap that misses an edge fails.
  EXPECT_EQ(a.top, -5);
  EXPECT_EQ(a.right, 80);
  EXPECT_EQ(b.left, 2);
  EXPECT_EQ(b.bottom, 3);
}

TEST(SmallExportsHelpersTest, ModifierBitsAdjustOnlyWhenBothContextualBitsAreSet) {
  struct Case {
    uint32_t bits;
    uint32_t result;
    bool added;
  };
  // Both 0x0800 and 0x0200 must be set; they are then replaced by 0x0100. In 0x1A42 the 0x1000 bit
  // goes too, while the low 0x42 stays. If 0x0100 was there already, as in 0x0B00, it is not
  // reported as added.
  const std::vector<Case> cases = {
      {0x0A00, 0x0100, true},   {0x0B00, 0x0100, false}, {0x1A42, 0x0142, true},
      {0x0800, 0x0800, false},  {0x0200, 0x0200, false}, {0x0000, 0x0000, false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
    // fails.
    bool added = !c.added;
    EXPECT_EQ(ModifierBitsAdjust(c.bits, &added), c.result) << std::hex << c.bits;
    EXPECT_EQ(added, c.added) << std::hex << c.bits;
  }
}

}  // namespace
}  // namespace kq
