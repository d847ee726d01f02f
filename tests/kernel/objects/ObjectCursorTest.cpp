// ObjectCursor fetches from its NextObject event only when asked, keeps what
// it fetched, and stops asking once the event gave nil.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/objects/ObjectCursor.h"
#include "kernel/objects/RuntimeClass.h"
#include "support/OwnEventTable.h"
#include "kernel/objects/ObjectClassDefinition.h"

namespace kq {
namespace {

using namespace test;

// What the cursor's NextObject event hands out, in order, and how often it was fired.
std::vector<RuntimeObjectHeader*> gSequence;
// Serves both as the position in gSequence and as the number of firings, so calls past the end are
// counted too. With two objects, a third call returns nil and leaves it at 3.
size_t gNextCalls = 0;

// As compiled code does, the handler returns its object with a reference for the caller.
RuntimeObjectHeader* OnNextObject(ObjectCursorObject*) {
  RuntimeObjectHeader* object = gNextCalls < gSequence.size() ? gSequence[gNextCalls] : nullptr;
  ++gNextCalls;
  RuntimeLockObject(object);
  return object;
}

class ObjectCursorTest : public testing::Test {
 protected:
  // The sequence and the counter are globals, so they are reset to keep one test's calls out of
  // the next.
  void SetUp() override {
    gSequence.clear();
    gNextCalls = 0;
  }
  void TearDown() override {
    // The cursor is nil here when a test made none or destroyed it itself. The objects in
    // gSequence each still have the reference NewCursor got for them, which the loop gives back.
    if (cursor) RuntimeUnlockObject(&cursor->header);
    for (RuntimeObjectHeader* object : gSequence) RuntimeUnlockObject(object);
    gSequence.clear();
  }

  // A cursor over count new objects; without a handler when handled is false.
  ObjectCursorObject* NewCursor(int count, bool handled = true) {
    for (int i = 0; i < count; ++i) gSequence.push_back(RuntimeNewObject(ObjectDefinitionConvert(ObjectClassDefinition())));
    cursor = reinterpret_cast<ObjectCursorObject*>(ObjectDefinitionNewInstance(ObjectCursorClassDefinition()));
    // Event 0 is NextObject, the first hook of the cursor's definition. The handler has to be set
    // before the first fetch, because a cursor that finds none counts as ended.
    if (handled) SetOwnEventHandler(&cursor->header, 0, reinterpret_cast<void*>(&OnNextObject));
    return cursor;
  }

  ObjectCursorObject* cursor = nullptr;
};

TEST_F(ObjectCursorTest, DefinitionHasItsMembersAndEventsInOrder) {
  ObjectDefinition* definition = ObjectCursorClassDefinition();
  EXPECT_EQ(definition->objectSize, 32u);
  const char* events[] = {"NextObject", "Remove", "PropertyCount", "PropertyName", "GetPropertyValue"};
  const ObjectHook* hook = definition->hooks;
  for (const char* name : events) {
    // Stops the test on a list that is too short, before hook is dereferenced. After the loop hook
    // must be nil, which rules out extra events.
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(StringCompareCString(&hook->name, name), 0) << name;
    hook = hook->next;
  }
  EXPECT_EQ(hook, nullptr);
  EXPECT_EQ(ObjectCursorNextObjectHook(), definition->hooks);
}

TEST_F(ObjectCursorTest, NextObjectHandsOutEachObjectThenNilForGood) {
  NewCursor(2);
  for (RuntimeObjectHeader* expected : {gSequence[0], gSequence[1]}) {
    RuntimeObjectHeader* object = objectCursorNextObject(cursor);
    EXPECT_EQ(object, expected);
    EXPECT_EQ(object->refCount, 3u);  // the test's, the cursor's and the caller's
    RuntimeUnlockObject(object);
  }
  EXPECT_EQ(objectCursorNextObject(cursor), nullptr);
  EXPECT_EQ(cursor->endReached, 1);
  EXPECT_EQ(objectCursorNextObject(cursor), nullptr);
  // Two firings gave objects and the third gave nil. The fourth call to objectCursorNextObject was
  // answered from endReached without firing the event.
  EXPECT_EQ(gNextCalls, 3u);
}

TEST_F(ObjectCursorTest, CountWithoutAHandlerIsZero) {
  NewCursor(0, false);
  EXPECT_EQ(objectCursorCountGetter(cursor, 0), 0);
  EXPECT_EQ(cursor->endReached, 1);
}

TEST_F(ObjectCursorTest, GetItemBeyondTheEndIsNilAndEarlierItemsStay) {
  NewCursor(1);
  // Indexes start at 1. Asking for item 2 of one object fires twice, for the object and for the
  // nil. Item 1 then comes from what the cursor kept, so the total stays at 2.
  EXPECT_EQ(objectCursorGetItem(cursor, 2), nullptr);
  EXPECT_EQ(cursor->endReached, 1);
  RuntimeObjectHeader* first = objectCursorGetItem(cursor, 1);
  EXPECT_EQ(first, gSequence[0]);
  EXPECT_EQ(first->refCount, 3u);
  RuntimeUnlockObject(first);
  EXPECT_EQ(gNextCalls, 2u);
}

TEST_F(ObjectCursorTest, IndexesBelowOneAreNilWithoutFetching) {
  NewCursor(1);
  EXPECT_EQ(objectCursorGetItem(cursor, 0), nullptr);
  EXPECT_EQ(objectCursorGetItem(cursor, -5), nullptr);
  EXPECT_EQ(gNextCalls, 0u);
}

TEST_F(ObjectCursorTest, GetItemFetchesOnlyUpToTheIndex) {
  NewCursor(3);
  RuntimeObjectHeader* second = objectCursorGetItem(cursor, 2);
  EXPECT_EQ(second, gSequence[1]);
  RuntimeUnlockObject(second);
  // Item 2 needs two firings; the third object has not been asked for.
  EXPECT_EQ(gNextCalls, 2u);
  EXPECT_EQ(gSequence[0]->refCount, 2u);  // the test's and the cursor's
}

TEST_F(ObjectCursorTest, CountKeepsTheObjectsSoLaterItemsDoNotFetchAgain) {
  NewCursor(3);
  EXPECT_EQ(objectCursorCountGetter(cursor, 0), 3);
  // Counting has to run to the end: three objects and one nil make 4 firings. The item loop and
  // the second count add none.
  EXPECT_EQ(gNextCalls, 4u);
  for (int32_t i = 1; i <= 3; ++i) {
    RuntimeObjectHeader* object = objectCursorGetItem(cursor, i);
    EXPECT_EQ(object, gSequence[i - 1]);
    RuntimeUnlockObject(object);
  }
  EXPECT_EQ(objectCursorCountGetter(cursor, 0), 3);
  EXPECT_EQ(gNextCalls, 4u);
}

TEST_F(ObjectCursorTest, DestroyingTheCursorReleasesWhatItFetched) {
  NewCursor(2);
  objectCursorCountGetter(cursor, 0);
  EXPECT_EQ(gSequence[0]->refCount, 2u);
  RuntimeUnlockObject(&cursor->header);
  // Keeps TearDown from unlocking the destroyed cursor again. The counts of 1 that follow are the
  // references held through gSequence.
  cursor = nullptr;
  EXPECT_EQ(gSequence[0]->refCount, 1u);
  EXPECT_EQ(gSequence[1]->refCount, 1u);
}

}  // namespace
}  // namespace kq
