// The checked is-a test.
#include <gtest/gtest.h>

#include <string>

#include "kernel/ScratchDefinition.h"
#include "kernel/objects/ObjectIsaChecked.h"
#include "kernel/objects/RuntimeClass.h"
#include "support/AssertRecorder.h"
#include "kernel/objects/ObjectClassDefinition.h"

namespace kq {
namespace {

using namespace test;

// The class is converted from the same definition that is then tested, so the answer is true and
// asking for reports adds none.
TEST(SmallExportsHelpersTest, ObjectIsaCheckedTestsAgainstTheDefinitionsClass) {
  RuntimeObjectHeader* object = RuntimeNewObject(ObjectDefinitionConvert(ObjectClassDefinition()));
  EXPECT_TRUE(ObjectIsaChecked(object, ObjectClassDefinition(), true));
  EXPECT_TRUE(Asserts().reports.empty());
  RuntimeUnlockObject(object);
}

// Three calls give false, but just the two that pass true are reported. The first of these names
// the definition; the second has a nil definition, so its message ends in "unknown".
TEST(SmallExportsHelpersTest, ObjectIsaCheckedReportsADefinitionWithoutAClassOnlyWhenAsked) {
  ScratchDefinition unknown("NeverRegisteredClass");
  RuntimeObjectHeader* object = RuntimeNewObject(ObjectDefinitionConvert(ObjectClassDefinition()));
  EXPECT_FALSE(ObjectIsaChecked(object, &unknown.d, false));
  EXPECT_TRUE(Asserts().reports.empty());
  EXPECT_FALSE(ObjectIsaChecked(object, &unknown.d, true));
  EXPECT_FALSE(ObjectIsaChecked(object, nullptr, true));
  // Stops here if a report is absent, because the lines below index both entries.
  ASSERT_EQ(Asserts().reports.size(), 2u);
  const std::string prefix =
      "Someone called ObjectIsa, passing in an ObjectDefinition that we could not lookup.  The object we're looking "
      "for is: ";
  EXPECT_EQ(Asserts().reports[0].message, prefix + "NeverRegisteredClass");
  // The reported line number is part of the expected result, so it must stay at this value.
  EXPECT_EQ(Asserts().reports[0].line, 1641);
  EXPECT_EQ(Asserts().reports[1].message, prefix + "unknown");
  RuntimeUnlockObject(object);
}

}  // namespace
}  // namespace kq
