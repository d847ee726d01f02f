/*
 * Checks which handler a chosen menu item reaches and how the enabled states of a menu tree are
 * worked out again. The handlers are plain functions that write a line to the shared Calls() log,
 * so the tests compare the order of the calls as well as the result. What the application handler
 * and the action answer is set through two globals, which the base fixture puts back to 1 before
 * each test. The enabling fixture builds its menu tree on top of that fixture and so shares its
 * application object and its EnableMenuItems handler.
 */
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "ui/MenuDispatch.h"
#include "ui/MenuServices.h"

namespace kq {
namespace {

using namespace test;

// The handlers are installed by address and have no state of their own, so their answers are kept
// in globals. The full 32 bits let a test set bits above the low byte.
int32_t gApplicationAnswer = 1;
int32_t gActionAnswer = 1;

int32_t ApplicationHandler(RuntimeObjectHeader*, int32_t index) {
  Calls().push_back("application " + std::to_string(index));
  return gApplicationAnswer;
}

int32_t Action(RuntimeObjectHeader* item) {
  Calls().push_back("Action " + NameOf(item));
  return gActionAnswer;
}

void ApplicationEnableMenuItems(RuntimeObjectHeader*) { Calls().push_back("EnableMenuItems"); }

void EnableMenu(RuntimeObjectHeader* item) { Calls().push_back("EnableMenu " + NameOf(item)); }

class MenuDispatchTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    if (IsSkipped()) return;
    gApplicationAnswer = 1;
    gActionAnswer = 1;
    // The refresh that follows a handled item shows up in the log as "EnableMenuItems".
    SetOwnEventHandler(application_, kApplicationEnableMenuItems, reinterpret_cast<void*>(&ApplicationEnableMenuItems));
  }
};

TEST_F(MenuDispatchTest, WithoutAWindowTheApplicationComesBeforeTheItemsAction) {
  OwnedObject item(NewMenuItem("Open", "FileOpen"));
  MenuOf(item.get())->SetIndex(4);
  SetActionHandler(item.get(), reinterpret_cast<void*>(&Action));
  // The handler is registered in lower case while the item is named FileOpen, so the match must
  // ignore case.
  AddApplicationHandler("fileopen", reinterpret_cast<void*>(&ApplicationHandler));
  EXPECT_TRUE(MenuItemDispatchToWindow(item.get(), 0, nullptr));
  // The application handler answered 1, which ends the chain: the item's own action is missing
  // from the log, and the refresh comes last.
  EXPECT_EQ((std::vector<std::string>{"application 4", "EnableMenuItems"}), Calls());
}

TEST_F(MenuDispatchTest, AHandlerAnsweringFalseLetsTheChainGoOn) {
  OwnedObject item(NewMenuItem("Open", "FileOpen"));
  SetActionHandler(item.get(), reinterpret_cast<void*>(&Action));
  AddApplicationHandler("FileOpen", reinterpret_cast<void*>(&ApplicationHandler));
  gApplicationAnswer = 0x100;  // only the low byte counts
  EXPECT_TRUE(MenuItemDispatchToWindow(item.get(), 0, nullptr));
  // The item was never given an index, so the handler receives the lowest int32_t, -2147483648.
  // The low byte of 0x100 is 0, so the action still gets its turn.
  EXPECT_EQ((std::vector<std::string>{"application -2147483648", "Action FileOpen", "EnableMenuItems"}), Calls());
}

TEST_F(MenuDispatchTest, ADecliningActionCountsAsHandledWithoutRefresh) {
  OwnedObject item(NewMenuItem("Open", "FileOpen"));
  SetActionHandler(item.get(), reinterpret_cast<void*>(&Action));
  gActionAnswer = 0;
  // The result is true because an action was found and run; its answer of 0 only suppresses the
  // refresh.
  EXPECT_TRUE(MenuItemDispatchToWindow(item.get(), 0, nullptr));
  EXPECT_EQ(std::vector<std::string>{"Action FileOpen"}, Calls());
}

TEST_F(MenuDispatchTest, DecliningHandlersWithoutActionStillCount) {
  OwnedObject item(NewMenuItem("Open", "FileOpen"));
  AddApplicationHandler("FileOpen", reinterpret_cast<void*>(&ApplicationHandler));
  gApplicationAnswer = 0;
  // Finding a handler is enough for true, even if it declines and the item has no action to go on
  // to.
  EXPECT_TRUE(MenuItemDispatchToWindow(item.get(), 0, nullptr));
  EXPECT_EQ(std::vector<std::string>{"application -2147483648"}, Calls());
}

TEST_F(MenuDispatchTest, AnItemNobodyHandlesDispatchesToNothing) {
  OwnedObject item(NewMenuItem("Open", "FileOpen"));
  AddApplicationHandler("FileClose", reinterpret_cast<void*>(&ApplicationHandler));
  EXPECT_FALSE(MenuItemDispatchToWindow(item.get(), 0, nullptr));
  EXPECT_TRUE(Calls().empty());
  // A nil item gives false like an unhandled one, but also raises an exception.
  EXPECT_FALSE(MenuItemDispatchToWindow(nullptr, 0, nullptr));
  EXPECT_EQ("NilObjectException", RecordRaises::Take().at(0).className);
}

// Bar: File (Open [application handler], Save [Action], Quit [nothing], Print [handler, no AutoEnable]).
class MenuEnablingTest : public MenuDispatchTest {
 protected:
  void SetUp() override {
    MenuDispatchTest::SetUp();
    if (IsSkipped()) return;
    bar_.object = NewMenuBar();
    file_.object = NewMenuItem("File", "File");
    open_.object = NewMenuItem("Open", "Open");
    save_.object = NewMenuItem("Save", "Save");
    quit_.object = NewMenuItem("Quit", "Quit");
    print_.object = NewMenuItem("Print", "Print");
    for (RuntimeObjectHeader* item : {open_.get(), save_.get(), quit_.get(), print_.get()}) {
      RuntimeMenuItemAppend(file_.get(), item);
      SetEnableMenuHandler(item, reinterpret_cast<void*>(&EnableMenu));
    }
    RuntimeMenuItemAppend(bar_.get(), file_.get());
    SetEnableMenuHandler(file_.get(), reinterpret_cast<void*>(&EnableMenu));
    SetActionHandler(save_.get(), reinterpret_cast<void*>(&Action));
    AddApplicationHandler("Open", reinterpret_cast<void*>(&ApplicationHandler));
    AddApplicationHandler("Print", reinterpret_cast<void*>(&ApplicationHandler));
    // Print has a handler, so only the missing AutoEnable can keep it from being enabled.
    MenuOf(print_.get())->SetAutoEnable(false);
    // File starts out disabled, so a true in its place in the results must come from the update.
    MenuOf(file_.get())->Disable();
  }

  // The states come in the order File, Open, Save, Quit, Print, which the expected lists follow.
  std::vector<bool> Enabled() {
    std::vector<bool> enabled;
    for (RuntimeObjectHeader* item : {file_.get(), open_.get(), save_.get(), quit_.get(), print_.get()}) {
      enabled.push_back(MenuOf(item)->mEnabled);
    }
    return enabled;
  }

  OwnedObject bar_, file_, open_, save_, quit_, print_;
};

TEST_F(MenuEnablingTest, TheApplicationsBarStartsFromLeavesDisabled) {
  AppMenuBarSetter(application_, 0, bar_.get());
  RuntimeUpdateMenus(false, nullptr, nullptr);
  // Open is enabled by its application handler and Save by its action. Quit has neither and Print
  // does not take part, so both stay at the disabled state they were reset to.
  EXPECT_EQ((std::vector<bool>{true, true, true, false, false}), Enabled());
  EXPECT_EQ((std::vector<std::string>{"EnableMenu File", "EnableMenu Open", "EnableMenu Save", "EnableMenu Quit",
                                      "EnableMenu Print", "EnableMenuItems"}),
            Calls());
}

TEST_F(MenuEnablingTest, AGivenMenuKeepsTheStatesThatNothingEnables) {
  MenuOf(quit_.get())->Enable();
  MenuOf(open_.get())->Disable();
  enableMenuItems(bar_.get());
  // No reset happens here: Quit keeps the state set by hand and Print the one it started with,
  // while Open, disabled above, is enabled again through its handler.
  EXPECT_EQ((std::vector<bool>{true, true, true, true, true}), Enabled());
}

TEST_F(MenuEnablingTest, SkippingTheApplicationOnlyResetsTheBar) {
  AppMenuBarSetter(application_, 0, bar_.get());
  // With true as the first argument no handler is asked, so even Open and Save stay disabled. File
  // has children and ends up enabled.
  RuntimeUpdateMenus(true, nullptr, nullptr);
  EXPECT_EQ((std::vector<bool>{true, false, false, false, false}), Enabled());
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace kq
