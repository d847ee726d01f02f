// A drag over a list scrolls it by a line within 3 pixels of the pane's top
// or bottom edge, the pointer read in the pane's own coordinates as the drag
// loop gives them.
#include <gtest/gtest.h>

#include "RuntimeListTestSupport.h"

namespace kq::test {
namespace {

class ListDragScrollTest : public RuntimeListUserTest {
 protected:
  void SetUp() override {
    ListPaneTest::SetUp();
    ListEvents().clear();
  }
};

TEST_F(ListDragScrollTest, ADragWithinThreePixelsOfAnEdgeScrollsByALine) {
  MakeList(60);
  list->ShowVerticalScrollBar();
  list->UpdateScrollBars();
  Scroller* bar = list->VerticalBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->ScrollerGetMaximum(), 10);
  const int32_t step = bar->ScrollerGetLineStep();
  ASSERT_GT(step, 0);
  const int32_t height = list->mBounds.bottom - list->mBounds.top;
  DragItem* item = NewDragItemWithRect(0, 0, 0, 0);
  struct Case {
    int32_t y;
    int32_t lines;
  } const cases[] = {
      {0, -1}, {2, -1}, {3, 0}, {list->mBounds.top + 2, 0}, {height / 2, 0},
      {height - 4, 0}, {height - 3, 1}, {height - 1, 1},
  };
  for (const Case& c : cases) {
    bar->ScrollerSetValue(5);
    list->DragOver(50, c.y, item);
    EXPECT_EQ(bar->ScrollerGetValue(), 5 + c.lines * step) << c.y;
  }
  RuntimeUnlockObject(DragItemObject(item));
}

}  // namespace
}  // namespace kq::test
