// The column layer on a real list pane: width expressions and their
// messages, reading them back after a resize, 32-bit edges, headings, the
// header's buttons and fillers, sort directions and divider limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "lang/NumberText.h"
#include "listbox/CommonListboxHeader.h"
#include "ListTestSupport.h"
#include "ui/MouseCursor.h"

namespace kq::test {
namespace {

// The list of ListPaneTest's default bounds: 299 pixels of content, 301 for
// recalculated percentages and shares.
constexpr int32_t kContentWidth = 299;
// The list's left edge is at 10, and the content starts one pixel further in.
constexpr int32_t kContentLeft = 11;

using ListColumnsTest = ListPaneTest;

// Pixels and percentages are taken out of the 301 first, and shares divide what is left. For
// "30%", "*", "3*": 30% is 90, which leaves 211; one share of four is 52, and the last column
// takes the remaining 159.
TEST_F(ListColumnsTest, WidthExpressionsShareTheListsWidth) {
  struct Case {
    std::vector<std::string> texts;
    std::vector<int32_t> widths;
  } const cases[] = {
      {{""}, {301}},                     // no expression is one share
      {{"*"}, {301}},
      {{"2*", "*"}, {200, 101}},         // the last share takes every pixel left
      {{"100", "*"}, {100, 201}},
      {{"50%", "*"}, {150, 151}},        // a recalculated percentage of 301
      {{"30%", "*", "3*"}, {90, 52, 159}},
      {{"ab1", "*"}, {0, 301}},          // a pixel width of its leading number, 0
      {{"-5", "*"}, {0, 301}},
      {{"*", "400"}, {0, 400}},          // pixels beyond the width leave no share
  };
  for (const Case& c : cases) {
    // Each case gets a list of its own, so no weights or widths carry over from the previous one.
    TestList* list = NewList();
    SetWidths(list, c.texts);
    EXPECT_EQ(Widths(list), c.widths) << c.texts.front();
    list->Close();
  }
}

TEST_F(ListColumnsTest, APercentageSetAloneUsesTheContentWidthWithoutTheSlack) {
  TestList* list = NewList();
  SetWidths(list, {"30%"});
  // 30 * 299 / 100 gives 89 in whole pixels. After the recalculation below the base is 301, and
  // the same expression gives 90.
  EXPECT_EQ(list->ListColumnWidth(0), 30 * kContentWidth / 100);
  list->ListRecalculateColumnWidths();
  EXPECT_EQ(list->ListColumnWidth(0), 30 * (kContentWidth + 2) / 100);
}

// Each setter is refused with one exception, after which all three expressions of the column read
// as before. Shares are refused for minimum and maximum with a message of their own, as they are
// valid only for the width.
TEST_F(ListColumnsTest, BadExpressionsRaiseTheirMessagesAndChangeNothing) {
  struct Case {
    const char* text;
    int32_t which;  // 0 width, 1 minimum, 2 maximum
    const char* message;
  } const cases[] = {
      {"abc", 0, "Unrecognized expression 'abc'"},
      {"12a", 0, "Unrecognized expression '12a'"},
      {"5 px", 1, "Unrecognized expression '5 px'"},
      {"*", 1, "MinWidthExpression doesn't support the Asterisk ('*') format."},
      {"2*", 2, "MaxWidthExpression doesn't support the Asterisk ('*') format."},
  };
  // Has to exist while the setters run, so that their exceptions are collected. Take() hands them
  // over and empties the collection for the next case.
  RecordRaises raises;
  for (const Case& c : cases) {
    TestList* list = NewList();
    SetWidths(list, {"100", "*"});
    OwnedString text(MakeString(c.text));
    if (c.which == 0) list->ListSetColumnWidthExpression(0, text.s);
    if (c.which == 1) list->ListSetColumnMinWidthExpression(0, text.s);
    if (c.which == 2) list->ListSetColumnMaxWidthExpression(0, text.s);
    const std::vector<RaisedException> raised = RecordRaises::Take();
    // An assertion and not an expectation, because the lines below read the first element.
    ASSERT_EQ(raised.size(), 1u) << c.text;
    EXPECT_EQ(raised[0].className, "UnsupportedFormatException");
    EXPECT_EQ(raised[0].message, c.message);
    EXPECT_EQ(Taken(list->ListColumnWidthExpression(0)), "100");
    EXPECT_EQ(Taken(list->ListColumnMinWidthExpression(0)), "0");
    // The defaults are a minimum of 0 and a maximum of -1, which stands for no maximum.
    EXPECT_EQ(Taken(list->ListColumnMaxWidthExpression(0)), "-1");
    EXPECT_EQ(list->ListColumnMaxWidth(0), -1);
    list->Close();
  }
}

// The old share leaves the total only once the new text is known to be good:
// a refused text used to leave the total short, and at 0 the shares stopped
// following the list's width.
TEST_F(ListColumnsTest, ARefusedTextKeepsTheSharesFollowingTheWidth) {
  RecordRaises raises;
  TestList* list = NewList();
  SetWidths(list, {"*"});
  OwnedString bad(MakeString("wide"));
  list->ListSetColumnWidthExpression(0, bad.s);
  EXPECT_EQ(RecordRaises::Take().size(), 1u);
  // One column with "*" has weight 1, so the total must still be exactly 1 after the refusal.
  EXPECT_EQ(list->mStarTotal, 1.0);
  // The list is now 202 pixels wide, and its single share follows with 201. With a total of 0 it
  // would have kept its old width.
  list->SetBounds(MakeRect(10, 10, 212, 210), false);
  EXPECT_EQ(list->ListColumnWidth(0), 201);
}

// Numbers beyond any width used to become 32-bit integers with undefined results.
TEST_F(ListColumnsTest, HugeAndUndefinedNumbersAreClampedWidths) {
  struct Case {
    const char* text;
    int32_t width;
  } const cases[] = {
      {"1e12", kListWidthLimit},
      {"1e12%", kListWidthLimit},
      {"99999999999999999999999", kListWidthLimit},
      {"0", 0},
  };
  for (const Case& c : cases) {
    TestList* list = NewList();
    SetWidths(list, {c.text, "*"});
    // Drops the share again, so that only the column under test is left when its width is read.
    list->ListSetColumnCount(1);
    EXPECT_EQ(list->ListColumnWidth(0), c.width) << c.text;
    list->Close();
  }
  // NaN compares false with any limit, so plain comparisons would not catch it. It has to come out
  // as 0.
  EXPECT_EQ(ListClampedWidth(std::nan("")), 0);
  EXPECT_EQ(ListClampedWidth(-1e300), 0);
  EXPECT_EQ(ListClampedWidth(1e300), kListWidthLimit);
  // Fractions are cut off, not rounded.
  EXPECT_EQ(ListClampedWidth(40.9), 40);
}

// Edges used to be 16-bit and wrapped beyond 32,767 pixels.
TEST_F(ListColumnsTest, EdgesOfSixtyFourWideColumnsDoNotWrap) {
  // 64 columns of 600 pixels make 38,400. The right edge of column 54 is the first beyond 16 bits:
  // 11 + 600 * 55 = 33,011.
  TestList* list = NewList();
  SetWidths(list, std::vector<std::string>(kListMaxColumns, "600"));
  list->ListRecalculateColumnWidths();
  for (int32_t i = 0; i < kListMaxColumns; ++i) {
    EXPECT_EQ(list->ListColumnLeft(i), kContentLeft + 600 * i);
    EXPECT_EQ(list->ListColumnRight(i), kContentLeft + 600 * (i + 1));
  }
}

// 63 columns of 2 pixels leave 301 - 126 = 175. That width is first read from the slot after the
// last column, which holds the filler. Once the count is 64 the same slot is a real column, whose
// missing expression counts as one share, and it gets the same 175.
TEST_F(ListColumnsTest, WithSixtyFourColumnsThereIsNoFiller) {
  TestList* list = NewList();
  SetWidths(list, std::vector<std::string>(kListMaxColumns - 1, "2"));
  list->ListRecalculateColumnWidths();
  EXPECT_EQ(list->ListColumnWidth(kListMaxColumns - 1), 301 - 2 * (kListMaxColumns - 1));  // the filler
  list->ListSetColumnCount(kListMaxColumns);
  EXPECT_EQ(list->ListColumnWidth(kListMaxColumns - 1), 301 - 2 * (kListMaxColumns - 1));  // now a share
}

TEST_F(ListColumnsTest, AResizedColumnReadsBackInItsOwnForm) {
  TestList* list = NewList();
  SetWidths(list, {"50%", "40"});
  list->ListResizeColumn(0, 100);
  list->ListResizeColumn(1, 60);
  // The percentage is worked out from the content width of 299, not from 301: 100 pixels read back
  // as about 33.44%. The column given in pixels simply reads as its new width.
  TULOstring percent = DoubleToString(100.0 * 100 / kContentWidth, -1, 7);
  EXPECT_EQ(Taken(list->ListColumnWidthExpression(0)), Taken(percent) + "%");
  EXPECT_EQ(Taken(list->ListColumnWidthExpression(1)), "60");
  // Each resize is reported once, in the order of the calls.
  EXPECT_EQ(list->Take(), (std::vector<std::string>{"resized 0", "resized 1"}));
}

TEST_F(ListColumnsTest, DraggingBetweenSharesRewritesTheirWeights) {
  TestList* list = NewList();
  SetWidths(list, {"*", "*"});
  EXPECT_EQ(Widths(list), (std::vector<int32_t>{150, 151}));
  // The neighbouring share takes up the difference, so the sum stays 301. Both weights are
  // rewritten, which lets the new proportion survive a later change of the list's width.
  list->ListResizeColumn(0, 100);
  EXPECT_EQ(Widths(list), (std::vector<int32_t>{100, 201}));
  EXPECT_EQ(Taken(list->ListColumnWidthExpression(0)), "1*");
  EXPECT_EQ(Taken(list->ListColumnWidthExpression(1)), "2*");
  list->ListResizeColumn(1, 10);  // the last column of shares has no divider to drag
  EXPECT_EQ(Widths(list), (std::vector<int32_t>{100, 201}));
}

// Shares that all had no pixels used to be rewritten as "0*", after which
// they shared nothing however wide the list became.
TEST_F(ListColumnsTest, SharesDraggedWithNoPixelsKeepTheirWeights) {
  // This list is only 14 pixels wide, so 30 equal shares come to less than one pixel each and are
  // cut to 0.
  TestList* list = NewList(MakeRect(10, 10, 24, 210));
  list->ListSetColumnCount(30);
  list->ListResizeColumn(2, 0);
  // The expression is still the empty default, so the drag has not written a weight.
  EXPECT_EQ(Taken(list->ListColumnWidthExpression(0)), "");
  list->SetBounds(MakeRect(10, 10, 312, 210), false);
  int32_t sum = 0;
  // Each share is cut to 301 / 30 = 10 pixels, and the last column takes the rest: 29 * 10 + 11 =
  // 301.
  for (int32_t width : Widths(list)) sum += width;
  EXPECT_EQ(sum, 301);
}

TEST_F(ListColumnsTest, HeadingsDefaultToColumnNumbersAndSplitAtTabsUpToTheFirstReturn) {
  TestList* list = NewList();
  SetWidths(list, {"*", "*", "*"});
  OwnedString empty(MakeString(""));
  // Column -1 addresses all headings at once, joined by tabs. An empty text sets them back to
  // their column numbers.
  list->ListSetHeadingText(-1, empty.s);
  EXPECT_EQ(Taken(list->ListGetHeadingText(-1)), "0\t1\t2");
  OwnedString two(MakeString("Name\tSize\rignored\tthis"));
  list->ListSetHeadingText(-1, two.s);
  EXPECT_EQ(Taken(list->ListGetHeadingText(0)), "Name");
  EXPECT_EQ(Taken(list->ListGetHeadingText(1)), "Size");
  // Reading stops at the return, so "ignored" does not reach the third column, which falls back to
  // its number.
  EXPECT_EQ(Taken(list->ListGetHeadingText(2)), "2");
  list->ListSetHeadingText(1, empty.s);
  EXPECT_EQ(Taken(list->ListGetHeadingText(1)), "1");
  // -1 is left out here because it means all columns. The others lie outside 0 to 63: writing to
  // them has no effect and reading gives an empty text.
  for (int32_t column : {-2, 64, INT_MAX, INT_MIN}) {
    list->ListSetHeadingText(column, two.s);
    EXPECT_EQ(Taken(list->ListGetHeadingText(column)), "");
  }
}

// The chain's entries, the fillers first and last.
std::vector<CommonListboxHeader*> Entries(TestList* list) {
  std::vector<CommonListboxHeader*> entries;
  for (CommonListboxHeader* entry = list->ListHeaderChain(); entry; entry = entry->mNext) entries.push_back(entry);
  return entries;
}

TEST_F(ListColumnsTest, TheHeaderHasAButtonPerColumnBetweenTwoFillersOverTheEdges) {
  TestList* list = NewList();
  SetWidths(list, {"100", "*"});
  OwnedString headings(MakeString("A\tB"));
  list->ListSetHeadingText(-1, headings.s);
  list->ListRebuildHeader();
  const std::vector<CommonListboxHeader*> entries = Entries(list);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_TRUE(entries[0]->mFiller && entries[3]->mFiller);
  EXPECT_FALSE(entries[1]->mFiller || entries[2]->mFiller);
  Rect content{};
  list->GetContentRect(&content);
  const int32_t h = list->ListHeaderHeight();
  // The list's top is at 10. One pixel of border and the header's height follow, less the one
  // pixel that header and content share.
  EXPECT_EQ(content.top, 10 + 1 + h - 1);
  for (CommonListboxHeader* entry : entries) {
    EXPECT_EQ(entry->mButton->mBounds.top, content.top - h + 1);
    EXPECT_EQ(entry->mButton->mBounds.bottom, content.top);
  }
  EXPECT_EQ(entries[0]->mButton->mBounds.left, content.left);
  // Buttons stay within the content's sides.
  EXPECT_EQ(entries[1]->mButton->mBounds.left, std::max<int32_t>(list->ListColumnLeft(0) - 1, content.left));
  EXPECT_EQ(entries[1]->mButton->mBounds.right, list->ListColumnRight(0));
  // Column 1 starts where column 0 ends, so this button begins one pixel before its neighbour's
  // right edge and the two overlap by that pixel.
  EXPECT_EQ(entries[2]->mButton->mBounds.left, list->ListColumnLeft(1) - 1);
  EXPECT_EQ(entries[2]->mButton->mBounds.right, std::min<int32_t>(list->ListColumnRight(1) - 1, content.right));
  EXPECT_EQ(entries[3]->mButton->mBounds.right, content.right);
  EXPECT_EQ(Text(entries[1]->mButton->Caption()), "A");
  EXPECT_FALSE(entries[0]->mButton->IsActive());
  EXPECT_TRUE(entries[1]->mButton->IsActive());
  list->ListSetHeaderType(1, 1);
  // The chain is read again after the change. Header type 1 makes the button of column 1 inactive.
  EXPECT_FALSE(Entries(list)[2]->mButton->IsActive());
  list->ListSetColumnCount(1);
  // One column and the two fillers.
  EXPECT_EQ(Entries(list).size(), 3u);
}

// BroadcastState stands in for the mouse. The first click on a heading presses its button and
// sorts ascending, a further click on the pressed one turns the direction round, and a click on
// another heading releases the first.
TEST_F(ListColumnsTest, ClickingAHeadingPressesItAndASecondClickFlipsItsDirection) {
  TestList* list = NewList();
  SetWidths(list, {"100", "*"});
  list->ListRebuildHeader();
  std::vector<CommonListboxHeader*> entries = Entries(list);
  entries[0]->mButton->BroadcastState(kBevelButtonStateClick);  // fillers never sort
  entries[3]->mButton->BroadcastState(kBevelButtonStateClick);
  EXPECT_TRUE(list->Take().empty());
  entries[2]->mButton->BroadcastState(kBevelButtonStateClick);
  EXPECT_EQ(entries[2]->mButton->GetValue(), 1);
  EXPECT_EQ(list->ListColumnSortDirection(1), kListSortAscending);
  entries[2]->mButton->BroadcastState(kBevelButtonStateClick);
  EXPECT_EQ(list->ListColumnSortDirection(1), kListSortDescending);
  entries[1]->mButton->BroadcastState(kBevelButtonStateClick);
  EXPECT_EQ(entries[2]->mButton->GetValue(), 0);
  EXPECT_EQ(entries[1]->mButton->GetValue(), 1);
  // One message for each of the three clicks on headings, including the one that only changed the
  // direction.
  EXPECT_EQ(list->Take(), (std::vector<std::string>{"heading 1", "heading 1", "heading 0"}));
  // The new direction reaches the button straight away, without the header being rebuilt.
  list->ListSetColumnSortDirection(0, kListSortNone, false);
  EXPECT_EQ(entries[1]->mButton->SortDirection(), kListSortNone);
}

TEST_F(ListColumnsTest, SettingTheValueOneAgainFlipsTheArrowAndZeroAgainDoesNothing) {
  TestList* list = NewList();
  list->ListRebuildHeader();
  // Entry 0 is the filler, so entry 1 belongs to column 0.
  BevelButton* button = Entries(list)[1]->mButton;
  button->SetValue(1);
  EXPECT_EQ(button->SortDirection(), 1);
  button->SetValue(1);
  EXPECT_EQ(button->SortDirection(), -1);
  button->SetValue(0);
  button->SetValue(0);
  EXPECT_EQ(button->GetValue(), 0);
  // Releasing the button does not touch the arrow. Only setting 1 on a button that already has 1
  // flips it.
  EXPECT_EQ(button->SortDirection(), -1);
}

// Without a current cursor the answer is GDK_X_CURSOR, which none of the tests expects, so a
// missing cursor fails the comparison instead of going through a null pointer.
GdkCursorType CurrentCursorType() {
  const MouseCursorRecord* current = MouseCursorCurrent();
  return current && current->cursor ? gdk_cursor_get_cursor_type(current->cursor) : GDK_X_CURSOR;
}

TEST_F(ListColumnsTest, ADividerDragStopsAtTheLimitsWithTheCursorThatSaysSo) {
  TestList* list = NewList();
  SetWidths(list, {"100", "100"});
  OwnedString minimum(MakeString("50")), maximum(MakeString("150"));
  list->ListSetColumnMinWidthExpression(0, minimum.s);
  list->ListSetColumnMaxWidthExpression(0, maximum.s);
  // Set before the header is pressed below, so that the press on the divider can start a drag.
  list->SetColumnsResizable(true);
  list->ListRebuildHeader();
  const int32_t divider = list->ListColumnRight(0);
  // Inside the header, whose buttons start at 11.
  const int32_t y = 15;
  // The steps below only make sense once the press has been taken as the start of a drag, hence
  // the assertion.
  ASSERT_TRUE(list->ListHeaderMouseDown(divider, y, 0));
  EXPECT_EQ(list->ListDraggedColumn(), 0);
  struct Step {
    int32_t x;
    int32_t width;
    GdkCursorType cursor;
  } const steps[] = {
      {divider - 20, 80, GDK_SB_H_DOUBLE_ARROW},
      {divider - 90, 50, GDK_RIGHT_SIDE},
      {divider + 30, 130, GDK_SB_H_DOUBLE_ARROW},
      {divider + 200, 150, GDK_LEFT_SIDE},
  };
  for (const Step& step : steps) {
    // The width follows from the distance to the point of the press, not from the previous step:
    // 100 - 90 = 10 is held at 50, yet the next step gives 100 + 30 = 130. At a limit the cursor
    // shows the one side still open.
    list->ListHeaderDragDivider(step.x, y);
    EXPECT_EQ(list->ListColumnWidth(0), step.width) << step.x;
    EXPECT_EQ(CurrentCursorType(), step.cursor) << step.x;
  }
  // Releasing back at the starting point ends the drag but does not move the divider, so the width
  // stays at the last step's 150.
  list->MouseUp(divider, y);
  EXPECT_EQ(list->ListDraggedColumn(), -1);
  EXPECT_EQ(Taken(list->ListColumnWidthExpression(0)), "150");
}

TEST_F(ListColumnsTest, AShareToTheRightKeepsItsMinimumWhenTheDividerIsDragged) {
  TestList* list = NewList();
  SetWidths(list, {"100", "*"});
  OwnedString minimum(MakeString("120"));
  list->ListSetColumnMinWidthExpression(1, minimum.s);
  list->SetColumnsResizable(true);
  list->ListRebuildHeader();
  const int32_t divider = list->ListColumnRight(0);
  ASSERT_TRUE(list->ListHeaderMouseDown(divider, 15, 0));
  // A width of 250 would leave the share only 51 of the 301 pixels, less than its minimum of 120.
  // The drag therefore stops at 182.
  list->ListHeaderDragDivider(divider + 150, 15);
  // The last column's share counts one pixel of the slack as its own.
  EXPECT_EQ(list->ListColumnWidth(0), 100 + 201 - 120 + 1);
  EXPECT_EQ(CurrentCursorType(), GDK_LEFT_SIDE);
}

TEST_F(ListColumnsTest, AlignmentsOutsideTheColumnsAreIgnoredAndReachTheButtons) {
  TestList* list = NewList();
  list->ListRebuildHeader();
  // Unlike with headings, -1 does not mean all columns here. It is ignored like the other values
  // outside 0 to 63.
  for (int32_t column : {-1, 64, INT_MIN, INT_MAX}) {
    list->ListSetColumnAlignment(column, 3);
    list->ListSetColumnAlignmentOffset(column, 7);
    EXPECT_EQ(list->ListColumnHeaderType(column), 0);
  }
  list->ListSetColumnAlignment(0, kBevelAlignRight);
  list->ListSetColumnAlignmentOffset(0, -4);
  // The header was built before the alignment was set, so the button shows that later changes are
  // passed on to it.
  BevelButton* button = Entries(list)[1]->mButton;
  EXPECT_EQ(button->Alignment(), kBevelAlignRight);
  EXPECT_EQ(button->AlignmentOffset(), -4);
}

}  // namespace
}  // namespace kq::test
