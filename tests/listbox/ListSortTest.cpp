/*
 * Sorts rows of a list with nested folders by one column and checks the order, the selection and
 * what the host is told. The fixture puts a direction into the host and calls ListboxSortByColumn
 * on the store; handlers set on the host can take the sort over, decline pairs, answer at random,
 * remove rows, sort again or close the window in the middle. Outline() then gives each row as
 * "depth:text". The ListRowArrayTest cases drive the array of row pointers by itself, against
 * written-out orders or a plain vector.
 */
#include "listbox/ListSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <vector>

#include "listbox/ListRowFixture.h"

namespace kq {
namespace {

using test::ListRowFixture;
using Strings = std::vector<std::string>;

class ListSortTest : public ListRowFixture {
 protected:
  // The direction lives on the host, per column, and the sort looks it up there, so a SortColumn
  // handler can still change it before any row moves.
  void Sort(int32_t column, int32_t direction) {
    host.sortDirections[column] = direction;
    ListboxSortByColumn(store, column);
  }

  // Every row directly below a row of smaller depth is at most one deeper,
  // so each folder's children still sit below it.
  void ExpectPreOrder() {
    for (int32_t row = 1; row < store.RowCount(); ++row) {
      EXPECT_LE(store.RowDepth(row), store.RowDepth(row - 1) + 1) << row;
    }
  }

  // Siblings are out of order at all three depths, and folder b1 sits inside folder b, so a sort
  // has to carry whole subtrees as well as reorder within them.
  void AddTree() {
    AddRows({{"b", 0, true},
             {"b3", 1, false},
             {"b1", 1, true},
             {"b1z", 2, false},
             {"b1a", 2, false},
             {"b2", 1, false},
             {"c", 0, false},
             {"a", 0, true},
             {"a2", 1, false},
             {"a1", 1, false}});
  }
};

TEST_F(ListSortTest, AFlatListSortsAscendingAndDescendingIgnoringCase) {
  AddPlainRows({"pear", "Apple", "fig", "banana"});
  Sort(0, SortAscending);
  EXPECT_EQ(Outline(), (Strings{"0:Apple", "0:banana", "0:fig", "0:pear"}));
  EXPECT_EQ(host.sortedColumn, 0);
  Sort(0, SortDescending);
  EXPECT_EQ(Outline(), (Strings{"0:pear", "0:fig", "0:banana", "0:Apple"}));
  Sort(0, 7);
  EXPECT_EQ(Outline(), (Strings{"0:pear", "0:fig", "0:banana", "0:Apple"})) << "any other direction is descending";
}

TEST_F(ListSortTest, RowsWithoutACellInTheColumnComeFirst) {
  AddPlainRows({"x", "y", "z"});
  // Row 1 ("y") gets no cell in column 1 and so sorts ahead of "a" (z) and "b" (x).
  SetText(0, 1, "b");
  SetText(2, 1, "a");
  Sort(1, SortAscending);
  EXPECT_EQ(Outline(), (Strings{"0:y", "0:z", "0:x"}));
}

TEST_F(ListSortTest, FoldersMoveWithTheirChildrenAndChildrenSortAmongThemselves) {
  AddTree();
  Sort(0, SortAscending);
  EXPECT_EQ(Outline(), (Strings{"0:a", "1:a1", "1:a2", "0:b", "1:b1", "2:b1a", "2:b1z", "1:b2", "1:b3", "0:c"}));
  // Descending turns only siblings around: b3 now precedes b1, but b still stands above both.
  Sort(0, SortDescending);
  EXPECT_EQ(Outline(), (Strings{"0:c", "0:b", "1:b3", "1:b2", "1:b1", "2:b1z", "2:b1a", "0:a", "1:a2", "1:a1"}));
}

TEST_F(ListSortTest, SelectedRowsStaySelectedWithOneNotificationPair) {
  AddPlainRows({"d", "c", "b", "a"});
  // The selection follows the rows, not the indexes: d and c start at 0 and 1 and end at 3 and 2.
  host.selected = {0, 1};
  Sort(0, SortAscending);
  EXPECT_EQ(host.selected, (std::set<int32_t>{2, 3}));
  EXPECT_EQ(host.selectionChanging, 1);
  EXPECT_EQ(host.selectionChanged, 1);
}

TEST_F(ListSortTest, SortColumnHandledLeavesTheRowsButRebuildsTheSelection) {
  AddPlainRows({"b", "a"});
  host.selected = {0};
  // Returning true means the handler did the ordering. The texts are then not compared, but the
  // column is still recorded and the selection put back.
  host.onSortColumn = [](int32_t) { return true; };
  Sort(0, SortAscending);
  EXPECT_EQ(Outline(), (Strings{"0:b", "0:a"}));
  EXPECT_EQ(host.sortedColumn, 0);
  EXPECT_TRUE(host.Logged("SortColumn 0"));
  EXPECT_TRUE(host.Logged("selection replaced"));
  EXPECT_EQ(host.selected, (std::set<int32_t>{0}));
}

TEST_F(ListSortTest, SortColumnMayTurnTheSortOff) {
  AddPlainRows({"b", "a"});
  host.selected = {0};
  // The direction is read again after the handler returns, so SortNone set here stops the sort
  // although false asks for it to go on.
  host.onSortColumn = [&](int32_t column) {
    host.sortDirections[column] = SortNone;
    return false;
  };
  Sort(0, SortAscending);
  EXPECT_EQ(Outline(), (Strings{"0:b", "0:a"}));
  EXPECT_FALSE(host.Logged("selection replaced"));
}

TEST_F(ListSortTest, WithoutADirectionOnlyTheColumnIsRedrawn) {
  AddPlainRows({"b", "a"});
  host.log.clear();
  Sort(0, SortNone);
  EXPECT_EQ(Outline(), (Strings{"0:b", "0:a"}));
  EXPECT_EQ(host.log, (Strings{"redraw -1 0"}));
  EXPECT_EQ(host.sortedColumn, -1);
}

TEST_F(ListSortTest, AnEmptyListRecordsTheColumnAndStops) {
  host.log.clear();
  // The log stays empty, so an empty list reaches neither the SortColumn event nor a redraw.
  Sort(3, SortAscending);
  EXPECT_EQ(host.sortedColumn, 3);
  EXPECT_EQ(host.log, Strings{});
}

TEST_F(ListSortTest, CompareRowsDecidesWhereItAnswersAndTheTextsElsewhere) {
  AddPlainRows({"3", "1", "x2", "x1"});
  // Rows starting with "x" compare by length of nothing: the handler declines them.
  host.onCompareRows = [&](int32_t row1, int32_t row2, int32_t column, int32_t* result) {
    EXPECT_EQ(column, 0);
    std::string a = Text(row1, 0);
    std::string b = Text(row2, 0);
    // Declining a pair hands it to the text comparison, which puts digits before "x", and keeps
    // stoi from throwing on "x2". For the rows "3" and "1" the result is 1 - 3 = -2, and a
    // negative result puts the first row ahead.
    if (a[0] == 'x' || b[0] == 'x') return false;
    *result = std::stoi(b) - std::stoi(a);  // numbers high to low
    return true;
  };
  Sort(0, SortAscending);
  EXPECT_EQ(Outline(), (Strings{"0:3", "0:1", "0:x1", "0:x2"}));
  // Descending reverses the handler's answers too, so 1 now comes before 3.
  Sort(0, SortDescending);
  EXPECT_EQ(Outline(), (Strings{"0:x2", "0:x1", "0:1", "0:3"}));
}

TEST_F(ListSortTest, ARandomCompareRowsEndsWithEveryFolderAboveItsChildren) {
  // A fixed seed gives the same answers on each run. They contradict one another, so no sibling
  // order can be expected, only an intact tree.
  std::mt19937 random(7);
  for (int i = 0; i < 40; ++i) {
    AddRows({{"f" + std::to_string(i), 0, true}, {"c", 1, true}, {"g", 2, false}, {"h", 1, false}});
  }
  host.onCompareRows = [&](int32_t, int32_t, int32_t, int32_t* result) {
    *result = static_cast<int32_t>(random() % 3) - 1;
    // About one pair in four is declined, which mixes text comparisons in with the random answers.
    return random() % 4 != 0;
  };
  Sort(0, SortAscending);
  ASSERT_EQ(store.RowCount(), 160);
  ExpectPreOrder();
  // Each group has four rows (f, c, g, h), so whatever the order of groups, a folder starts at
  // each multiple of four and its subtree ends four rows on.
  for (int32_t row = 0; row < store.RowCount(); row += 4) {
    EXPECT_EQ(Text(row, 0)[0], 'f');
    EXPECT_EQ(store.RowAfterChildren(row), row + 4);
  }
}

TEST_F(ListSortTest, ACompareRowsThatRemovesRowsEndsTheSortInsideTheArray) {
  for (int i = 0; i < 30; ++i) AddRows({{std::to_string(30 - i), 0, true}, {"child", 1, false}});
  int calls = 0;
  host.onCompareRows = [&](int32_t row1, int32_t, int32_t, int32_t* result) {
    // Each fifth call takes a row out while the sort is still comparing, so row indexes and the
    // count change under it.
    if (++calls % 5 == 0 && store.RowCount() > 2) store.RemoveRow(row1);
    *result = 1;
    return true;
  };
  Sort(0, SortAscending);
  EXPECT_LT(store.RowCount(), 60);
  EXPECT_EQ(host.listRowCount, store.RowCount());
  for (int32_t row = 0; row < store.RowCount(); ++row) EXPECT_NE(store.RowAt(row), nullptr);
}

TEST_F(ListSortTest, ACompareRowsThatSortsAgainIsNotFollowed) {
  AddPlainRows({"c", "b", "a"});
  host.onCompareRows = [&](int32_t, int32_t, int32_t column, int32_t*) {
    // Following this nested call would come back to this handler without end. It must return at
    // once, and the outer sort then finishes by text.
    ListboxSortByColumn(store, column);
    return false;
  };
  Sort(0, SortAscending);
  EXPECT_EQ(Outline(), (Strings{"0:a", "0:b", "0:c"}));
}

// Texts that compare equal ignoring case may come in either order; their
// folded forms never do.
Strings Folded(const Strings& outline) {
  Strings folded;
  for (std::string line : outline) {
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    folded.push_back(line);
  }
  return folded;
}

// Texts as compiled literals carry them: ASCII, compared byte by byte.
TEST_F(ListSortTest, EveryInsertionOrderSortsTheSameWay) {
  // "_" lies between the upper- and lower-case letters in ASCII, so these texts need one
  // consistent folding. Comparing it with an unfolded "A" would give a cycle: "a" before "Ab",
  // "Ab" before "_", "_" before "a".
  const struct {
    Strings texts;
    Strings sorted;
  } cases[] = {
      {{"_", "a", "Ab"}, {"0:_", "0:a", "0:ab"}},
      {{"file_b", "fileA", "FILE_AB", "filea", "file_", "Filec", "file_ab", "filez"},
       {"0:file_", "0:file_ab", "0:file_ab", "0:file_b", "0:filea", "0:filea", "0:filec", "0:filez"}},
  };
  for (const auto& c : cases) {
    std::vector<Strings> orders;
    Strings texts = c.texts;
    // next_permutation only runs through all orders when it starts from the lowest. Three texts
    // give all six; eight texts give just the first six, so the listed order and its reverse are
    // added below.
    std::sort(texts.begin(), texts.end());
    do orders.push_back(texts);
    while (std::next_permutation(texts.begin(), texts.end()) && orders.size() < 6);
    orders.push_back(c.texts);
    orders.emplace_back(c.texts.rbegin(), c.texts.rend());
    for (const Strings& order : orders) {
      store.DeleteAllRows();
      for (const std::string& text : order) {
        test::OwnedString ascii(test::MakeString(text, kEncodingASCII));
        store.InsertRow(store.RowCount(), ascii.s, false, 0);
      }
      Sort(0, SortAscending);
      EXPECT_EQ(Folded(Outline()), c.sorted) << ::testing::PrintToString(order);
    }
  }
}

TEST_F(ListSortTest, ASortColumnHandlerThatClosesTheWindowEndsTheSort) {
  AddPlainRows({"b", "a"});
  host.selected = {0};
  host.onSortColumn = [&](int32_t) {
    // Returning false asks for the normal sort, so it is the closing flag that keeps the rows in
    // place.
    host.closing = true;
    return false;
  };
  host.log.clear();
  Sort(0, SortAscending);
  EXPECT_EQ(Outline(), (Strings{"0:b", "0:a"}));
  EXPECT_EQ(host.log, (Strings{"SortColumn 0"})) << "no reselection, no drawing";
}

TEST_F(ListSortTest, ACompareRowsHandlerThatClosesTheWindowIsNotCalledAgain) {
  for (int i = 0; i < 200; ++i) AddRows({{std::to_string(i % 17), 0, true}, {std::to_string(i % 5), 1, false}});
  host.selected = {0, 3};
  int calls = 0;
  host.onCompareRows = [&](int32_t, int32_t, int32_t, int32_t* result) {
    // The 30th call falls in mid-sort, since ordering 200 siblings takes at least 199 comparisons.
    // The counter would run past 30 if the handler were called again.
    if (++calls == 30) host.closing = true;
    *result = -1;
    return true;
  };
  host.log.clear();
  Sort(0, SortAscending);
  EXPECT_EQ(calls, 30);
  EXPECT_EQ(host.selectionChanged, 0) << "no Change on a closed list";
  EXPECT_EQ(host.log, (Strings{"SortColumn 0"}));
}

TEST_F(ListSortTest, ABoundListIsOnlyRedrawn) {
  AddPlainRows({"b", "a"});
  host.bound = true;
  Sort(0, SortAscending);
  host.bound = false;
  EXPECT_EQ(Outline(), (Strings{"0:b", "0:a"}));
}

TEST(ListRowArrayTest, RearrangingPutsTheRowsOfARangeInTheirNewOrder) {
  RowEntry rows[7] = {};
  ListRowArray array;
  for (int i = 0; i < 7; ++i) {
    // Depth serves as a label here, so depths() spells out the order of the entries in digits.
    rows[i].depth = static_cast<uint16_t>(i);
    ASSERT_TRUE(array.InsertAt(i, &rows[i]));
  }
  auto depths = [&] {
    std::string text;
    for (int32_t i = 0; i < array.Count(); ++i) text += std::to_string(array.At(i)->depth);
    return text;
  };
  RowEntry* const reordered[] = {&rows[5], &rows[6], &rows[1], &rows[2], &rows[3], &rows[4], &rows[0]};
  EXPECT_TRUE(array.Rearrange(0, reordered, 7));
  EXPECT_EQ(depths(), "5612340");
  // Only positions 2 to 5 are rewritten: their "1234" becomes "3412", and the 5, 6 and 0 around
  // them stay.
  RowEntry* const middle[] = {&rows[3], &rows[4], &rows[1], &rows[2]};
  EXPECT_TRUE(array.Rearrange(2, middle, 4));
  EXPECT_EQ(depths(), "5634120");
  // 5 + 3 reaches past the seven entries. A refused call must leave the order as it was, which the
  // depths check below confirms.
  EXPECT_FALSE(array.Rearrange(5, middle, 3)) << "past the end";
  EXPECT_FALSE(array.Rearrange(-1, middle, 1));
  EXPECT_FALSE(array.Rearrange(0, middle, -1));
  EXPECT_EQ(depths(), "5634120");
  RowEntry* const back[] = {&rows[2], &rows[3], &rows[1], &rows[5], &rows[6], &rows[4], &rows[0]};
  ASSERT_TRUE(array.Rearrange(0, back, 7));
  EXPECT_EQ(depths(), "2315640");
  // Takes out 3, 1, 5, 6 and 4. With two entries left, a second removal of two from index 1 no
  // longer fits.
  EXPECT_TRUE(array.RemoveRange(1, 5));
  EXPECT_EQ(depths(), "20");
  EXPECT_FALSE(array.RemoveRange(1, 2));
  EXPECT_EQ(array.IndexOf(&rows[0], 0), 1);
  EXPECT_EQ(array.IndexOf(&rows[4], 0), -1);
}

// Insertions and removals here and there, and moves that need the rows in one
// piece, keep the order a plain vector keeps.
TEST(ListRowArrayTest, InsertionsAndRemovalsAnywhereKeepTheOrder) {
  RowEntry rows[40] = {};
  ListRowArray array;
  std::vector<RowEntry*> expected;
  // Looks each entry up both ways, by position and by pointer, which works because no pointer is
  // inserted twice.
  const auto same = [&] {
    if (array.Count() != static_cast<int32_t>(expected.size())) return false;
    for (int32_t i = 0; i < array.Count(); ++i) {
      if (array.At(i) != expected[static_cast<size_t>(i)] || array.IndexOf(expected[static_cast<size_t>(i)], 0) != i) {
        return false;
      }
    }
    return true;
  };
  const int32_t insertions[] = {0, 1, 1, 0, 4, 2, 3, 3, 7, 5, 0, 11, 6, 6, 6, 13, 2, 9, 18, 1};
  for (int32_t i = 0; i < 20; ++i) {
    // The modulus keeps the position between 0 and the current size, where the size itself means
    // appending. At i = 8 six rows are in, so 7 % 7 gives 0.
    const auto at = static_cast<int32_t>(insertions[i] % (expected.size() + 1));
    ASSERT_TRUE(array.InsertAt(at, &rows[i]));
    expected.insert(expected.begin() + at, &rows[i]);
    ASSERT_TRUE(same()) << "insertion " << i;
    // After each fifth insertion two rows go, starting at index 0, 1, 2 and then 3.
    if (i % 5 == 4) {
      ASSERT_TRUE(array.RemoveRange(i / 5, 2));
      expected.erase(expected.begin() + i / 5, expected.begin() + i / 5 + 2);
      ASSERT_TRUE(same()) << "removal after " << i;
    }
  }
  const int32_t moved[] = {0, 3};
  ASSERT_TRUE(array.InsertAt(5, &rows[20]));
  expected.insert(expected.begin() + 5, &rows[20]);
  ASSERT_TRUE(array.MoveRows(moved, 2, 4));
  std::vector<RowEntry*> rest = expected;
  // The higher index goes first, as erasing row 0 would shift row 3 down. The target 4 counts
  // among the rows that remain, so the moved pair ends at 4 and 5.
  rest.erase(rest.begin() + 3);
  rest.erase(rest.begin());
  rest.insert(rest.begin() + 4, {expected[0], expected[3]});
  expected = rest;
  EXPECT_TRUE(same()) << "moved";
  ASSERT_TRUE(array.InsertAt(2, &rows[21]));
  expected.insert(expected.begin() + 2, &rows[21]);
  // The new order must hold exactly the rows of the range it replaces: 7 and 8, then 1 to 6, then
  // 0, which makes nine. Rows from 9 on stay put and are appended to the model afterwards.
  std::vector<RowEntry*> swapped{expected[7], expected[8]};
  swapped.insert(swapped.end(), expected.begin() + 1, expected.begin() + 7);
  swapped.push_back(expected[0]);
  ASSERT_TRUE(array.Rearrange(0, swapped.data(), static_cast<int32_t>(swapped.size())));
  swapped.insert(swapped.end(), expected.begin() + 9, expected.end());
  expected = swapped;
  EXPECT_TRUE(same()) << "rearranged";
  array.Clear();
  expected.clear();
  ASSERT_TRUE(array.InsertAt(0, &rows[30]));
  expected.push_back(&rows[30]);
  EXPECT_TRUE(same()) << "cleared";
}

}  // namespace
}  // namespace kq
