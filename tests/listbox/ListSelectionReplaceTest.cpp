/*
 * Replaces a list's whole selection and checks that the result is merged ranges plus one
 * changing/changed pair, or no pair while notifications are held. Each test starts from a fresh
 * list with rows 1, 2 and 5 selected, then reads back the ranges, the rows or the recorded trace.
 */
#include "listbox/ListSelectionReplace.h"

#include <gtest/gtest.h>

#include <climits>

#include "ListTestSupport.h"

namespace kq::test {
namespace {

using Rows = std::vector<int32_t>;
using Strings = std::vector<std::string>;

class ListSelectionReplaceTest : public ListPaneTest {
 protected:
  TestList* ListOfRows(int32_t rows) {
    TestList* list = NewList();
    list->NuListboxInsertRows(0, rows);
    for (int32_t row : {1, 2, 5}) list->NuListboxSetRowSelected(row, true);
    // Drops what the setup itself recorded, so tests see only what the replacement sends.
    list->Take();
    return list;
  }
};

TEST_F(ListSelectionReplaceTest, TheNewSelectionComesWithOneNotificationPair) {
  TestList* list = ListOfRows(10);
  const Rows rows = {0, 3, 4, 5, 9};
  ListReplaceSelection(list, rows.data(), static_cast<int32_t>(rows.size()));
  EXPECT_EQ(list->Take(), (Strings{"changing", "changed"}));
  EXPECT_EQ(list->Ranges(), (Strings{"0+1", "3+3", "9+1"}));
  EXPECT_EQ(list->Selected(), rows);
}

TEST_F(ListSelectionReplaceTest, RowsOutsideTheListOrOutOfOrderAreSkipped) {
  TestList* list = ListOfRows(10);
  // Only 2 and 3 count: the second 2 and the 1 don't rise above the 2 already taken, and 10 equals
  // the row count.
  const Rows rows = {INT_MIN, -1, 2, 2, 1, 3, 10, INT_MAX};
  ListReplaceSelection(list, rows.data(), static_cast<int32_t>(rows.size()));
  EXPECT_EQ(list->Ranges(), (Strings{"2+2"}));
  ListReplaceSelection(list, nullptr, 0);
  EXPECT_TRUE(list->Ranges().empty());
}

TEST_F(ListSelectionReplaceTest, WhileAPressHoldsTheNotificationsNoneIsSent) {
  TestList* list = ListOfRows(10);
  ++list->mNotifyNesting;
  const Rows rows = {7};
  ListReplaceSelection(list, rows.data(), 1);
  --list->mNotifyNesting;
  EXPECT_TRUE(list->Take().empty());
  EXPECT_EQ(list->Selected(), rows);
}

}  // namespace
}  // namespace kq::test
