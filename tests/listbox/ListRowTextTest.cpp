/*
 * Writes and reads rows as text in which tabs separate fields and line ends separate rows. An
 * index of -1 widens the range: both at -1 mean the whole list, column -1 one row, row -1 one
 * column. The tests check how each form adds rows and sets the column count, and which indexes
 * raise. The index tables collect the raises after every call, so each case is judged alone.
 */
#include <gtest/gtest.h>

#include <climits>

#include "listbox/ListRowFixture.h"

namespace kq {
namespace {

using test::BytesOf;
using test::ListRowFixture;
using test::MakeString;
using test::OwnedString;
using Strings = std::vector<std::string>;

const Strings kOutOfBounds = {"OutOfBoundsException"};
const Strings kNothing = {};

class ListRowTextTest : public ListRowFixture {};

TEST_F(ListRowTextTest, RowTextGivesATabForEveryMissingCell) {
  host.columnCount = 3;
  AddPlainRows({"first"});
  SetText(0, 2, "third");
  // Column 1 has no cell, yet its empty field is written so that "third" stays in the third place.
  EXPECT_EQ(Text(0, -1), "first\t\tthird");
  EXPECT_EQ(Text(0, 1), "");
  EXPECT_EQ(Text(0, 2), "third");
}

TEST_F(ListRowTextTest, WholeListOfAOneColumnListWidensToTheMostFields) {
  SetText(-1, -1, "a\tb\nc");
  EXPECT_EQ(Outline(), (Strings{"0:a", "0:c"}));
  EXPECT_EQ(host.columnCount, 2);
  EXPECT_EQ(Text(0, 1), "b");
  // Row "c" has one field but the list now has two columns, hence the tab at the end.
  EXPECT_EQ(Text(-1, -1), "a\tb\nc\t");
}

TEST_F(ListRowTextTest, WholeListReplacesEveryRowAndEmptyTextStopsThere) {
  AddPlainRows({"old", "rows"});
  host.columnCount = 5;
  // Empty text removes the rows and returns before the column count is touched, so it stays at 5.
  SetText(-1, -1, "");
  EXPECT_EQ(store.RowCount(), 0);
  EXPECT_EQ(host.columnCount, 5);
  // "\r\n" counts as one line end, and the final "\n" starts a third, empty row. The widest line
  // has one field, which brings the column count down from 5 to 1.
  SetText(-1, -1, "x\r\ny\n");
  EXPECT_EQ(Outline(), (Strings{"0:x", "0:y", "0:"}));
  EXPECT_EQ(host.columnCount, 1);
}

TEST_F(ListRowTextTest, InitialValueTakesTheHeadingLineAndAnyLineEnding) {
  host.hasHeading = true;
  host.columnCount = 2;
  // The four lines end in "\r", "\r\n", "\n" and nothing. The first becomes the headings, not a
  // row.
  OwnedString text(MakeString("Name\tSize\rone\t1\r\ntwo\t2\nthree"));
  store.SetInitialValue(text.s);
  EXPECT_EQ(host.headings, "Name\tSize");
  EXPECT_EQ(Outline(), (Strings{"0:one", "0:two", "0:three"}));
  EXPECT_EQ(Text(1, 1), "2");
  EXPECT_EQ(host.columnCount, 2) << "the initial value keeps the column count";
}

TEST_F(ListRowTextTest, InitialValueWithoutHeadingMakesEveryLineARow) {
  OwnedString text(MakeString("a\rb"));
  store.SetInitialValue(text.s);
  EXPECT_EQ(Outline(), (Strings{"0:a", "0:b"}));
  EXPECT_TRUE(host.headings.empty());
}

TEST_F(ListRowTextTest, RowFormAppendsRowsUntilTheRowExistsAndStopsAtTheFirstLineEnd) {
  // Row 2 does not exist yet, so rows 0 and 1 are appended empty before it.
  SetText(2, -1, "x\ty\tz\nignored");
  EXPECT_EQ(Outline(), (Strings{"0:", "0:", "0:x"}));
  EXPECT_EQ(Text(2, -1), "x\ty\tz");
  EXPECT_EQ(host.columnCount, 3);
  SetText(0, -1, "p");
  EXPECT_EQ(host.columnCount, 3) << "the column count never shrinks";
  EXPECT_EQ(Text(0, -1), "p\t\t");
}

TEST_F(ListRowTextTest, RowFormKeepsFieldsUpTo254AndColumnsUpTo64) {
  std::string line;
  // Field n holds the text of n, so a column's text shows which field reached it.
  for (int i = 0; i < 300; ++i) line += (i ? "\t" : "") + std::to_string(i);
  SetText(0, -1, line);
  EXPECT_EQ(host.columnCount, 64);
  EXPECT_EQ(Text(0, 63), "63");
  EXPECT_EQ(Text(0, 254), "254");
  EXPECT_EQ(Text(0, 255), "");
  // The store could hold a cell in column 255, but the row form makes none there.
  EXPECT_EQ(store.CellAt(0, 255, false), nullptr);
}

TEST_F(ListRowTextTest, ColumnFormFillsOneColumnAndLeavesShortLinesAlone) {
  AddPlainRows({"r0"});
  SetText(0, 1, "keep");
  // Line n goes to row n, and of each line just field 1 is used. "c" has no such field, so row 1
  // is appended but gets no text there.
  SetText(-1, 1, "a\tb\nc\r\nd\te\tf");
  EXPECT_EQ(Outline(), (Strings{"0:r0", "0:", "0:"}));
  EXPECT_EQ(Text(0, 1), "b");
  EXPECT_EQ(Text(1, 1), "");
  EXPECT_EQ(Text(2, 1), "e");
  EXPECT_EQ(host.columnCount, 2);
  // Column 100 would need 101 columns; the count stops at 64.
  SetText(-1, 100, "x");
  EXPECT_EQ(host.columnCount, 64);
}

TEST_F(ListRowTextTest, ColumnTextJoinsRowsAndLeavesNoLeadingLineEnds) {
  AddPlainRows({"", "", "a", "", "b"});
  // The empty row between "a" and "b" keeps its line; the two before "a" leave nothing.
  EXPECT_EQ(Text(-1, 0), "a\n\nb");
}

TEST_F(ListRowTextTest, ThePlainCopyTakesTheSelectedRowsWithTheEditorsText) {
  host.columnCount = 2;
  SetText(-1, -1, "a\t1\nb\t2\nc\t3");
  host.selected = {0, 2};
  host.editedRow = 2;
  host.editedColumn = 1;
  host.editorText = "typed";
  // With false the row and column arguments do not matter: rows 0 and 2 are copied in full, and
  // the cell being edited gives the editor's text instead of its stored "3".
  OwnedString copy(store.CellRangeText(1, 1, false));
  EXPECT_EQ(BytesOf(copy.s), "a\t1\nc\ttyped");
  EXPECT_EQ(StringEncoding(copy.s), kEncodingUTF8);
}

TEST_F(ListRowTextTest, TextIsStoredAsUTF8) {
  AddPlainRows({"a"});
  // The single Latin-1 byte E9 is stored as the two UTF-8 bytes C3 A9.
  OwnedString latin(MakeString("caf\xe9", kEncodingLatin1));
  store.SetCellText(0, 0, latin.s, false);
  EXPECT_EQ(StringEncoding(store.RowCells(0)->text), kEncodingUTF8);
  EXPECT_EQ(Text(0, 0), "caf\xc3\xa9");
}

struct IndexCase {
  int32_t row;
  int32_t column;
  bool raises;
};

TEST_F(ListRowTextTest, ReadingOutsideTheListRaises) {
  AddPlainRows({"a", "b"});
  // With two rows, rows -1 to 1 and columns -1 to 255 are accepted, even columns the list does not
  // show.
  const IndexCase cases[] = {{-1, -1, false},     {1, 255, false},    {2, 0, true},       {-2, 0, true},
                             {0, 256, true},      {0, -2, true},      {INT_MIN, 0, true}, {INT_MAX, 0, true},
                             {0, INT_MIN, true},  {0, INT_MAX, true}, {0, 63, false},     {0, 64, false}};
  for (const IndexCase& c : cases) {
    Text(c.row, c.column);
    EXPECT_EQ(RaisedClasses(), c.raises ? kOutOfBounds : kNothing) << c.row << ", " << c.column;
  }
}

TEST_F(ListRowTextTest, WritingOutsideTheListRaisesAndChangesNothing) {
  AddPlainRows({"a", "b"});
  // Writing one cell never appends, so row 2 raises here although the row form could reach it.
  const IndexCase cases[] = {{2, 0, true},         {-2, -1, true},     {0, 256, true},     {0, -2, true},
                             {INT_MIN, -1, true},  {INT_MAX, -1, true}, {INT_MAX, 0, true}, {0, INT_MIN, true},
                             {0, INT_MAX, true},   {-1, 256, true},    {1, 255, false},    {1, 64, false}};
  for (const IndexCase& c : cases) {
    SetText(c.row, c.column, "x");
    EXPECT_EQ(RaisedClasses(), c.raises ? kOutOfBounds : kNothing) << c.row << ", " << c.column;
  }
  EXPECT_EQ(store.RowCount(), 2);
}

TEST_F(ListRowTextTest, TheRowFormReachesAFixedDistancePastTheEnd) {
  // In an empty list this index is the first one too far, and it raises before any row is
  // appended. Row 999 is within reach and appends 1,000 rows.
  SetText(ListRowStore::kMostRowsAppendedByText, -1, "x");
  EXPECT_EQ(RaisedClasses(), kOutOfBounds);
  EXPECT_EQ(store.RowCount(), 0);
  SetText(999, -1, "x");
  EXPECT_EQ(RaisedClasses(), kNothing);
  EXPECT_EQ(store.RowCount(), 1000);
}

TEST_F(ListRowTextTest, ABoundListIsNeitherReadNorWritten) {
  AddPlainRows({"a"});
  host.bound = true;
  EXPECT_EQ(Text(0, 0), "");
  SetText(-1, -1, "x\ny");
  host.bound = false;
  EXPECT_EQ(Outline(), (Strings{"0:a"}));
}

}  // namespace
}  // namespace kq
