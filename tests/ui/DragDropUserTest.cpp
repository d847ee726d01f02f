// Drags and drops played by the user through the X server's XTEST extension
// (xdotool), inside the application and from another program.
#include <gtest/gtest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/FileTypes.h"
#include "files/FolderItem.h"
#include "files/FolderItemImp.h"
#include "support/OwnedString.h"
#include "support/SettleDisplay.h"
#include "ui/DragLoop.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneTestSupport.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;
using test::PaneTrace;

std::string PointText(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }

// A window that starts a drag when pressed and records the drag's events,
// with what the dropped item holds.
class DragWindow : public Window {
 public:
  DragWindow()
      : Window(nullptr, test::MakeRect(100, 100, 400, 300), kFrameDocument, true, nullptr, true, true, 0, true) {}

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

// Runs a program to its end while this process handles its events.
void RunWhileHandlingEvents(const std::vector<std::string>& arguments) {
  std::vector<gchar*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<gchar*>(argument.c_str()));
  argv.push_back(nullptr);
  GPid pid = 0;
  ASSERT_TRUE(g_spawn_async(nullptr, argv.data(), nullptr,
                            GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr, &pid,
                            nullptr));
  bool exited = false;
  g_child_watch_add(pid, [](GPid child, gint, gpointer done) {
    g_spawn_close_pid(child);
    *static_cast<bool*>(done) = true;
  }, &exited);
  EXPECT_TRUE(test::RunMainLoopUntil([&] { return exited; }));
  test::SettleDisplay();
}

// The other program; it runs until this object closes its standard input.
class DragSource {
 public:
  explicit DragSource(const std::vector<std::string>& arguments) {
    std::vector<gchar*> argv{const_cast<gchar*>(KQRT_DRAG_SOURCE)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<gchar*>(argument.c_str()));
    argv.push_back(nullptr);
    gint input = -1;
    gint output = -1;
    if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &mPid,
                                  &input, &output, nullptr, nullptr))
      return;
    mInput = input;
    mOutput = fdopen(output, "r");
    char line[64] = {};
    if (mOutput && std::fgets(line, sizeof line, mOutput)) mReady = std::sscanf(line, "ready %d %d", &x, &y) == 2;
  }
  ~DragSource() {
    if (mInput >= 0) close(mInput);
    if (mOutput) std::fclose(mOutput);
    if (!mPid) return;
    // A program that does not end soon after its input closes (one checked
    // for leaks under emulation may not) is ended.
    int status = 0;
    for (int i = 0; i < 100 && waitpid(mPid, &status, WNOHANG) == 0; ++i) g_usleep(50 * 1000);
    if (waitpid(mPid, &status, WNOHANG) == 0) {
      kill(mPid, SIGKILL);
      waitpid(mPid, &status, 0);
    }
    g_spawn_close_pid(mPid);
  }
  DragSource(const DragSource&) = delete;
  DragSource& operator=(const DragSource&) = delete;

  bool Ready() const { return mReady; }
  int x = 0;
  int y = 0;

 private:
  GPid mPid = 0;
  gint mInput = -1;
  FILE* mOutput = nullptr;
  bool mReady = false;
};

class DragDropUserTest : public test::GtkPaneTest {
 protected:
  void SetUp() override {
    GtkPaneTest::SetUp();
    if (IsSkipped()) return;
    if (!g_find_program_in_path("xdotool")) GTEST_SKIP() << "no xdotool";
    window_ = new DragWindow();
    WindowShow(window_);
    ASSERT_TRUE(test::RunMainLoopUntil([&] {
      GdkWindow* shown = GTK_WIDGET(window_->GetGtkWindow())->window;
      return shown && gdk_window_is_viewable(shown);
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

  // Presses button 1 at from, moves in steps to to and lets go there.
  static std::vector<std::string> DragCommand(GdkPoint from, GdkPoint to) {
    std::vector<std::string> command{"xdotool", "mousemove", "--sync", std::to_string(from.x), std::to_string(from.y),
                                     "sleep", "0.3", "mousedown", "1"};
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
      command.insert(command.end(), {"sleep", "0.15", "mousemove", std::to_string(from.x + (to.x - from.x) * i / steps),
                                     std::to_string(from.y + (to.y - from.y) * i / steps)});
    }
    command.insert(command.end(), {"sleep", "0.5", "mouseup", "1", "sleep", "0.3"});
    return command;
  }

  DragWindow* window_ = nullptr;
};

TEST_F(DragDropUserTest, DraggingInTheWindowEntersMovesOverAndDrops) {
  OwnedString text(MakeString("TEXT"));
  window_->AcceptRawDataType(text.s);
  RunWhileHandlingEvents(DragCommand(ScreenPoint(50, 50), ScreenPoint(150, 120)));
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
  RunWhileHandlingEvents(DragCommand(GdkPoint{source.x, source.y}, ScreenPoint(150, 100)));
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
  RunWhileHandlingEvents(DragCommand(GdkPoint{source.x, source.y}, ScreenPoint(150, 100)));
  const std::vector<std::string> expected{"text http://example.org/page\r\n"};
  EXPECT_EQ(window_->dropped, expected);
}

}  // namespace
}  // namespace kq
