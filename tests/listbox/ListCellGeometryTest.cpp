/*
 * Checks the pure arithmetic that places a list's rows, cells, text, triangles, check boxes and
 * border lines, without making a list. Row height and row rectangle come first, then what lies
 * inside a row, then the text within a cell and the lines around it. The functions keep no state,
 * so the tests can run in any order. Rectangles are compared as strings, so that a failure shows
 * all four edges at once.
 */
#include "listbox/ListCellGeometry.h"

#include <gtest/gtest.h>

#include <string>

#include "listbox/ListRowEntry.h"

namespace kq {
namespace {

// The order is top, left, bottom, right, the same as in the Rect initialisers below.
std::string Text(const Rect& r) {
  return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
         std::to_string(r.right);
}

// A height of 0 or more is taken as it is, so 0 is a real height. Only -1 asks for the font's: 13
// + 4 = 17 and 25 + 4 = 29, with at least 22 in a hierarchical list.
TEST(ListCellGeometryTest, RowHeightsComeFromTheDefaultOrTheFont) {
  EXPECT_EQ(ListRowHeight(30, 13, false), 30);
  EXPECT_EQ(ListRowHeight(30, 13, true), 30);
  EXPECT_EQ(ListRowHeight(0, 13, true), 0);
  EXPECT_EQ(ListRowHeight(-1, 13, true), 22) << "a small font in a hierarchical list";
  EXPECT_EQ(ListRowHeight(-1, 13, false), 17);
  EXPECT_EQ(ListRowHeight(-1, 25, true), 29);
}

TEST(ListCellGeometryTest, RowsFollowEachOtherFromTheFirstVisibleOne) {
  const Rect content{20, 2, 220, 300};
  // Row 5 is two rows below the first visible row 3: 20 + 2 * 22 = 64. Rows above it get negative
  // positions, such as 20 - 3 * 22 = -46 for row 0.
  EXPECT_EQ(Text(ListRowRect(content, 5, 3, 22)), "64,2,86,300");
  EXPECT_EQ(Text(ListRowRect(content, 3, 3, 22)), "20,2,42,300");
  EXPECT_EQ(Text(ListRowRect(content, 0, 3, 22)), "-46,2,-24,300");
  EXPECT_EQ(ListRowRect(content, INT32_MAX, 0, 30).top, INT16_MAX) << "far rows stay at the 16-bit edge";
}

TEST(ListCellGeometryTest, TheTextStartsAfterTheIndentation) {
  // In column 0 of a hierarchical list the text starts 20 pixels in, plus 12 for each level.
  // Elsewhere it starts 4 pixels in, whatever the depth.
  EXPECT_EQ(ListCellTextStart(100, 0, 2, true), 100 + 24 + 20);
  EXPECT_EQ(ListCellTextStart(100, 0, 0, true), 120);
  EXPECT_EQ(ListCellTextStart(100, 0, 2, false), 104);
  EXPECT_EQ(ListCellTextStart(100, 1, 2, true), 104);
}

TEST(ListCellGeometryTest, TriangleAndCheckBoxAreCentredInTheRow) {
  const Rect row{40, 10, 62, 300};
  // The triangle is 12 pixels high in a row of 22, which leaves 5 above and 5 below.
  EXPECT_EQ(Text(ListDisclosureRect(row, 1)), "45,26,57,38");
  const Rect area = ListCheckboxArea(row, 50);
  EXPECT_EQ(Text(area), "41,50,61,70");
  EXPECT_EQ(Text(ListCheckboxGlyph(area)), "45,50,57,62");
  EXPECT_EQ(Text(ListCheckboxArea(Rect{0, 0, 17, 100}, 4)), "0,4,17,21") << "a short row bounds the square";
  EXPECT_TRUE(ListCheckboxHit(area, 50));
  EXPECT_TRUE(ListCheckboxHit(area, 65));
  // The hit range is 16 pixels wide, from 50 to 65: wider than the 12-pixel glyph but narrower
  // than the 20-pixel area.
  EXPECT_FALSE(ListCheckboxHit(area, 66));
  EXPECT_FALSE(ListCheckboxHit(area, 49));
}

TEST(ListCellGeometryTest, TheTextRectangleKeepsFourPixelsAtMostLeftOfTheStart) {
  const Rect cell{0, 100, 20, 200};
  EXPECT_EQ(Text(ListCellTextRect(cell, 104, 0)), "0,104,20,195");
  EXPECT_EQ(Text(ListCellTextRect(cell, 104, 7)), "0,111,20,195");
  // 104 - 30 would be 74, but the left edge stops at 100, four pixels before the text start. The
  // right edge stays at 200 - 5.
  EXPECT_EQ(Text(ListCellTextRect(cell, 104, -30)), "0,100,20,195");
}

TEST(ListCellGeometryTest, TextPositionsForEachAlignment) {
  struct Case {
    int32_t alignment, offset, width, decimalWidth, left;
  };
  // The cell runs from 100 to 200, the text starting at 104: 91 pixels are available.
  const Case cases[] = {
      {AlignDefault, 0, 40, -1, 104},  {AlignLeft, 6, 40, -1, 110},    {AlignCenter, 0, 41, -1, 129},
      {AlignRight, 0, 40, -1, 155},    {AlignRight, -10, 40, -1, 145}, {AlignDecimal, 0, 40, -1, 155},
      {AlignDecimal, 0, 40, 25, 170},  {AlignRight, 0, 200, -1, 100},  {AlignLeft, -30, 10, -1, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListTextLeft(c.alignment, c.offset, 104, 200, c.width, c.decimalWidth), c.left)
        << c.alignment << " " << c.offset << " " << c.width;
  }
  // Right-aligned with offset -10: the text ends 15 pixels left of the cell's edge.
  EXPECT_EQ(ListTextLeft(AlignRight, -10, 104, 200, 40, -1) + 40, 200 - 15);
}

TEST(ListCellGeometryTest, OnlyTheFirstLineIsDrawn) {
  // A return and a newline both end the line, whichever comes first. A leading one gives length 0.
  const std::string texts[][2] = {{"one", "one"}, {"a\rb\nc", "a"}, {"a\nb\rc", "a"}, {"\nx", ""}, {"", ""}};
  for (const auto& t : texts) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(t[0].data());
    EXPECT_EQ(ListFirstLineLength(bytes, static_cast<uint32_t>(t[0].size())), t[1].size()) << t[0];
  }
}

TEST(ListCellGeometryTest, BorderLinesLieBeforeTheEdgeByHalfTheirWidth) {
  // The inset is half the width in whole numbers plus one: 3 / 2 + 1 = 2.
  EXPECT_EQ(ListBorderInset(0), 1);
  EXPECT_EQ(ListBorderInset(1), 1);
  EXPECT_EQ(ListBorderInset(2), 2);
  EXPECT_EQ(ListBorderInset(3), 2);
  const Rect cell{20, 100, 40, 150};
  // Widths are given in the order top, left, bottom, right, so the 2 in thickRight below is the
  // right side's.
  const int32_t thin[4] = {1, 1, 1, 1};
  EXPECT_EQ(Text(ListBorderLineRect(cell, BorderSideTop, thin)), "19,99,20,150");
  EXPECT_EQ(Text(ListBorderLineRect(cell, BorderSideLeft, thin)), "19,99,40,100");
  EXPECT_EQ(Text(ListBorderLineRect(cell, BorderSideBottom, thin)), "39,99,40,150");
  EXPECT_EQ(Text(ListBorderLineRect(cell, BorderSideRight, thin)), "19,149,40,150");
  // A thick shared edge: the right line of one cell and the left line of the
  // next cover the same two pixels.
  const int32_t thickRight[4] = {1, 1, 1, 2};
  const int32_t thickLeft[4] = {1, 2, 1, 1};
  const Rect next{20, 150, 40, 200};
  const Rect a = ListBorderLineRect(cell, BorderSideRight, thickRight);
  const Rect b = ListBorderLineRect(next, BorderSideLeft, thickLeft);
  EXPECT_EQ(a.left, 148);
  EXPECT_EQ(a.right, 150);
  EXPECT_EQ(b.left, a.left);
  EXPECT_EQ(b.right, a.right);
}

}  // namespace
}  // namespace kq
