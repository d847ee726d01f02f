// Where rows dragged within a list land and whether they may: the gap's
// depth range and the depth the pointer picks, the parent, the refusal under
// a dragged row, and the one-pass move of the row order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListRowFixture.h"
#include "listbox/ListCellGeometry.h"
#include "listbox/ListDragReorder.h"

namespace kq::test {
namespace {

// The rows as the reorder keeps them.
struct Dragged {
  explicit Dragged(const std::vector<int32_t>& rows) {
    for (int32_t row : rows) vector.Append(row);
  }
  SimpleVector<int32_t> vector;
};

// 0 a/  1 a1  2 a2/  3 a21  4 b  (folders expanded)
class ListDragReorderTest : public ListRowFixture {
 protected:
  void SetUp() override {
    AddRows({{"a", 0, true}, {"a1", 1, false}, {"a2", 1, true}, {"a21", 2, false}, {"b", 0, false}});
  }
};

TEST_F(ListDragReorderTest, TheGapTakesDepthsFromTheRowBelowToOneUnderAFolderAbove) {
  struct Case {
    int32_t position;
    int32_t lower;
    int32_t upper;
  } const cases[] = {
      {0, 0, 0},  // nothing above
      {1, 1, 1},  // under folder a, before a1
      {3, 2, 2},  // under folder a2, before a21
      {4, 0, 2},  // after a21, before b
      {5, 0, 0},  // the end, below plain b
  };
  for (const Case& c : cases) {
    const ListDepthRange range = ListReorderDepthRange(store, c.position);
    EXPECT_EQ(range.lower, c.lower) << c.position;
    EXPECT_EQ(range.upper, c.upper) << c.position;
  }
}

TEST_F(ListDragReorderTest, TheDepthFollowsThePointerInStepsOfTheIndentWithinTheRange) {
  const ListDepthRange range{0, 2};
  const int32_t start = 30;
  struct Case {
    int32_t x;
    int32_t depth;
  } const cases[] = {{-100, 0}, {start - 7, 0}, {start + 5, 0}, {start + 6, 1}, {start + 17, 1}, {start + 18, 2},
                     {start + 500, 2}, {INT32_MIN, 0}, {INT32_MAX, 2}};
  for (const Case& c : cases) EXPECT_EQ(ListReorderDepthAt(range, c.x, start), c.depth) << c.x;
  EXPECT_EQ(ListReorderDepthAt(ListDepthRange{1, 1}, start + 500, start), 1);
  EXPECT_EQ(ListReorderDepthAt(ListDepthRange{2, 0}, start + 500, start), 2);
}

TEST_F(ListDragReorderTest, AGapUnderADraggedRowIsRefused) {
  struct Case {
    std::vector<int32_t> dragged;
    int32_t position;
    int32_t depth;
    int32_t parent;
    bool allowed;
  } const cases[] = {
      {{0}, 3, 2, 2, false},  // into a2, which lies under the dragged a
      {{2}, 3, 2, 2, false},  // into the dragged a2 itself
      {{2}, 1, 1, 0, true},   // into a, beside a2
      {{1, 4}, 5, 0, -1, true},
      {{3}, 4, 1, 0, true},
      {{4}, 4, 2, 2, true},
  };
  for (const Case& c : cases) {
    const int32_t parent = ListReorderParent(store, c.position, c.depth);
    EXPECT_EQ(parent, c.parent) << c.position << " " << c.depth;
    EXPECT_EQ(ListReorderAllowed(store, Dragged(c.dragged).vector, parent), c.allowed) << c.position << " " << c.depth;
  }
}

TEST(ListRowsBefore, CountsTheDraggedRowsAboveAnIndex) {
  const Dragged dragged({2, 3, 9});
  const int32_t expected[] = {0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 3, 3};
  for (int32_t index = 0; index < 12; ++index) EXPECT_EQ(ListRowsBefore(dragged.vector, index), expected[index]) << index;
  EXPECT_EQ(ListRowsBefore(Dragged({}).vector, 5), 0);
}

class ListRowMoveTest : public ListRowFixture {
 protected:
  void SetUp() override { Reset(); }
  // Rows "0" to "9" again.
  void Reset() {
    store.DeleteAllRows();
    for (int i = 0; i < 10; ++i) AddPlainRows({std::to_string(i)});
  }
  std::string Order() {
    std::string order;
    for (int32_t row = 0; row < store.RowCount(); ++row) order += Text(row, 0);
    return order;
  }
};

TEST_F(ListRowMoveTest, MovedRowsKeepTheirOrderAndLandAtThePositionAmongTheRest) {
  struct Case {
    std::vector<int32_t> rows;
    int32_t position;
    const char* order;
  } const cases[] = {
      {{2, 3}, 5, "0145623789"},  // above row 7: the rows now at 5 and 6
      {{2, 3}, 0, "2301456789"},
      {{2, 3}, 8, "0145678923"},
      {{0, 9}, 4, "1234095678"},
      {{1, 5, 8}, 2, "0215834679"},
      {{4}, 4, "0123456789"},
      {{}, 3, "0123456789"},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, "0123456789"},
  };
  for (const Case& c : cases) {
    Reset();
    const uint32_t generation = store.Generation();
    EXPECT_TRUE(store.MoveRows(c.rows.data(), static_cast<int32_t>(c.rows.size()), c.position)) << c.order;
    EXPECT_EQ(Order(), c.order);
    if (!c.rows.empty()) {
      EXPECT_NE(store.Generation(), generation) << c.order;
    }
  }
}

TEST_F(ListRowMoveTest, BadRowsOrPositionsMoveNothing) {
  struct Case {
    std::vector<int32_t> rows;
    int32_t position;
  } const cases[] = {
      {{2, 3}, 9},        // past the rows left
      {{2, 3}, -1},
      {{3, 2}, 0},        // not increasing
      {{2, 2}, 0},        // twice
      {{-1}, 0},
      {{10}, 0},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(store.MoveRows(c.rows.data(), static_cast<int32_t>(c.rows.size()), c.position)) << c.position;
    EXPECT_EQ(Order(), "0123456789");
  }
  EXPECT_FALSE(store.MoveRows(nullptr, 2, 0));
  EXPECT_FALSE(store.MoveRows(nullptr, -1, 0));
  host.bound = true;
  const int32_t rows[] = {1};
  EXPECT_FALSE(store.MoveRows(rows, 1, 0));
}

}  // namespace
}  // namespace kq::test
