/*
 * Checks how events are numbered along a chain of three classes and how ObjectEventHandler uses an
 * event's token to pick a row of an object's event table. SetUp fills three linked definitions
 * from global tables, which receive the tokens. The tests then turn definitions into runtime
 * classes, make objects and change handlers directly in the tables. Each test must unlock its
 * objects, because TearDown compares the live count before it destroys the classes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/ScratchDefinition.h"

namespace kq {
namespace {

void WindowOpened() {}
void WindowClosed() {}
void OwnOpened() {}

ClassEventEntry gWindowEvents[] = {{0, "Open", nullptr, nullptr, nullptr, 0},
                                   {0, "Close", nullptr, nullptr, nullptr, 0},
                                   {0, "Paint", "g As Graphics", nullptr, nullptr, 0}};
ClassEventEntry gDialogEvents[] = {{0, "Dismiss", nullptr, nullptr, nullptr, 0},
                                   {0, "Help", nullptr, nullptr, nullptr, 0}};
ClassEventEntry gAlertEvents[] = {{0, "Beep", nullptr, nullptr, nullptr, 0}};
// Dialog handles an event that its super class declares, spelled in another case; the match must
// ignore case.
const ClassHookEntry gDialogHandlers[] = {{"OPEN", {reinterpret_cast<void*>(&WindowOpened), nullptr, {}}}};

class Events : public ::testing::Test {
 protected:
  void SetUp() override {
    // Super classes come first, since a class's numbers start after all events above it. The
    // tables are global but the definitions are new for each test, so the tokens are refilled
    // every time.
    ClassDefEventsFromTable(&window.d, gWindowEvents, 3);
    ClassDefEventsFromTable(&dialog.d, gDialogEvents, 2);
    ClassDefEventsFromTable(&alert.d, gAlertEvents, 1);
    ClassDefHooksFromTable(&dialog.d, gDialogHandlers, 1);
    liveAtStart = RuntimeLiveObjectCount();
  }
  void TearDown() override {
    EXPECT_EQ(RuntimeLiveObjectCount(), liveAtStart) << "objects leaked";
    // Subclasses are destroyed before their super classes. A definition that the test never
    // converted has no runtime class and is skipped.
    for (ObjectDefinition* d : {&alert.d, &dialog.d, &window.d}) {
      if (RuntimeClass* c = ObjectDefinitionToRuntimeClass(d)) RuntimeDestroyClass(c);
    }
  }

  // The order of these members matters: each definition takes the address of the one before it and
  // is destroyed ahead of it.
  test::ScratchDefinition window{"EventWindow"};
  test::ScratchDefinition dialog{"EventDialog", &window.d};
  test::ScratchDefinition alert{"EventAlert", &dialog.d};
  uint32_t liveAtStart = 0;
};

TEST_F(Events, NumbersCountEverySuperClassesEventsFirst) {
  // Window's three events take 0 to 2, Dialog's two take 3 and 4, and Alert's one takes 5.
  EXPECT_EQ(gWindowEvents[0].token->eventNumber, 0);
  EXPECT_EQ(gWindowEvents[2].token->eventNumber, 2);
  EXPECT_EQ(gDialogEvents[0].token->eventNumber, 3);
  EXPECT_EQ(gDialogEvents[1].token->eventNumber, 4);
  EXPECT_EQ(gAlertEvents[0].token->eventNumber, 5);
}

TEST_F(Events, HandlerOfASuperClassEventIsFoundAtTheSuperClassNumber) {
  RuntimeObjectHeader* object = ObjectDefinitionNewInstance(&dialog.d);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(ObjectEventHandler(object, gWindowEvents[0].token), reinterpret_cast<void*>(&WindowOpened));
  EXPECT_EQ(ObjectEventHandler(object, gWindowEvents[1].token), nullptr);
  EXPECT_EQ(ObjectEventHandler(object, gDialogEvents[1].token), nullptr);
  RuntimeUnlockObject(object);
}

TEST_F(Events, PrivateTableOfOneObjectLeavesItsClassAndSiblingsAlone) {
  RuntimeClass* c = ObjectDefinitionConvert(&window.d);
  RuntimeObjectHeader* own = RuntimeNewObject(c);
  RuntimeObjectHeader* sibling = RuntimeNewObject(c);
  // Set after both objects were made, yet the sibling sees it, because its table is the class's
  // own and not a copy.
  c->events.items[1].handler = reinterpret_cast<void*>(&WindowClosed);
  // The zeroed rows leave Close without a handler, and the lookup does not fall back to the
  // class's row. The table needs as many rows as the class has events, since that count bounds the
  // lookup.
  auto* rows = static_cast<RuntimeEventEntry*>(std::calloc(c->events.count, sizeof(RuntimeEventEntry)));
  rows[0].handler = reinterpret_cast<void*>(&OwnOpened);
  own->eventTable = rows;
  EXPECT_EQ(ObjectEventHandler(own, gWindowEvents[0].token), reinterpret_cast<void*>(&OwnOpened));
  EXPECT_EQ(ObjectEventHandler(own, gWindowEvents[1].token), nullptr);
  EXPECT_EQ(ObjectEventHandler(sibling, gWindowEvents[0].token), nullptr);
  EXPECT_EQ(ObjectEventHandler(sibling, gWindowEvents[1].token), reinterpret_cast<void*>(&WindowClosed));
  RuntimeUnlockObject(own);
  RuntimeUnlockObject(sibling);
}

TEST_F(Events, NoHandlerWithoutObjectTableEventsOrAMatchingRow) {
  RuntimeClass* c = ObjectDefinitionConvert(&window.d);
  RuntimeObjectHeader* object = RuntimeNewObject(c);
  c->events.items[0].handler = reinterpret_cast<void*>(&WindowOpened);
  EXPECT_EQ(ObjectEventHandler(nullptr, gWindowEvents[0].token), nullptr);
  EXPECT_EQ(ObjectEventHandler(object, nullptr), nullptr);
  // A token of a subclass's event names a row this class does not have.
  EXPECT_EQ(ObjectEventHandler(object, gAlertEvents[0].token), nullptr);
  RuntimeEventEntry* rows = object->eventTable;
  object->eventTable = nullptr;
  EXPECT_EQ(ObjectEventHandler(object, gWindowEvents[0].token), nullptr);
  // The table pointer is put back before the unlock, so the object is released in the state in
  // which it was made.
  object->eventTable = rows;
  RuntimeUnlockObject(object);
}

TEST_F(Events, ClassWithoutEventsGivesNilEvenWithATablePointer) {
  RuntimeClass* plain = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
  plain->instanceSize = 24;
  RuntimeObjectHeader* object = RuntimeNewObject(plain);
  // Token number 0 would match this row if only the pointer were checked; the class's event count
  // of 0 must rule it out.
  RuntimeEventEntry row{nullptr, {}, reinterpret_cast<void*>(&WindowOpened)};
  object->eventTable = &row;
  EXPECT_EQ(ObjectEventHandler(object, gWindowEvents[0].token), nullptr);
  // The row lives on the stack, so the pointer to it is removed before the object is released.
  object->eventTable = plain->events.items;
  RuntimeUnlockObject(object);
  RuntimeDestroyClass(plain);
}

}  // namespace
}  // namespace kq
