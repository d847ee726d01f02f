// The application's windows as compiled code counts them: open, not closing,
// front first.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <vector>

#include "ui/RuntimeViewWindow.h"
#include "ui/SmallExportsWindows.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClassTestSupport.h"
#include "ui/WindowClosing.h"
#include "ui/WindowList.h"

namespace kq {
namespace {

using namespace test;

RuntimeClass* CountedWindowClass() {
  // Built once and shared, so windows made by different tests have the same class.
  static RuntimeClass* const c = NewSubclass(WindowClassDefinition(), "CountedWindow");
  return c;
}

class SmallExportsWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
  void TearDown() override {
    CloseAllWindows();
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    // The test's own references go last, so the window objects outlive both the closing and the
    // GTK events still queued for it.
    for (RuntimeObjectHeader* window : windows) RuntimeUnlockObject(window);
  }

  RuntimeObjectHeader* NewWindow() {
    windows.push_back(RuntimeNewObject(CountedWindowClass()));
    return windows.back();
  }

  std::vector<RuntimeObjectHeader*> windows;
};

TEST_F(SmallExportsWindowsTest, CountsOpenWindowsFrontFirst) {
  RuntimeObjectHeader* a = NewWindow();
  RuntimeObjectHeader* b = NewWindow();
  ASSERT_EQ(getWindowCount(), 2);
  // The test asks which window is in front and does not assume that the newer one is; the expected
  // order follows from the answer.
  RuntimeObjectHeader* front = static_cast<RuntimeViewWindow*>(FrontWindow())->TemplateWindow();
  RuntimeObjectHeader* back = front == a ? b : a;
  RuntimeObjectHeader* first = getWindow(0);
  EXPECT_EQ(first, front);
  EXPECT_EQ(first->refCount, 3u);  // the test's, the view's and the caller's
  // getWindow adds a reference for its caller, so each result that is not null has to be unlocked
  // here.
  RuntimeUnlockObject(first);
  RuntimeObjectHeader* second = getWindow(1);
  EXPECT_EQ(second, back);
  RuntimeUnlockObject(second);
}

TEST_F(SmallExportsWindowsTest, IndexesOutOfRangeGiveNil) {
  NewWindow();
  EXPECT_EQ(getWindow(1), nullptr);
  EXPECT_EQ(getWindow(-1), nullptr);
}

TEST_F(SmallExportsWindowsTest, ClosingWindowsAreNotCounted) {
  RuntimeObjectHeader* back = NewWindow();
  RuntimeObjectHeader* closing = NewWindow();
  RuntimeViewWindow* view = WindowView(closing);
  // Marks the view by hand, without starting a real close, so the window still exists while it is
  // left out. The count drops from 2 to 1, index 0 is the other window and index 1 is already out
  // of range.
  view->mClosing = 1;
  EXPECT_EQ(getWindowCount(), 1);
  RuntimeObjectHeader* first = getWindow(0);
  EXPECT_EQ(first, back);
  RuntimeUnlockObject(first);
  EXPECT_EQ(getWindow(1), nullptr);
  view->mClosing = 0;  // let the tear-down close it the usual way
}

TEST_F(SmallExportsWindowsTest, WindowPtrIsTheGtkWindowOfAnOpenWindow) {
  RuntimeObjectHeader* window = NewWindow();
  // The result is 32 bits wide, so the expected value is cut the same way: a pointer
  // 0x7f0012345678 would give 0x12345678. It serves for comparison and cannot be turned back into
  // a pointer on a 64-bit system.
  EXPECT_EQ(WindowToWindowPtr(window), static_cast<int32_t>(reinterpret_cast<intptr_t>(WindowView(window)->GetGtkWindow())));
  // A zeroed window object has no view behind it and gives 0.
  WindowObject bare{};
  EXPECT_EQ(WindowToWindowPtr(&bare.header), 0);
}

TEST_F(SmallExportsWindowsTest, SetFocusLeavesNoWidgetFocused) {
  RuntimeObjectHeader* window = NewWindow();
  GtkWindow* gtkWindow = WindowView(window)->GetGtkWindow();
  GtkWidget* entry = gtk_entry_new();
  gtk_container_add(GTK_CONTAINER(WindowView(window)->GetContentFixed()), entry);
  // The entry takes the focus first; otherwise the null focus expected below could have been there
  // from the start.
  gtk_window_set_focus(gtkWindow, entry);
  formSetFocus(window);
  EXPECT_EQ(gtk_window_get_focus(gtkWindow), nullptr);
  // A null window must be accepted without a crash; there is no result to check.
  formSetFocus(nullptr);
}

}  // namespace
}  // namespace kq
