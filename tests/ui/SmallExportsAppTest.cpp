// The application's context as small exports see it.
#include <gtest/gtest.h>

#include "kernel/application/ApplicationState.h"
#include "kernel/objects/RuntimeClass.h"
#include "ui/SmallExportsApp.h"
#include "lang/SystemModule.h"
#include "kernel/objects/ObjectClassDefinition.h"

namespace kq {
namespace {

TEST(SmallExportsAppTest, AppObjectComesWithAReference) {
  EXPECT_EQ(getAppObject(), nullptr);
  RuntimeObjectHeader* application = RuntimeNewObject(ObjectDefinitionConvert(ObjectClassDefinition()));
  RuntimeSetApplicationObject(application);
  EXPECT_EQ(getAppObject(), application);
  // One reference is the creator's and one came from getAppObject; registering the application
  // adds none, or the count would be 3.
  EXPECT_EQ(application->refCount, 2u);
  RuntimeUnlockObject(application);
  // The registration holds no reference, so it is cleared before the last one goes and cannot
  // point at a released object.
  RuntimeSetApplicationObject(nullptr);
  RuntimeUnlockObject(application);
}

TEST(SmallExportsAppTest, SystemObjectIsTheModulesOwnWithoutAReference) {
  RuntimeObjectHeader* system = getSystemObject();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system, SystemModuleObject());
  const uint32_t count = system->refCount;
  // The result is dropped without an unlock on purpose: an unchanged count shows that the caller
  // owes nothing for it.
  getSystemObject();
  EXPECT_EQ(system->refCount, count);
}

TEST(SmallExportsAppTest, NoContextualClickOutsideAnEventAndNoAppleEvents) {
  EXPECT_FALSE(IsCMMClick());
  EXPECT_EQ(newAppleEventObject(), nullptr);
  EXPECT_EQ(getAppleEventTarget(), nullptr);
  EXPECT_EQ(newAppleEventTarget(), nullptr);
}

}  // namespace
}  // namespace kq
