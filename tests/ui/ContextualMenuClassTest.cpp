// The ContextualMenu control: rows, separators, the pop-up and its Action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContextualMenuTestSupport.h"
#include "WindowClassTestSupport.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"
#include "ui/ContextualMenu.h"

namespace kq {
namespace {

using namespace test;

// Builds contextual menus row by row, opens the pop-up with a scripted user and checks which row
// texts reach the Action handler. The fixture makes menu_ from a subclass whose Action slot points
// at OnAction, which appends to gActions. Open runs the pop-up through WithUser and returns how
// many rows the user saw. gActions outlives a single test, so SetUp clears it, and a test that
// opens several menus has to clear it between them.
std::vector<std::string> gActions;

void OnAction(RuntimeObjectHeader*, TULOstring item) { gActions.push_back(TextOf(item)); }

// A compiled ContextualMenu subclass that implements Action.
RuntimeClass* MenuClass() {
  static RuntimeClass* const c = [] {
    // Action is taken to be the last event the class has, so its number is the event count less
    // one. An event appended after it would put the handler in the wrong slot.
    const int32_t action = ObjectDefinitionConvert(ContextualMenuClassDefinition())->events.count - 1;
    return NewSubclass(ContextualMenuClassDefinition(), "TestContextualMenu",
                       {{action, reinterpret_cast<void*>(&OnAction)}});
  }();
  return c;
}

class ContextualMenuClassTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    gActions.clear();
    menu_ = RuntimeNewObject(MenuClass());
  }
  // This also runs after a skipped SetUp, when menu_ is still null.
  void TearDown() override { RuntimeUnlockObject(menu_); }

  void AddRows(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
      if (row == "-") {
        contextualMenuAddSeparator(menu_);
      } else {
        OwnedString text(MakeString(row));
        contextualMenuAddRow(menu_, text.s);
      }
    }
  }

  // The rows the user saw; the user activates the row given, or closes the menu.
  int Open(int row) {
    // Rows count from 0 with separators included: in Cut, -, Copy the separator is row 1 and Copy
    // is row 2.
    MenuUser user{row};
    EXPECT_TRUE(WithUser(user, [&] { contextualMenuOpen(menu_); }));
    return user.rowsSeen;
  }

  RuntimeObjectHeader* menu_ = nullptr;
};

TEST_F(ContextualMenuClassTest, TheChosenRowsTextGoesToAction) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int choice;
    std::vector<std::string> actions;
  } const cases[] = {
      {"first row", {"Cut", "Copy"}, 0, {"Cut"}},
      {"same text twice", {"Same", "Other", "Same"}, 2, {"Same"}},
      {"empty text", {""}, 0, {""}},
      {"a separator cannot be chosen", {"Cut", "-", "Copy"}, 1, {}},
      {"closed without a choice", {"Cut", "Copy"}, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share menu_, so the rows of the case before have to go first; otherwise the second
    // case would show five rows instead of three.
    contextualMenuResetContent(menu_);
    gActions.clear();
    AddRows(c.rows);
    EXPECT_EQ(Open(c.choice), static_cast<int>(c.rows.size()));
    EXPECT_EQ(gActions, c.actions);
  }
}

TEST_F(ContextualMenuClassTest, AfterDeleteAllRowsTheMenuIsEmpty) {
  AddRows({"Old", "Older"});
  contextualMenuResetContent(menu_);
  EXPECT_EQ(Open(-1), 0);
  EXPECT_TRUE(gActions.empty());
}

TEST_F(ContextualMenuClassTest, RowsAddedAfterDeleteAllRowsAppearAlone) {
  AddRows({"Old", "Older"});
  contextualMenuResetContent(menu_);
  AddRows({"New"});
  EXPECT_EQ(Open(0), 1);
  EXPECT_EQ(gActions, std::vector<std::string>{"New"});
}

TEST_F(ContextualMenuClassTest, WithoutAnActionHandlerAChoiceIsDropped) {
  // This is an instance of the class itself, not of the test subclass, so OnAction is not behind
  // its Action event.
  RuntimeObjectHeader* plain = ObjectDefinitionNewInstance(ContextualMenuClassDefinition());
  OwnedString text(MakeString("Row"));
  contextualMenuAddRow(plain, text.s);
  MenuUser user{0};
  EXPECT_TRUE(WithUser(user, [&] { contextualMenuOpen(plain); }));
  EXPECT_EQ(user.rowsSeen, 1);
  RuntimeUnlockObject(plain);
  EXPECT_TRUE(gActions.empty());
}

TEST_F(ContextualMenuClassTest, NilReceiversAreRefusedClearly) {
  RecordRaises raises;
  OwnedString text(MakeString("Row"));
  contextualMenuAddRow(nullptr, text.s);
  contextualMenuOpen(nullptr);
  contextualMenuResetContent(nullptr);
  EXPECT_EQ(RecordRaises::Take().size(), 3u);
  RuntimeContextualMenuDestructor(nullptr);
  // Fatal on failure, because the next line indexes the first report.
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].condition, "ctl");
}

TEST_F(ContextualMenuClassTest, TheClassIsAControlWithoutAPane) {
  ObjectDefinition* definition = ContextualMenuClassDefinition();
  EXPECT_EQ(TextOf(definition->className), "ContextualMenu");
  EXPECT_EQ(definition->super, ControlClassDefinition());
  // A Control takes 124 bytes, which leaves 8 for what the menu adds.
  EXPECT_EQ(definition->objectSize, 132u);
  EXPECT_EQ(ControlEventHandler(menu_, kControlCreatePane), reinterpret_cast<void*>(&NilCreatePane));
}

}  // namespace
}  // namespace kq
