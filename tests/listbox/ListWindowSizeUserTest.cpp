// A resizable window of the application whose list is locked to its right and
// bottom edges, sized by the user through the window manager and left by a row
// dragged into another window: the window keeps the size it was given, and the
// list follows it.
#include <gtest/gtest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RuntimeListTestSupport.h"
#include "listbox/ListboxAccessors.h"
#include "support/UserDrags.h"
#include "ui/ControlTestSupport.h"
#include "ui/DragLoop.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClosing.h"

namespace kq::test {
namespace {

constexpr int32_t kLeft = 60;
constexpr int32_t kTop = 80;
constexpr int32_t kWidth = 300;
constexpr int32_t kHeight = 200;
// The list keeps this margin to every edge of the window.
constexpr int32_t kMargin = 10;

// The window's record as the application's design gives it: 0 where the
// design set nothing.
struct SizeRecord {
  int16_t minWidth = 0;
  RuntimeObjectHeader* list = nullptr;
};
SizeRecord gRecord;

void OnLayout(RuntimeObjectHeader* window) {
  WindowMove(window, kLeft, kTop, kWidth, kHeight);
  windowGrowIconSetter(window, 0, true);
  if (gRecord.minWidth) windowMinMaxWidthHeightSetter(window, 0, gRecord.minWidth);
  WindowVisibleSetter(window, 0, true);
}

void OnCreateControls(RuntimeObjectHeader* window) {
  AsControlObject(gRecord.list)->window = window;
  WindowAddControl(window, AsControlObject(gRecord.list)->name, gRecord.list);
}

RuntimeClass* SizedWindowClass() {
  static RuntimeClass* const c =
      NewSubclass(WindowClassDefinition(), "SizedListWindow",
                  {{kWindowLayout, reinterpret_cast<void*>(&OnLayout)},
                   {kWindowCreateControls, reinterpret_cast<void*>(&OnCreateControls)}});
  return c;
}

int32_t DragRow(RuntimeObjectHeader*, RuntimeObjectHeader* drag, int32_t row) {
  OwnedString text(MakeString("row " + std::to_string(row)));
  dragItemTextSetter(drag, 0, text.s);
  return 0x101;
}

RuntimeClass* DraggedListClass() {
  static RuntimeClass* const c =
      NewSubclass(ListboxClassDefinition(), "SizedDraggedListbox",
                  {{kRectControlEventCount + kListboxDragRow, reinterpret_cast<void*>(&DragRow)}});
  return c;
}

// Another window of the application that takes dropped text.
class TargetWindow : public Window {
 public:
  static constexpr int32_t kLeftEdge = kLeft + kWidth + 80;

  TargetWindow()
      : Window(nullptr, MakeRect(kLeftEdge, kTop, kLeftEdge + 200, kTop + kHeight), kFrameDocument, true, nullptr,
               true, true, 0, true) {}

  bool DragOver(int32_t x, int32_t y, DragItem*) override {
    lastOver = GdkPoint{x, y};
    return true;
  }
  void DropObject(int32_t, int32_t) override {
    DragItem* item = CurrentDragItem();
    if (!item || !DragItemTextAvailable(DragItemObject(item))) return;
    OwnedString text(dragItemTextGetter(DragItemObject(item), 0));
    dropped.push_back(BytesOf(text.s));
  }

  GdkPoint lastOver{-1, -1};
  std::vector<std::string> dropped;
};

GdkWindow* Shown(Window* window) { return GTK_WIDGET(window->GetGtkWindow())->window; }

// Viewable where it was put: a window can be viewable at the screen's corner
// before the window manager has placed it.
bool PlacedAt(Window* window, int32_t left, int32_t top) {
  GdkWindow* shown = Shown(window);
  gint x = 0, y = 0;
  if (shown) gdk_window_get_origin(shown, &x, &y);
  return shown && gdk_window_is_viewable(shown) && x >= left && y >= top;
}

class ListWindowSizeUserTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    if (!g_find_program_in_path("xdotool")) GTEST_SKIP() << "no xdotool";
    gRecord = SizeRecord{};
  }
  void TearDown() override {
    if (target_) target_->Close();
    if (window_) RuntimeCloseWindow(window_);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    if (window_) RuntimeUnlockObject(window_);
    if (gRecord.list) RuntimeUnlockObject(gRecord.list);
  }

  // Opens the window with its list of rows and waits until the window manager
  // has placed it.
  void Open(int16_t minWidth) {
    gRecord.minWidth = minWidth;
    gRecord.list = NewControlOfClass(DraggedListClass(), "Rows",
                                     MakeRect(kMargin, kMargin, kWidth - kMargin, kHeight - kMargin));
    AsListbox(gRecord.list)->defaultRowHeight = -1;
    controlLockLeftSetter(gRecord.list, 0, true);
    controlLockTopSetter(gRecord.list, 0, true);
    controlLockRightSetter(gRecord.list, 0, true);
    controlLockBottomSetter(gRecord.list, 0, true);
    listEnableDragSetter(gRecord.list, 0, true);
    listVScrollBarSetter(gRecord.list, 0, true);
    window_ = RuntimeNewObject(SizedWindowClass());
    WindowDefaultConstructor(window_);
    for (int32_t row = 0; row < 4; ++row) {
      OwnedString text(MakeString("row " + std::to_string(row)));
      RuntimeListAddRow(gRecord.list, text.s);
    }
    // Where the show step placed it.
    const WindowRect16 placed = AsWindowObject(window_)->savedBounds[0];
    ASSERT_TRUE(RunMainLoopUntil([&] { return PlacedAt(View(), placed.left, placed.top); }))
        << "the window was never placed";
  }

  RuntimeViewWindow* View() const { return WindowView(window_); }
  RuntimeListbox* List() const { return static_cast<RuntimeListbox*>(AsControlObject(gRecord.list)->pane); }

  // The window's size as the X server has it, and as the application sees it.
  std::string ServerSize() const {
    gint width = 0, height = 0;
    gdk_drawable_get_size(Shown(View()), &width, &height);
    return std::to_string(width) + "x" + std::to_string(height - WindowContentTop(View()));
  }
  std::string ApplicationSize() const {
    return std::to_string(windowPosGetter(window_, kWindowWidth)) + "x" +
           std::to_string(windowPosGetter(window_, kWindowHeight));
  }
  std::string ListSize() const {
    const Rect bounds = List()->mBounds;
    return std::to_string(bounds.right - bounds.left) + "x" + std::to_string(bounds.bottom - bounds.top);
  }

  // What the window manager does when the user drags the window's corner.
  void ResizeByTheWindowManager(int32_t width, int32_t height) {
    const std::string command = "xdotool windowsize " + std::to_string(GDK_WINDOW_XID(Shown(View()))) + " " +
                                std::to_string(width) + " " + std::to_string(height + WindowContentTop(View()));
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Waits until the window has the size by the server and by the application.
  bool ReachesSize(const std::string& size) {
    return RunMainLoopUntil([&] { return ServerSize() == size && ApplicationSize() == size; }, 60);
  }

  GdkPoint ScreenPoint(Window* window, int32_t x, int32_t y) const {
    gint originX = 0, originY = 0;
    gdk_window_get_origin(Shown(window), &originX, &originY);
    return GdkPoint{originX + x, originY + WindowContentTop(window) + y};
  }

  RuntimeObjectHeader* window_ = nullptr;
  TargetWindow* target_ = nullptr;
};

TEST_F(ListWindowSizeUserTest, ARowDraggedIntoAnotherWindowLandsThereAndItsWindowKeepsItsSize) {
  Open(0);
  target_ = new TargetWindow();
  OwnedString text(MakeString("TEXT"));
  target_->AcceptRawDataType(text.s);
  WindowShow(target_);
  ASSERT_TRUE(RunMainLoopUntil([this] { return PlacedAt(target_, TargetWindow::kLeftEdge, kTop); }));
  const std::string command = "xdotool windowactivate --sync " + std::to_string(GDK_WINDOW_XID(Shown(View())));
  ASSERT_EQ(std::system(command.c_str()), 0);
  SettleDisplay();
  const Rect row = List()->ListboxCellRect(1, 0);
  const int32_t rowY = (row.top + row.bottom) / 2;
  const GdkPoint inTarget{100, 100};
  DragAndReleaseOnArrival({ScreenPoint(View(), 60, rowY), ScreenPoint(View(), kWidth - 20, rowY),
                           ScreenPoint(target_, inTarget.x, inTarget.y)},
                          [&] { return target_->lastOver.x == inTarget.x && target_->lastOver.y == inTarget.y; });
  EXPECT_EQ(target_->dropped, (std::vector<std::string>{"row 1"}));
  EXPECT_EQ(ServerSize(), "300x200");
  EXPECT_EQ(ApplicationSize(), "300x200");
  EXPECT_FALSE(DragInProgress());
}

TEST_F(ListWindowSizeUserTest, TheWindowManagersResizeGrowsAndShrinksTheWindowWithinItsOwnLimits) {
  struct Step {
    int32_t width, height;
    const char* size;
  };
  struct Case {
    const char* record;
    int16_t minWidth;
    std::vector<Step> steps;
  } const cases[] = {
      {"nothing set", 0, {{600, 400, "600x400"}, {300, 200, "300x200"}, {600, 400, "600x400"}, {300, 200, "300x200"}}},
      {"only MinWidth set", 200, {{600, 400, "600x400"}, {100, 100, "200x100"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    Open(c.minWidth);
    ASSERT_TRUE(ReachesSize("300x200")) << ServerSize() << " " << ApplicationSize();
    EXPECT_EQ(ListSize(), "280x180");
    for (const Step& step : c.steps) {
      ResizeByTheWindowManager(step.width, step.height);
      EXPECT_TRUE(ReachesSize(step.size)) << step.size << ": " << ServerSize() << " " << ApplicationSize();
      const int32_t width = windowPosGetter(window_, kWindowWidth);
      const int32_t height = windowPosGetter(window_, kWindowHeight);
      EXPECT_EQ(ListSize(), std::to_string(width - 2 * kMargin) + "x" + std::to_string(height - 2 * kMargin));
    }
    TearDown();
    window_ = nullptr;
    gRecord = SizeRecord{};
  }
}

}  // namespace
}  // namespace kq::test
