// QuitMenuItem, PrefsMenuItem and AppleMenuItem as the menu dispatch meets them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MenuTestSupport.h"
#include "WindowClassTestSupport.h"
#include "kernel/application/ApplicationState.h"
#include "ui/MenuDispatch.h"
#include "ui/StandardMenuItems.h"

namespace kq {
namespace {

using namespace test;

// Logs the same text as Takes, so a report shows that the handler ran whatever it answered. Zero
// means not handled, which lets the item's built-in behaviour go ahead.
int32_t Declines(RuntimeObjectHeader*) {
  Calls().push_back("own Action");
  return 0;
}

int32_t Takes(RuntimeObjectHeader*) {
  Calls().push_back("own Action");
  return 0x101;  // only the low byte counts
}

// A compiled subclass whose own Action event has the handler given, or none.
RuntimeObjectHeader* NewItem(ObjectDefinition* definition, void* action) {
  RuntimeClass* super = ObjectDefinitionConvert(definition);
  // The class's own Action is the last row of its event table, after the inherited ones: with 6
  // rows it is row 5. Without a handler the class itself is used, and no subclass is made.
  const int32_t ownAction = static_cast<int32_t>(super->events.count) - 1;
  RuntimeClass* c = action ? NewSubclass(definition, "TestItem", {{ownAction, action}}) : super;
  return RuntimeNewObject(c);
}

// Dispatches the item in a child process; prints what happened.
void DispatchAndReport(RuntimeObjectHeader* item) {
  // Dispatching a Quit item can raise an exception and set the quitting state, so this runs in a
  // child that ends with exit. The line printed reads, for example, "taken EndException
  // quitting;own Action": the result, the exceptions raised, the state, and after the semicolon
  // the first logged call, if there is one.
  const bool taken = MenuItemDispatchToWindow(item, 0, nullptr);
  std::string raised;
  for (const auto& exception : RecordRaises::Take()) raised += " " + exception.className;
  std::fprintf(stderr, "%s%s %s;%s\n", taken ? "taken" : "not taken", raised.c_str(),
               RuntimeIsQuitting() ? "quitting" : "running", Calls().empty() ? "" : Calls()[0].c_str());
  std::exit(0);
}

class StandardMenuItemsTest : public MenuTest {};

// The own Action is asked first. If there is none or it returns zero, the command is still taken,
// an EndException is raised and the application is quitting; if it takes the command, neither
// happens.
TEST_F(StandardMenuItemsTest, AQuitItemQuitsUnlessItsOwnActionTakesTheCommand) {
  struct Case {
    const char* name;
    void* action;
    const char* outcome;
  } const cases[] = {
      {"no handler", nullptr, "^taken EndException quitting;\n$"},
      {"handler declines", reinterpret_cast<void*>(&Declines), "^taken EndException quitting;own Action\n$"},
      {"handler takes it", reinterpret_cast<void*>(&Takes), "^taken running;own Action\n$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedObject item(NewItem(QuitMenuItemClassDefinition(), c.action));
    // The quitting state set in the child dies with it, so the next case starts from a running
    // application.
    EXPECT_EXIT(DispatchAndReport(item.get()), testing::ExitedWithCode(0), c.outcome);
  }
}

// Compiled code makes its Quit item's class from its own records, naming the
// hook as its Action's handler: the run-time may never have been asked for the
// class's definition when the item is chosen. A fresh process shows that.
TEST_F(StandardMenuItemsTest, AQuitItemHearsItsOwnActionThoughItsClassWasNeverAskedFor) {
  // The threadsafe style starts the test program anew for the child, where a plain fork would
  // inherit class definitions already made in this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The class is put together by hand with one event row more than its parent. If MenuItem has 5
  // rows, 0 to 4, the own Action is row 5, while the inherited hook row gets QuitMenuAction. The
  // dispatch enters through the hook, which must find the handler in the last row although the
  // Quit definition was not requested.
  EXPECT_EXIT(
      {
        RuntimeClass* menuItem = ObjectDefinitionConvert(MenuItemClassDefinition());
        const uint32_t ownAction = menuItem->events.count;
        RuntimeClass* quit = RuntimeNewClass(menuItem, menuItem->methods.count, menuItem->interfaceCount,
                                             ownAction + 1, 0, menuItem->properties.count, 0);
        quit->name = StringFromLiteral("QuitMenuItem");
        quit->instanceSize = menuItem->instanceSize;
        quit->events.items[MenuItemActionHook()->eventNumber].handler = reinterpret_cast<void*>(&QuitMenuAction);
        quit->events.items[ownAction].handler = reinterpret_cast<void*>(&Takes);
        DispatchAndReport(RuntimeNewObject(quit));
      },
      testing::ExitedWithCode(0), "^taken running;own Action\n$");
}

TEST_F(StandardMenuItemsTest, APrefsItemOnlyOffersTheCommandAndAlwaysTakesIt) {
  for (void* action : {static_cast<void*>(nullptr), reinterpret_cast<void*>(&Declines)}) {
    // Both rounds run in this process, so the log is emptied first and the count of 1 or 0 belongs
    // to the current item.
    Calls().clear();
    OwnedObject item(NewItem(PrefsMenuItemClassDefinition(), action));
    // Taken even when Declines returns zero: unlike for Quit, the handler's answer changes nothing
    // here, and no quitting follows.
    EXPECT_TRUE(MenuItemDispatchToWindow(item.get(), 0, nullptr));
    EXPECT_EQ(Calls().size(), action ? 1u : 0u);
  }
  EXPECT_FALSE(RuntimeIsQuitting());
}

TEST_F(StandardMenuItemsTest, AnAppleItemIsAPlainMenuItem) {
  OwnedObject item(ObjectDefinitionNewInstance(AppleMenuItemClassDefinition()));
  // With no Action handler to call, the dispatch reports the command as not taken.
  EXPECT_EQ(MenuItemActionHandlerOf(item.get()), nullptr);
  EXPECT_FALSE(MenuItemDispatchToWindow(item.get(), 0, nullptr));
}

TEST_F(StandardMenuItemsTest, TheHooksStandInForTheMenuItemAction) {
  struct Case {
    ObjectDefinition* definition;
    const char* name;
    MenuItemActionHandler hook;
  } const cases[] = {
      {QuitMenuItemClassDefinition(), "QuitMenuItem", &QuitMenuAction},
      {PrefsMenuItemClassDefinition(), "PrefsMenuItem", &PrefsMenuAction},
      {AppleMenuItemClassDefinition(), "AppleMenuItem", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextOf(c.definition->className), c.name);
    EXPECT_EQ(c.definition->super, MenuItemClassDefinition());
    EXPECT_EQ(c.definition->objectSize, 48u);
    OwnedObject item(ObjectDefinitionNewInstance(c.definition));
    // Looks the handler up on a real instance, so this also covers the way from the definition
    // through the converted class to the item.
    EXPECT_EQ(MenuItemActionHandlerOf(item.get()), c.hook);
  }
}

}  // namespace
}  // namespace kq
