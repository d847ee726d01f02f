/*
 * Checks that drag calls on a pane reach the event handlers of the control or window behind it,
 * with the drag item and its action. The fixture builds one item holding the text "hello" and the
 * copy action. Each test installs the four shared handlers, calls the pane's drag methods directly
 * instead of moving a pointer, and compares the lines the handlers left in WindowTrace. The
 * handlers' answers come back inverted, because a handler answers True to refuse and the pane
 * answers true to accept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "support/OwnEventTable.h"
#include "ui/DragLoop.h"
#include "ui/WindowClass.h"

namespace kq {
namespace {

using test::OwnedString;
using test::TextOf;
using test::WindowTrace;

// Reads the text through the item the handler was given, so a line such as "DragEnter hello 1"
// proves that the right item arrived along with its action.
std::string Describe(const char* event, RuntimeObjectHeader* item, int32_t action) {
  OwnedString text(dragItemTextGetter(item, 0));
  return std::string(event) + " " + TextOf(text.s) + " " + std::to_string(action);
}

// A control or window handler answers True (1) to refuse; 0x100 shows that
// only the low byte counts.
int32_t OnDragEnter(RuntimeObjectHeader*, RuntimeObjectHeader* item, int32_t action) {
  WindowTrace().push_back(Describe("DragEnter", item, action));
  return 0x100;
}
void OnDragExit(RuntimeObjectHeader*, RuntimeObjectHeader* item, int32_t action) {
  WindowTrace().push_back(Describe("DragExit", item, action));
}
int32_t OnDragOver(RuntimeObjectHeader*, int32_t x, int32_t y, RuntimeObjectHeader* item, int32_t action) {
  WindowTrace().push_back(Describe("DragOver", item, action) + " at " + std::to_string(x) + "," + std::to_string(y));
  // Refuses to the right of 50, so the control test sees DragOver accept at x 40 and refuse at x
  // 60.
  return x > 50;
}
void OnDropObject(RuntimeObjectHeader*, RuntimeObjectHeader* item, int32_t action) {
  WindowTrace().push_back(Describe("DropObject", item, action));
}

// Controls and windows number their events differently, so the caller passes the four event ids
// while the handlers stay the same.
void GiveDragHandlers(RuntimeObjectHeader* object, int32_t enter, int32_t exit, int32_t over, int32_t drop) {
  test::SetOwnEventHandler(object, enter, reinterpret_cast<void*>(&OnDragEnter));
  test::SetOwnEventHandler(object, exit, reinterpret_cast<void*>(&OnDragExit));
  test::SetOwnEventHandler(object, over, reinterpret_cast<void*>(&OnDragOver));
  test::SetOwnEventHandler(object, drop, reinterpret_cast<void*>(&OnDropObject));
}

class DragEventsTest : public test::ControlWindowTest {
 protected:
  void SetUp() override {
    ControlWindowTest::SetUp();
    if (IsSkipped()) return;
    item_ = NewDragItemWithRect(0, 0, 10, 10);
    OwnedString text(StringFromLiteral("hello"));
    DragItemStoreText(item_, text.s);
    item_->action = kDragActionCopy;
  }
  void TearDown() override {
    // The current item is cleared before the reference is released, so the drag state does not
    // point at an item that may be gone. After a skipped SetUp item_ is still null and there is
    // nothing to release.
    DragSetCurrentItem(nullptr);
    if (item_) RuntimeUnlockObject(DragItemObject(item_));
    ControlWindowTest::TearDown();
  }
  DragItem* item_ = nullptr;
};

TEST_F(DragEventsTest, AControlGetsTheDragEventsWithTheItemAndItsAction) {
  RuntimeObjectHeader* target = Control("Target", test::MakeRect(100, 10, 200, 60));
  GiveDragHandlers(target, kControlDragEnter, kControlDragExit, kControlDragOver, kControlDropObject);
  OpenWindow();
  controlAcceptTextDrop(target);
  WindowTrace().clear();
  SubPane* pane = AsControlObject(target)->pane;
  // The point 150,30 lies inside the control's rectangle of 100 to 200 across and 10 to 60 down.
  ASSERT_EQ(View()->FindDropTarget(150, 30, item_), pane);
  EXPECT_FALSE(pane->DragEnter(item_));
  EXPECT_TRUE(pane->DragOver(40, 20, item_));
  EXPECT_FALSE(pane->DragOver(60, 20, item_));
  pane->DragExit(item_);
  // DropObject has no item parameter and takes the current drag item, so one must be set first.
  DragSetCurrentItem(item_);
  pane->DropObject(150, 30);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"DragEnter hello 1", "DragOver hello 1 at 40,20",
                                                     "DragOver hello 1 at 60,20", "DragExit hello 1",
                                                     "DropObject hello 1"}));
}

TEST_F(DragEventsTest, TheWindowGetsItsOwnDragEvents) {
  OpenWindow();
  GiveDragHandlers(window_, kWindowDragEnter, kWindowDragExit, kWindowDragOver, kWindowDropObject);
  formAcceptTextDrop(window_);
  WindowTrace().clear();
  ASSERT_EQ(View()->FindDropTarget(150, 30, item_), View());
  EXPECT_FALSE(View()->DragEnter(item_));
  EXPECT_TRUE(View()->DragOver(10, 20, item_));
  View()->DragExit(item_);
  View()->DropObject(10, 20);  // no drag or drop: nothing to report
  DragSetCurrentItem(item_);
  View()->DropObject(10, 20);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"DragEnter hello 1", "DragOver hello 1 at 10,20",
                                                     "DragExit hello 1", "DropObject hello 1"}));
}

}  // namespace
}  // namespace kq
