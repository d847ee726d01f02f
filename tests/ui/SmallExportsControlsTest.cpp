// Controls by name in a window's table: plain names and control-array keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/objects/RuntimeClass.h"
#include "support/OwnedString.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "ui/SmallExportsControls.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

using namespace test;

class SmallExportsControlsTest : public testing::Test {
 protected:
  void SetUp() override { window.controls = new ControlMap(kControlMapBuckets); }
  void TearDown() override {
    // The table goes first because it holds bare pointers to the controls, whose references belong
    // to the vector and are released after it.
    delete window.controls;
    for (RuntimeObjectHeader* control : controls) RuntimeUnlockObject(control);
  }

  // The table holds no reference, as a window's table of controls does not.
  RuntimeObjectHeader* Add(const char* key) {
    RuntimeObjectHeader* control = RuntimeNewObject(ObjectDefinitionConvert(ObjectClassDefinition()));
    // This string is released when Add returns, yet lookups made later still find the key, so the
    // tests rely on the table not depending on this local reference.
    OwnedString name(StringFromLiteral(key));
    window.controls->Insert(name.s, control);
    controls.push_back(control);
    return control;
  }

  RuntimeObjectHeader* Window() { return &window.header; }

  WindowObject window{};
  std::vector<RuntimeObjectHeader*> controls;
};

TEST_F(SmallExportsControlsTest, FetchFindsANameWithoutRegardToCaseAndAddsNoReference) {
  RuntimeObjectHeader* button = Add("OKButton");
  // The key was stored as "OKButton"; a lookup that compared bytes exactly would miss it.
  OwnedString name(StringFromLiteral("okbutton"));
  EXPECT_EQ(RuntimeControlFetch(Window(), name.s), button);
  // The count is still the creator's one, so the caller of a fetch must not unlock the result,
  // unlike the caller of a reference call below.
  EXPECT_EQ(button->refCount, 1u);
  EXPECT_EQ(ControlTableLookup(Window(), name.s), button);
}

TEST_F(SmallExportsControlsTest, ReferenceAddsOne) {
  RuntimeObjectHeader* field = Add("Field");
  OwnedString name(StringFromLiteral("Field"));
  EXPECT_EQ(RuntimeControlReference(Window(), name.s), field);
  EXPECT_EQ(field->refCount, 2u);
  RuntimeUnlockObject(field);
}

TEST_F(SmallExportsControlsTest, ArrayItemLooksUpNameDollarIndex) {
  Add("Button");
  RuntimeObjectHeader* third = Add("Button$3");
  // A near miss: "Button$30" begins with "Button$3", so a lookup by prefix could pick the wrong
  // control. The plain "Button" is there to show that index 4, which has no entry, gives null and
  // does not fall back to the bare name.
  Add("Button$30");
  OwnedString name(StringFromLiteral("Button"));
  EXPECT_EQ(RuntimeControlArrayItemReference(Window(), name.s, 3), third);
  EXPECT_EQ(third->refCount, 2u);
  RuntimeUnlockObject(third);
  EXPECT_EQ(RuntimeControlArrayItemReference(Window(), name.s, 4), nullptr);
}

TEST_F(SmallExportsControlsTest, MissingNamesAndMissingTablesGiveNil) {
  Add("Button");
  OwnedString missing(StringFromLiteral("Label"));
  EXPECT_EQ(RuntimeControlFetch(Window(), missing.s), nullptr);
  EXPECT_EQ(RuntimeControlReference(Window(), missing.s), nullptr);
  EXPECT_EQ(RuntimeControlFetch(Window(), nullptr), nullptr);
  EXPECT_EQ(RuntimeControlFetch(nullptr, missing.s), nullptr);
  // A zeroed window has a null controls pointer, which must give null just as an absent name, a
  // null name and a null window do.
  WindowObject bare{};
  EXPECT_EQ(RuntimeControlReference(&bare.header, missing.s), nullptr);
}

// Records the name before testing it, so the entry that ends the walk is in the list too.
// Returning false stops the walk.
bool CollectUntilStop(TULOstring name, RuntimeObjectHeader*, void* argument) {
  auto* names = static_cast<std::vector<std::string>*>(argument);
  names->push_back(BytesOf(name));
  return BytesOf(name) != "Stop";
}

TEST_F(SmallExportsControlsTest, WalkVisitsEveryEntryUntilTheCallbackSaysStop) {
  Add("One");
  Add("Two");
  std::vector<std::string> names;
  EXPECT_TRUE(ControlTableForEach(Window(), &CollectUntilStop, &names));
  EXPECT_EQ(names.size(), 2u);
  Add("Stop");
  names.clear();
  EXPECT_FALSE(ControlTableForEach(Window(), &CollectUntilStop, &names));
  // The order of entries is not assumed: "Stop" may be met first, second or third, but nothing may
  // be collected after it.
  EXPECT_EQ(names.back(), "Stop");
}

}  // namespace
}  // namespace kq
