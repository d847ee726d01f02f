// Drags and drops played by the user through the X server's XTEST extension
// (xdotool), inside the application and from another program.
#include <gtest/gtest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files/FileTypes.h"
#include "files/FolderItem.h"
#include "files/FolderItemImp.h"
#include "support/OwnedString.h"
#include "support/SettleDisplay.h"
#include "support/UserDrags.h"
#include "ui/DragLoop.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneTestSupport.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;
using test::DragAndReleaseOnArrival;
using test::DragSource;
using test::PaneTrace;

std::string PointText(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }

// A window that starts a drag when pressed and records the drag's events,
// with what the dropped item holds.
class DragWindow : public Window {
 public:
  // Where the window's content is put on the screen.
  static constexpr int32_t kLeft = 100;
  static constexpr int32_t kTop = 100;

  DragWindow()
      : Window(nullptr, test::MakeRect(kLeft, kTop, 400, 300), kFrameDocument, true, nullptr, true, true, 0, true) {}

  bool MouseDown(int32_t x, int32_t y, uint16_t) override {
    PaneTrace().push_back("down " + PointText(x, y));
    RuntimeObjectHeader* item = NewDragItemNoOwner(x - 10, y - 10, 20, 20);
    DragItemDrag(item);
    RuntimeUnlockObject(item);
    return true;
  }
  bool DragEnter(DragItem* item) override {
    PaneTrace().push_back(item ? "enter" : "enter without item");
    return false;
  }
  bool DragOver(int32_t x, int32_t y, DragItem*) override {
    overs.push_back(PointText(x, y));
    return true;
  }
  void DragExit(DragItem*) override { PaneTrace().push_back("exit"); }
  void DropObject(int32_t x, int32_t y) override {
    PaneTrace().push_back("drop " + PointText(x, y));
    DragItem* item = CurrentDragItem();
    if (!item) return;
    action = item->action;
    RuntimeObjectHeader* object = DragItemObject(item);
    do {
      if (RuntimeObjectHeader* folderItem = dragItemFolderItemGetter(object, 0)) {
        OwnedString path(FolderItemGetImp(folderItem)->AbsolutePath());
        dropped.push_back("file " + BytesOf(path.s));
        RuntimeUnlockObject(folderItem);
      }
      if (DragItemTextAvailable(object)) {
        OwnedString text(dragItemTextGetter(object, 0));
        dropped.push_back("text " + BytesOf(text.s));
      }
    } while (DragItemNextItem(object));
  }

  std::vector<std::string> overs;
  std::vector<std::string> dropped;
  int32_t action = -1;
};

class DragDropUserTest : public test::GtkPaneTest {
 protected:
  void SetUp() override {
    GtkPaneTest::SetUp();
    if (IsSkipped()) return;
    if (!g_find_program_in_path("xdotool")) GTEST_SKIP() << "no xdotool";
    window_ = new DragWindow();
    WindowShow(window_);
    // Shown where it was put: on a loaded display a window can be viewable
    // at the screen's corner before the window manager has placed it, and
    // the drag's points are taken from where it stands.
    ASSERT_TRUE(test::RunMainLoopUntil([&] {
      GdkWindow* shown = GTK_WIDGET(window_->GetGtkWindow())->window;
      gint x = 0, y = 0;
      if (shown) gdk_window_get_origin(shown, &x, &y);
      return shown && gdk_window_is_viewable(shown) && x >= DragWindow::kLeft && y >= DragWindow::kTop;
    }));
    GdkWindow* shown = GTK_WIDGET(window_->GetGtkWindow())->window;
    Shell("xdotool windowactivate --sync " + std::to_string(GDK_WINDOW_XID(shown)));
    test::SettleDisplay();
  }

  static void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

  // The screen point of (x, y) in the window's content.
  GdkPoint ScreenPoint(int32_t x, int32_t y) const {
    gint originX = 0;
    gint originY = 0;
    gdk_window_get_origin(GTK_WIDGET(window_->GetGtkWindow())->window, &originX, &originY);
    return GdkPoint{originX + x, originY + WindowContentTop(window_) + y};
  }

  // The drop's data travels between the programs after the button is let go.
  void WaitForTheDrop() {
    EXPECT_TRUE(test::RunMainLoopUntil([&] { return !window_->dropped.empty(); })) << "nothing was dropped";
  }

  DragWindow* window_ = nullptr;
};

TEST_F(DragDropUserTest, DraggingInTheWindowEntersMovesOverAndDrops) {
  OwnedString text(MakeString("TEXT"));
  window_->AcceptRawDataType(text.s);
  DragAndReleaseOnArrival({ScreenPoint(50, 50), ScreenPoint(150, 120)},
                          [&] { return !window_->overs.empty() && window_->overs.back() == "150,120"; });
  const std::vector<std::string> expected{"down 50,50", "enter", "drop 150,120"};
  EXPECT_EQ(PaneTrace(), expected);
  ASSERT_FALSE(window_->overs.empty());
  EXPECT_EQ(window_->overs.back(), "150,120");
  EXPECT_EQ(window_->action, 0);
  EXPECT_FALSE(DragInProgress());
  EXPECT_EQ(DragCurrentItem(), nullptr);
}

TEST_F(DragDropUserTest, FilesDroppedFromAnotherProgramArriveAsFolderItems) {
  OwnedString name(MakeString("Text"));
  OwnedString creator(MakeString("ttxt"));
  OwnedString type(MakeString("TEXT"));
  OwnedString extensions(MakeString(".txt"));
  RuntimeRegisterFileType(name.s, creator.s, type.s, extensions.s);
  window_->AcceptFileType(name.s);
  DragSource source({"drag", "file:///tmp/drop%20test/a%20b.txt file:///tmp/drop%20test/c.txt", "plain"});
  ASSERT_TRUE(source.Ready());
  source.DragTo(ScreenPoint(150, 100));
  WaitForTheDrop();
  RuntimeDeregisterFileType(name.s);
  const std::vector<std::string> expected{"file /tmp/drop test/a b.txt", "file /tmp/drop test/c.txt"};
  EXPECT_EQ(window_->dropped, expected);
  EXPECT_EQ(window_->action, 1);
}

TEST_F(DragDropUserTest, AListOfOtherUrisArrivesAsText) {
  OwnedString name(MakeString("Text"));
  window_->AcceptFileType(name.s);
  DragSource source({"drag", "http://example.org/page", "plain"});
  ASSERT_TRUE(source.Ready());
  source.DragTo(ScreenPoint(150, 100));
  WaitForTheDrop();
  const std::vector<std::string> expected{"text http://example.org/page\r\n"};
  EXPECT_EQ(window_->dropped, expected);
}

}  // namespace
}  // namespace kq
