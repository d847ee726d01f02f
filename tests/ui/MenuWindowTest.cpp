// Menus of the application's open windows: the window's menu bar, its menu
// handlers and its part in automatic enabling.
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "kernel/objects/RuntimeClass.h"
#include "support/AssertRecorder.h"
#include "ui/MenuDispatch.h"
#include "ui/MenuServices.h"
#include "ui/MenuShortcuts.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"
#include "ui/WindowServices.h"

namespace kq {
namespace {

using namespace test;

// What WindowHandler returns: nonzero ends the dispatch at the window, 0 lets the command go on to
// the application. It outlives a case, so SetUp puts it back to 1.
int32_t gWindowAnswer = 1;

// One function serves every name added with AddWindowHandler, so Calls() shows that the window was
// asked, but not for which item.
int32_t WindowHandler(RuntimeObjectHeader*, int32_t) {
  Calls().push_back("window");
  return gWindowAnswer;
}

int32_t ApplicationHandler(RuntimeObjectHeader*, int32_t) {
  Calls().push_back("application");
  return 1;
}

void WindowEnableMenuItems(RuntimeObjectHeader*) { Calls().push_back("window EnableMenuItems"); }

// What a compiled window's Layout does before the window opens.
void Layout(RuntimeObjectHeader* window) {
  // Writes the fields directly, since the window is still being made when this runs.
  WindowObject* self = AsWindowObject(window);
  self->bounds = Rect{100, 100, 300, 400};
  self->visible = 1;
}

// A window opened with the layout above: the handler stands in the class's
// own rows only while the window is made.
RuntimeObjectHeader* OpenWindow() {
  RuntimeClass* windowClass = ObjectDefinitionConvert(WindowClassDefinition());
  RuntimeEventEntry& layout = windowClass->events.items[kWindowLayout];
  // The window opens inside ObjectDefinitionNewInstance, so a handler set on the finished object
  // would come too late to give it bounds.
  layout.handler = reinterpret_cast<void*>(&Layout);
  RuntimeObjectHeader* window = ObjectDefinitionNewInstance(WindowClassDefinition());
  // The row belongs to the class; left in place, it would lay out each window made later.
  layout.handler = nullptr;
  return window;
}

// An open window in front; Edit (Copy, Paste) is the application's bar.
class MenuWindowTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // GTEST_SKIP returns only from the base SetUp, so without this check the code below would go
    // on to make a window with no display.
    if (IsSkipped()) return;
    gWindowAnswer = 1;
    window_ = OpenWindow();
    bar_.object = NewMenuBar();
    edit_.object = NewMenuItem("Edit", "EditMenu");
    copy_.object = NewMenuItem("Copy", "EditCopy");
    paste_.object = NewMenuItem("Paste", "EditPaste");
    RuntimeMenuItemAppend(edit_.get(), copy_.get());
    RuntimeMenuItemAppend(edit_.get(), paste_.get());
    RuntimeMenuItemAppend(bar_.get(), edit_.get());
  }
  void TearDown() override {
    // Still null when the case was skipped, because TearDown runs then too.
    if (window_) {
      WindowMenuBarSetter(window_, 0, nullptr);
      // The bar is taken off first, then the window is closed, and only then is the reference
      // dropped. One case closes the window itself, so this call must also cope with a window
      // already closed.
      RuntimeCloseWindow(window_);
      RuntimeUnlockObject(window_);
    }
    MenuTest::TearDown();
  }

  void AddWindowHandler(const char* name) {
    OwnedString key(MakeString(name));
    WindowAddMenuHandler(window_, key.s, reinterpret_cast<void*>(&WindowHandler));
  }

  WindowObject* Self() { return AsWindowObject(window_); }

  RuntimeObjectHeader* window_ = nullptr;
  OwnedObject bar_, edit_, copy_, paste_;
};

TEST_F(MenuWindowTest, AnItemOnlyTheApplicationHandlesIsEnabledWhileAWindowIsInFront) {
  // Without the window in front, the case would pass without testing what its name says.
  ASSERT_EQ(window_, FrontWindowObject());
  AppMenuBarSetter(application_, 0, bar_.get());
  AddApplicationHandler("EditCopy", reinterpret_cast<void*>(&ApplicationHandler));
  // Only EditCopy has a handler, and it is the application's. Copy is therefore enabled and Paste,
  // which nobody handles, is disabled.
  RuntimeUpdateMenus(false, nullptr, nullptr);
  EXPECT_TRUE(MenuOf(copy_.get())->mEnabled);
  EXPECT_FALSE(MenuOf(paste_.get())->mEnabled);
}

TEST_F(MenuWindowTest, TheWindowsHandlersAndEventJoinTheRefresh) {
  WindowMenuBarSetter(window_, 0, bar_.get());
  AddWindowHandler("EditPaste");
  SetOwnEventHandler(window_, kWindowEnableMenuItems, reinterpret_cast<void*>(&WindowEnableMenuItems));
  RuntimeUpdateMenus(false, nullptr, nullptr);
  EXPECT_FALSE(MenuOf(copy_.get())->mEnabled);
  EXPECT_TRUE(MenuOf(paste_.get())->mEnabled);
  // The event ran once, and there is no plain "window" entry: the refresh finds out that EditPaste
  // has a handler without calling it.
  EXPECT_EQ(std::vector<std::string>{"window EnableMenuItems"}, Calls());
}

TEST_F(MenuWindowTest, TheFrontWindowHearsACommandBeforeTheApplication) {
  AddWindowHandler("EditCopy");
  AddApplicationHandler("EditCopy", reinterpret_cast<void*>(&ApplicationHandler));
  // The first dispatch stops at the window, which answers 1. In the second the window answers 0
  // and the application is asked as well, giving three calls in all; both dispatches count as
  // handled.
  EXPECT_TRUE(MenuItemDispatchToWindow(copy_.get(), 0, nullptr));
  gWindowAnswer = 0;
  EXPECT_TRUE(MenuItemDispatchToWindow(copy_.get(), 0, nullptr));
  EXPECT_EQ((std::vector<std::string>{"window", "window", "application"}), Calls());
}

TEST_F(MenuWindowTest, TheMenuBarGoesToTheTopOfTheOpenWindow) {
  WindowMenuBarSetter(window_, 0, bar_.get());
  // The window shows a copy of the bar, whose master is the model of the bar that was set.
  XMenuGTK* shown = XMenuOf(Self()->menuBarCopy);
  ASSERT_NE(nullptr, shown);
  EXPECT_EQ(ModelOf(bar_.get()), shown->GetMaster());
  EXPECT_EQ(Self()->pane, shown->GetWindow());
  GList* top = gtk_container_get_children(GTK_CONTAINER(Self()->pane->GetTopVBox()));
  EXPECT_EQ(shown->MenuBarWidget(), g_list_nth_data(top, 0));
  // Frees only the list cells; the widgets still belong to the box.
  g_list_free(top);
  // The getter answers the bar that was set, not the copy on show.
  OwnedObject read(WindowMenuBarGetter(window_));
  EXPECT_EQ(bar_.get(), read.get());

  OwnedObject other(NewMenuBar());
  WindowMenuBarSetter(window_, 0, other.get());
  EXPECT_EQ(ModelOf(other.get()), XMenuOf(Self()->menuBarCopy)->GetMaster());
  WindowMenuBarSetter(window_, 0, nullptr);
  EXPECT_EQ(nullptr, Self()->menuBarCopy);
  top = gtk_container_get_children(GTK_CONTAINER(Self()->pane->GetTopVBox()));
  // An empty box also proves that the copy of the first bar went when the second replaced it.
  EXPECT_EQ(0u, g_list_length(top));
  g_list_free(top);
}

TEST_F(MenuWindowTest, AMenuBarWaitsForTheView) {
  RuntimeCloseWindow(window_);
  // With the view closed, the setter only remembers the bar; no copy is made.
  WindowMenuBarSetter(window_, 0, bar_.get());
  EXPECT_EQ(bar_.get(), Self()->menuBar);
  EXPECT_EQ(nullptr, Self()->menuBarCopy);
  WindowMenuBarSetter(nullptr, 0, bar_.get());
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("window", Asserts().reports[0].condition);
}

TEST_F(MenuWindowTest, MenuReferenceLooksInTheFrontWindowsBar) {
  OwnedString name(MakeString("editpaste"));
  // Neither the window nor the application has a bar yet, so there is nothing to search.
  EXPECT_EQ(nullptr, RuntimeMenuReference(name.s));
  WindowMenuBarSetter(window_, 0, bar_.get());
  OwnedObject found(RuntimeMenuReference(name.s));
  EXPECT_EQ(paste_.get(), found.get());
}

TEST_F(MenuWindowTest, AShortcutOfTheWindowsBarReachesTheWindow) {
  OwnedString key(MakeString("Ctrl+Shift+C"));
  // The key is set before the bar goes to the window, so the copy is made from an item that
  // already has its shortcut.
  RuntimeMenuItemCommandKeySetter(copy_.get(), 0, key.s);
  WindowMenuBarSetter(window_, 0, bar_.get());
  AddWindowHandler("EditCopy");
  OwnedString keyName(MakeString("C"));
  // The key name and the modifiers are passed apart: "C" with both flags has to match the text
  // "Ctrl+Shift+C".
  EXPECT_TRUE(XMenuMatchShortcut(Self()->pane, keyName.s, kModifierControl | kModifierShift));
  EXPECT_EQ(std::vector<std::string>{"window"}, Calls());
}

}  // namespace
}  // namespace kq
