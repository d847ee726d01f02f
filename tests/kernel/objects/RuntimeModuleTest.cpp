/*
 * Checks the debug functions that count live objects and describe one by its index, together with
 * the module definition that exposes them. The fixture makes objects of one probe class and holds
 * a reference to them until teardown. Index answers are compared with the runtime's live list,
 * where the newest object comes first; several tests change that list and then ask again. Expected
 * counts are built on values read at run time, because objects may already be alive when a test
 * begins.
 */
#include "kernel/objects/RuntimeModule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kernel/objects/IntrinsicClassRegistry.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/RuntimeObject.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

constexpr uint32_t kIDMask = 0x3303E7;

// An ID is the object's address XORed with the mask and cut to 32 bits. XOR with a constant can be
// undone, so two different 32-bit addresses cannot share an ID.
int32_t IDOf(RuntimeObjectHeader* object) {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(object) ^ kIDMask);
}

class RuntimeModule : public ::testing::Test {
 protected:
  void SetUp() override {
    mClass = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    mClass->name = StringFromLiteral("Probe");
    mClass->instanceSize = 32;
  }
  // Objects go before their class, since they point to it through classPtr. Slots that Release set
  // to null are passed on as they are; unlocking null does nothing.
  void TearDown() override {
    for (RuntimeObjectHeader* object : mObjects) RuntimeUnlockObject(object);
    RuntimeDestroyClass(mClass);
  }

  RuntimeObjectHeader* NewProbe() {
    mObjects.push_back(RuntimeNewObject(mClass));
    return mObjects.back();
  }

  // Clears the kept slot first so that TearDown does not unlock the object a second time. The
  // pointer arrives by value, so Release(mObjects[0]) still has it after the slot becomes null.
  void Release(RuntimeObjectHeader* object) {
    for (RuntimeObjectHeader*& kept : mObjects) {
      if (kept == object) kept = nullptr;
    }
    RuntimeUnlockObject(object);
  }

  RuntimeClass* mClass = nullptr;
  std::vector<RuntimeObjectHeader*> mObjects;
};

TEST_F(RuntimeModule, ObjectCountIsTheNumberOfLiveObjects) {
  int32_t before = RuntimeDebugObjectCount();
  EXPECT_EQ(before, static_cast<int32_t>(RuntimeLiveObjectCount()));
  NewProbe();
  NewProbe();
  EXPECT_EQ(RuntimeDebugObjectCount(), before + 2);
  Release(mObjects[0]);
  EXPECT_EQ(RuntimeDebugObjectCount(), before + 1);
}

TEST_F(RuntimeModule, MemoryUsedIsTheProcessSizeInWholePages) {
  int32_t used = RuntimeDebugMemoryUsed();
  EXPECT_GT(used, 0);
  EXPECT_EQ(used % sysconf(_SC_PAGESIZE), 0);
}

TEST_F(RuntimeModule, IndexesCountFromTheNewestObject) {
  RuntimeObjectHeader* oldest = NewProbe();
  RuntimeObjectHeader* newest = NewProbe();
  // The extra lock makes the two counts differ, 1 and 2, so an answer for the wrong index shows
  // up.
  RuntimeLockObject(oldest);
  EXPECT_EQ(RuntimeDebugObjectID(0), IDOf(newest));
  EXPECT_EQ(RuntimeDebugObjectID(1), IDOf(oldest));
  EXPECT_EQ(RuntimeDebugObjectRefs(0), 1);
  EXPECT_EQ(RuntimeDebugObjectRefs(1), 2);
  RuntimeUnlockObject(oldest);

  uint32_t nameCount = mClass->name->count;
  test::OwnedString name(RuntimeDebugObjectClass(1));
  EXPECT_EQ(test::BytesOf(name.s), "Probe");
  EXPECT_EQ(mClass->name->count, nameCount + 1) << "the caller owns one reference";
}

TEST_F(RuntimeModule, AnIndexWithNoObjectGivesZeroAndNil) {
  NewProbe();
  // With N live objects the valid indexes run from 0 to N - 1, so end is the first one past the
  // list.
  int32_t end = RuntimeDebugObjectCount();
  for (int32_t index : {end, end + 1, -1}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(RuntimeDebugObjectID(index), 0);
    EXPECT_EQ(RuntimeDebugObjectRefs(index), 0);
    EXPECT_EQ(RuntimeDebugObjectClass(index), nullptr);
  }
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(RuntimeModule, StepwiseWalksAgreeWithTheList) {
  for (int i = 0; i < 5; ++i) NewProbe();
  std::vector<int32_t> listed;
  for (RuntimeObjectHeader* object = RuntimeLiveObjectList(); object; object = object->next) {
    listed.push_back(IDOf(object));
  }
  int32_t count = static_cast<int32_t>(listed.size());
  for (int32_t i = 0; i < count; ++i) ASSERT_EQ(RuntimeDebugObjectID(i), listed[i]) << "forwards at " << i;
  EXPECT_EQ(RuntimeDebugObjectID(count), 0);
  for (int32_t i = count - 1; i >= 0; --i) ASSERT_EQ(RuntimeDebugObjectID(i), listed[i]) << "backwards at " << i;
  // Index 3 is a jump, as the backward walk ended at 0; the five probes guarantee that it exists.
  EXPECT_EQ(RuntimeDebugObjectID(3), listed[3]);
  EXPECT_EQ(RuntimeDebugObjectID(3), listed[3]) << "asked twice";
}

// The freed object's block is likely to come back for the next object, at the
// same address the walk stopped on.
TEST_F(RuntimeModule, WalkStaysRightWhenObjectsComeAndGoMidWalk) {
  RuntimeObjectHeader* oldest = NewProbe();
  RuntimeObjectHeader* middle = NewProbe();
  RuntimeObjectHeader* newest = NewProbe();
  EXPECT_EQ(RuntimeDebugObjectID(0), IDOf(newest));
  EXPECT_EQ(RuntimeDebugObjectID(1), IDOf(middle));
  // The last question stopped at index 1, on middle. The list changes from newest, middle, oldest
  // to added, newest, oldest, so index 2 must now give oldest and index 1 newest.
  Release(middle);
  RuntimeObjectHeader* added = NewProbe();
  EXPECT_EQ(RuntimeDebugObjectID(2), IDOf(oldest));
  EXPECT_EQ(RuntimeDebugObjectID(1), IDOf(newest));
  EXPECT_EQ(RuntimeDebugObjectID(0), IDOf(added));

  Release(added);
  EXPECT_EQ(RuntimeDebugObjectID(0), IDOf(newest)) << "the cursor's own object went away";
  EXPECT_EQ(RuntimeDebugObjectID(1), IDOf(oldest));
}

TEST_F(RuntimeModule, ObjectWithoutClassOrClassNameIsReported) {
  RuntimeObjectHeader* object = NewProbe();
  object->classPtr = nullptr;
  EXPECT_EQ(RuntimeDebugObjectClass(0), nullptr);
  object->classPtr = mClass;
  // The name is set aside without touching its count and put back afterwards, so the class still
  // has its reference at teardown.
  TULOstring name = mClass->name;
  mClass->name = nullptr;
  EXPECT_EQ(RuntimeDebugObjectClass(0), nullptr);
  mClass->name = name;
  ASSERT_EQ(test::Asserts().reports.size(), 2u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "defn");
  EXPECT_EQ(test::Asserts().reports[1].condition, "defn->name");
}

TEST(RuntimeModuleDefinition, IsAModuleWithReadOnlyPropertiesAndIndexedMethods) {
  ObjectDefinition* definition = RuntimeModuleDefinition();
  EXPECT_EQ(definition, RuntimeModuleDefinition());
  EXPECT_EQ(test::BytesOf(definition->className), "Runtime");
  std::vector<std::string> properties;
  for (InstanceVariable* item = definition->ivars; item; item = item->next) {
    properties.push_back(test::BytesOf(item->name));
    // A null setter is what marks a property as read-only.
    EXPECT_EQ(item->setter, nullptr);
  }
  EXPECT_EQ(properties, (std::vector<std::string>{"ObjectCount", "MemoryUsed"}));
  std::vector<std::string> methods;
  for (ObjectMethod* method = definition->methods; method; method = method->next) {
    methods.push_back(test::BytesOf(method->name) + "(" + test::BytesOf(method->declaration) + ") As " +
                      test::BytesOf(method->returnType));
  }
  EXPECT_EQ(methods, (std::vector<std::string>{"ObjectID(index As Integer) As Integer",
                                               "ObjectRefs(index As Integer) As Integer",
                                               "ObjectClass(index As Integer) As String"}));

  RegisterRuntimeModule();
  EXPECT_TRUE(test::Asserts().reports.empty());
  for (const char* name : {"RuntimeDebugObjectCount", "RuntimeDebugMemoryUsed", "RuntimeDebugObjectID",
                           "RuntimeDebugObjectRefs", "RuntimeDebugObjectClass"}) {
    EXPECT_NE(RelocEntryFindFirst(name), nullptr) << name;
  }
  IntrinsicModuleMapShutdown();
}

}  // namespace
}  // namespace kq
