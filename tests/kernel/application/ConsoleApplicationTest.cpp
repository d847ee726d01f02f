// The console application classes: the object the registration makes, the
// reference the kernel keeps, and DoEvents's default pause.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/application/Console.h"
#include "support/AssertRecorder.h"

namespace kq::test {
namespace {

// Walks the definition's linked method list and compares names exactly. A miss records a non-fatal
// failure and returns an empty static entry, so the reference stays valid but its parameterCount
// is 0.
const ClassMethodEntry& MethodNamed(ObjectDefinition* definition, const char* name) {
  for (ObjectMethod* method = definition->methods; method; method = method->next) {
    if (std::strcmp(method->entry.name, name) == 0) return method->entry;
  }
  static const ClassMethodEntry none{};
  ADD_FAILURE() << "no method " << name;
  return none;
}

TEST(ConsoleApplication, DoEventsPausesTenMillisecondsByDefault) {
  const ClassMethodEntry& doEvents = MethodNamed(ConsoleApplicationClassDefinition(), "DoEvents");
  // Stops the test before parameters is indexed: the empty entry for a missing method has a count
  // of 0.
  ASSERT_EQ(doEvents.parameterCount, 1u);
  EXPECT_EQ(doEvents.parameters[0].hasDefault, 1);
  EXPECT_EQ(doEvents.parameters[0].defaultValue, 10u);
}

TEST(ConsoleApplication, RegisteringNilMakesTheKindAskedForAndKeepsOneReference) {
  struct Case {
    bool isService;
    ObjectDefinition* definition;
  };
  // Nothing clears the console object between the passes, so the second registration, with false,
  // must replace the service application left by the first.
  for (const Case& c : {Case{true, ServiceApplicationClassDefinition()},
                        Case{false, ConsoleApplicationClassDefinition()}}) {
    RuntimeRegisterConsoleAppObject(nullptr, c.isService);
    RuntimeObjectHeader* application = ConsoleAppObject();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->classPtr, ObjectDefinitionConvert(c.definition));
    // The kernel's reference is the only one; the caller is given none to release.
    EXPECT_EQ(application->refCount, 1);
    EXPECT_EQ(application->classPtr->instanceSize, c.isService ? 88u : 28u);
  }
  EXPECT_TRUE(Asserts().reports.empty());
  SetConsoleAppObject(nullptr);
}

TEST(ConsoleApplication, AGivenObjectBecomesTheConsoleObjectWithAFurtherReference) {
  RuntimeObjectHeader* application = ObjectDefinitionNewInstance(ConsoleApplicationClassDefinition());
  EXPECT_EQ(ConsoleAppObject(), application);  // its constructor made it so
  // One reference belongs to this test as creator, the other to the kernel.
  EXPECT_EQ(application->refCount, 2);
  RuntimeRegisterConsoleAppObject(application, false);
  // Registering the object that is already current still adds a reference, 2 to 3, so two unlocks
  // follow once the console object is cleared.
  EXPECT_EQ(application->refCount, 3);
  EXPECT_TRUE(Asserts().reports.empty());
  SetConsoleAppObject(nullptr);
  RuntimeUnlockObject(application);
  RuntimeUnlockObject(application);
}

TEST(ConsoleApplication, ConstructingNilIsReported) {
  ConsoleApplicationInitializer(nullptr);
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].condition, "obj");
}

}  // namespace
}  // namespace kq::test
