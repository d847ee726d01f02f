/*
 * Pins the edge cases of the handle, rectangle and tick helpers: nil, negative and zero sizes,
 * overlapping or aliased memory, crossed edges, and rounding and limits in time conversion. The
 * tests share no state. MakeRect and ExpectRect take the edges in the same order, left, top,
 * right, bottom, so expected values can be read against the input.
 */
#include "kernel/application/Toolbox.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kq {
namespace {

Rect MakeRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  Rect r;
  SetRect(&r, left, top, right, bottom);
  return r;
}

void ExpectRect(const Rect& r, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

TEST(ToolboxHandle, NewHandleClearZeroesTheData) {
  Handle h = NewHandleClear(8);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetHandleSize(h), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(h->data[i], 0);
  DisposeHandle(h);
}

TEST(ToolboxHandle, NilAndNegativeSizes) {
  EXPECT_EQ(NewHandle(-1), nullptr);
  EXPECT_EQ(GetHandleSize(nullptr), 0);
  // Resizing or disposing of nil does nothing, and duplicating fails both for a nil handle and for
  // a nil pointer to one.
  SetHandleSize(nullptr, 10);
  DisposeHandle(nullptr);
  Handle empty = nullptr;
  EXPECT_FALSE(HandleDuplicate(&empty));
  EXPECT_FALSE(HandleDuplicate(nullptr));
}

TEST(ToolboxHandle, SetHandleSizeKeepsTheCommonBytes) {
  Handle h = NewHandle(4);
  std::memcpy(h->data, "abcd", 4);
  SetHandleSize(h, 2);
  EXPECT_EQ(GetHandleSize(h), 2);
  SetHandleSize(h, 6);
  EXPECT_EQ(GetHandleSize(h), 6);
  // Only the two bytes that survived the shrinking are compared; the test expects nothing of the
  // four added ones.
  EXPECT_EQ(std::memcmp(h->data, "ab", 2), 0);
  // A negative size is ignored and the handle keeps its 6 bytes.
  SetHandleSize(h, -3);
  EXPECT_EQ(GetHandleSize(h), 6);
  DisposeHandle(h);
}

TEST(ToolboxHandle, DuplicateLeavesTheOriginalToItsOwner) {
  Handle original = NewHandle(3);
  std::memcpy(original->data, "xyz", 3);
  Handle h = original;
  // The copy replaces the handle in the variable passed in, so without original the first handle
  // would be lost. Both need disposing.
  ASSERT_TRUE(HandleDuplicate(&h));
  EXPECT_NE(h, original);
  EXPECT_EQ(GetHandleSize(h), 3);
  EXPECT_EQ(std::memcmp(h->data, "xyz", 3), 0);
  h->data[0] = 'X';
  EXPECT_EQ(original->data[0], 'x');
  DisposeHandle(h);
  DisposeHandle(original);
}

TEST(ToolboxHandle, HandleWithNoBytes) {
  Handle h = NewHandle(0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetHandleSize(h), 0);
  Handle copy = h;
  // A handle without bytes is valid but cannot be duplicated. The variable keeps the old handle,
  // so there is only one to dispose of.
  EXPECT_FALSE(HandleDuplicate(&copy));
  EXPECT_EQ(copy, h);
  DisposeHandle(h);
}

TEST(ToolboxHandle, BlockMoveTakesTheSourceFirstAndOverlaps) {
  char text[] = "abcdef";
  // Source and destination share two bytes. Copying byte by byte from the front would read bytes
  // already overwritten and give ababab.
  BlockMove(text, text + 2, 4);
  EXPECT_STREQ(text, "ababcd");
}

TEST(ToolboxRect, SetRectTakesLeftTopRightBottom) {
  ExpectRect(MakeRect(1, 2, 3, 4), 1, 2, 3, 4);
}

TEST(ToolboxRect, OffsetMovesAllEdges) {
  Rect r = MakeRect(10, 20, 30, 40);
  OffsetRect(&r, 5, -5);
  ExpectRect(r, 15, 15, 35, 35);
}

TEST(ToolboxRect, InsetShrinksAndGrows) {
  Rect r = MakeRect(10, 10, 50, 30);
  InsetRect(&r, 5, 2);
  ExpectRect(r, 15, 12, 45, 28);
  InsetRect(&r, -5, -2);
  ExpectRect(r, 10, 10, 50, 30);
}

TEST(ToolboxRect, InsetPastTheMiddleGivesAllZero) {
  Rect r = MakeRect(0, 0, 5, 100);
  // The left edge becomes 10 and the right one -5. Once edges cross, all four are zeroed, even the
  // height that was still valid.
  InsetRect(&r, 10, 0);
  ExpectRect(r, 0, 0, 0, 0);
  Rect flat = MakeRect(0, 0, 100, 5);
  InsetRect(&flat, 0, 3);
  ExpectRect(flat, 0, 0, 0, 0);
}

TEST(ToolboxRect, InsetToZeroWidthIsKept) {
  Rect r = MakeRect(0, 0, 10, 10);
  // Both edges meet at 5 without crossing, so the empty rectangle keeps its position.
  InsetRect(&r, 5, 0);
  ExpectRect(r, 5, 0, 5, 10);
}

TEST(ToolboxRect, EqualRectComparesEveryField) {
  Rect a = MakeRect(1, 2, 3, 4);
  Rect b = a;
  EXPECT_TRUE(EqualRect(&a, &b));
  b.bottom = 5;
  EXPECT_FALSE(EqualRect(&a, &b));
}

TEST(ToolboxRect, PointInsideExcludesRightAndBottom) {
  Rect r = MakeRect(10, 20, 30, 40);
  struct Case {
    int32_t v, h;
    bool inside;
  } cases[] = {{20, 10, true}, {39, 29, true}, {40, 15, false}, {25, 30, false}, {19, 15, false}, {25, 9, false}};
  for (const Case& c : cases) EXPECT_EQ(PtInRect(Point{c.v, c.h}, &r), c.inside) << c.v << "," << c.h;
}

TEST(ToolboxRect, SectRectGivesTheOverlap) {
  Rect a = MakeRect(0, 0, 20, 20);
  Rect b = MakeRect(10, 5, 30, 15);
  Rect out;
  EXPECT_TRUE(SectRect(&a, &b, &out));
  ExpectRect(out, 10, 5, 20, 15);
}

TEST(ToolboxRect, SectRectOfTouchingRectsIsEmpty) {
  Rect a = MakeRect(0, 0, 10, 10);
  Rect b = MakeRect(10, 0, 20, 10);
  Rect out = MakeRect(1, 1, 2, 2);
  // A shared edge at 10 leaves a width of 0, which is no overlap; the output is still overwritten,
  // with zeros.
  EXPECT_FALSE(SectRect(&a, &b, &out));
  ExpectRect(out, 0, 0, 0, 0);
}

TEST(ToolboxRect, SectRectMayWriteIntoAnInput) {
  Rect a = MakeRect(0, 0, 20, 20);
  Rect b = MakeRect(5, 5, 30, 30);
  // The output is also the first input, so no edge may be written before those it is compared with
  // are read.
  EXPECT_TRUE(SectRect(&a, &b, &a));
  ExpectRect(a, 5, 5, 20, 20);
}

TEST(ToolboxTicks, PeriodsBecomeGLibMilliseconds) {
  struct Case {
    int32_t ticks;
    uint32_t milliseconds;
  } cases[] = {{0, 0}, {1, 16}, {3, 50}, {60, 1000}, {61, 1016}, {-1, 0}, {-60, 0}, {2147483647, 4294967295u}};
  for (const Case& c : cases) EXPECT_EQ(TicksToMilliseconds(c.ticks), c.milliseconds) << c.ticks;
}

TEST(ToolboxTicks, DoubleClickTimeInWholeTicks) {
  EXPECT_EQ(MillisecondsToDoubleClickTicks(400), 24u);
  // 250 * 60 / 1000 = 15; 10 ms is only 0.6 of a tick and gives 0.
  EXPECT_EQ(MillisecondsToDoubleClickTicks(250), 15u);
  EXPECT_EQ(MillisecondsToDoubleClickTicks(10), 0u);
  EXPECT_EQ(MillisecondsToDoubleClickTicks(-5), 0u);
}

TEST(ToolboxTicks, CountNeverRunsBackwards) {
  uint32_t first = TickCount();
  // Equal values are allowed, as both calls usually fall within one tick.
  EXPECT_LE(first, TickCount());
}

}  // namespace
}  // namespace kq
