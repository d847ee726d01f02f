// MenuBarVisible of the front window hides its menu bar; showing it again, or
// the shutdown at exit, brings the bar back.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "MenuTestSupport.h"
#include "kernel/application/ShutdownTask.h"
#include "support/AssertRecorder.h"
#include "ui/MenuBarVisibility.h"
#include "ui/MenuDispatch.h"
#include "ui/WindowList.h"

namespace kq {
namespace {

using namespace test;

// Gives every test a window in front whose bar holds a single File title. Visibility is read from
// the widget of the window's own copy of the bar, so a test can tell a bar that is really hidden
// from a property that merely says so.
class MenuBarVisibilityTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    ControlWindowTest::SetUp();
    if (IsSkipped()) return;
    application_ = ObjectDefinitionNewInstance(ApplicationClassDefinition());
    RuntimeSetApplicationObject(application_);
    OpenWindow();
    bar_.object = NewMenuBar();
    file_.object = NewMenuItem("File", "FileMenu");
    RuntimeMenuItemAppend(bar_.get(), file_.get());
    WindowMenuBarSetter(window_, 0, bar_.get());
  }
  void TearDown() override {
    // A test may end with the bar hidden, so it is shown again while its window still exists. When
    // the bar is not hidden the call does nothing.
    MenuBarShow();
    ControlWindowTest::TearDown();
    // The runtime's pointer to the application is cleared before the reference is given up, so it
    // never points at a released object.
    RuntimeSetApplicationObject(nullptr);
    RuntimeUnlockObject(application_);
  }

  bool BarShown() const {
    return gtk_widget_get_visible(XMenuOf(AsWindowObject(window_)->menuBarCopy)->MenuBarWidget());
  }
  void SetMenuBarVisible(bool visible) { windowMenusVisibleSetter(window_, 0, visible); }

  RuntimeObjectHeader* application_ = nullptr;
  OwnedObject bar_, file_;
};

TEST_F(MenuBarVisibilityTest, TheFrontWindowsMenuBarHidesAndShowsWithItsProperty) {
  EXPECT_TRUE(Asserts().reports.empty());
  ASSERT_EQ(WindowObjectOfPane(FrontWindow()), window_);
  ASSERT_TRUE(BarShown());
  SetMenuBarVisible(false);
  EXPECT_FALSE(windowMenusVisibleGetter(window_, 0));
  EXPECT_FALSE(BarShown());
  SetMenuBarVisible(true);
  EXPECT_TRUE(windowMenusVisibleGetter(window_, 0));
  EXPECT_TRUE(BarShown());
}

TEST_F(MenuBarVisibilityTest, HidingTwiceAndShowingOnceShowsTheBar) {
  // Hiding is a state and not a count: after two hides a single show is enough.
  MenuBarHide();
  MenuBarHide();
  EXPECT_FALSE(BarShown());
  MenuBarShow();
  EXPECT_TRUE(BarShown());
  MenuBarShow();  // not hidden: nothing happens
  EXPECT_TRUE(BarShown());
}

TEST_F(MenuBarVisibilityTest, TheShutdownTaskBringsTheBarBackOnce) {
  SetMenuBarVisible(false);
  RunShutdownTasks();
  EXPECT_TRUE(BarShown());
  // The bar can be hidden again afterwards, and the task comes back with it.
  SetMenuBarVisible(false);
  EXPECT_FALSE(BarShown());
  RunShutdownTasks();
  EXPECT_TRUE(BarShown());
}

TEST_F(MenuBarVisibilityTest, AWindowThatIsNotInFrontOnlyKeepsTheSetting) {
  // The new window takes the front place, so window_ is behind it when its property changes. The
  // setter then stores false for window_ but leaves the bar on screen.
  auto* other = new Window(nullptr, Rect{100, 100, 200, 300}, kFrameDocument, true, nullptr, true, true, 0, true);
  ASSERT_EQ(FrontWindow(), other);
  SetMenuBarVisible(false);
  EXPECT_FALSE(windowMenusVisibleGetter(window_, 0));
  EXPECT_TRUE(BarShown());
  delete other;
}

TEST_F(MenuBarVisibilityTest, ANilWindowIsIgnored) {
  // With a nil window the setter must not fall back to the front window, whose bar would then
  // vanish.
  windowMenusVisibleSetter(nullptr, 0, false);
  EXPECT_TRUE(BarShown());
  EXPECT_FALSE(windowMenusVisibleGetter(nullptr, 0));
}

}  // namespace
}  // namespace kq
