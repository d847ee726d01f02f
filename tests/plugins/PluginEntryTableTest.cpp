// Members of plug-in classes, modules, extensions and global methods found by
// the keys compiled code asks for. The table is built once per process, so the
// suite registers everything before its first look-up.
#include "plugins/PluginEntryTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/loader/RelocEntry.h"
#include "plugins/PluginClassExtensions.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginControlRegistry.h"
#include "plugins/PluginGlobalMethods.h"
#include "plugins/PluginModules.h"
#include "plugins/PluginTestSupport.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq {
namespace {

using test::kDefault;
using test::PropertyRecord;

// Makes a separate address for each number, for example 0x200C for 3. The tables below use each
// number once, so a wrong result tells which member was found instead. The addresses are compared
// and must not be called.
void* Fake(uintptr_t n) { return reinterpret_cast<void*>(0x2000 + 4 * n); }

// Hidden has the default for both accessors, so neither of its keys has a function of the plug-in
// to give.
PluginPropertyDefinition gKnobProperties[] = {PropertyRecord("Value", "Integer", Fake(1), Fake(2), 0),
                                              PropertyRecord("Hidden", "Integer", kDefault, kDefault, 4)};
// The second function of a method answers its key with .Set added. Missing has neither function,
// so the build reports it and its entries raise.
PluginMethodDefinition gKnobMethods[] = {{Fake(3), Fake(4), "Sub Spin(by As Integer)", 0},
                                         {kDefault, kDefault, "Sub Missing()", 0}};
PluginEventInstanceDefinition gKnobHandlers[] = {{"Open", Fake(5)}};
PluginPropertyDefinition gKnobShared[] = {PropertyRecord("Count", "Integer", Fake(6), kDefault, 0)};
PluginMethodDefinition gKnobSharedMethods[] = {{Fake(7), kDefault, "Function Make() As Integer", 0}};
// These entries have three fields instead of four. The version 6 of the record that uses them
// tells the table to step through the shorter layout.
test::ShortMethod gOldMethods[] = {{Fake(10), nullptr, "Sub Old()"}};
PluginMethodDefinition gGlobal{Fake(11), kDefault, "Function KqTwice(x As Integer) As Integer", 0};
PluginMethodDefinition gExtensionMethods[] = {{Fake(12), kDefault, "Sub Stretch()", 0}};
PluginMethodDefinition gModuleMethods[] = {{Fake(13), kDefault, "Sub Ring()", 0}};
PluginPropertyDefinition gModuleProperties[] = {PropertyRecord("Volume", "Double", Fake(14), kDefault, 0)};
PluginPropertyDefinition gDialProperties[] = {PropertyRecord("Angle", "Integer", Fake(15), kDefault, 0)};
PluginMethodDefinition gDialMethods[] = {{Fake(16), kDefault, "Sub Turn()", 0}};
PluginEventInstanceDefinition gDialHandlers[] = {{"Open", Fake(17)}};

// Fills each kind of member list. It uses version 9 because shared members are not read from a
// version 8 record.
PluginClassDefinition KnobRecord() {
  PluginClassDefinition record = test::ClassRecord(9, "KqEntryKnob");
  record.constructor = Fake(8);
  record.destructor = Fake(9);
  record.properties = gKnobProperties;
  record.propertyCount = 2;
  // The field is a byte pointer because the size of an entry depends on the record's version; the
  // version set above must match the array given here.
  record.methods = reinterpret_cast<uint8_t*>(gKnobMethods);
  record.methodCount = 2;
  record.eventInstances = gKnobHandlers;
  record.eventInstanceCount = 1;
  record.sharedProperties = gKnobShared;
  record.sharedPropertyCount = 1;
  record.sharedMethods = gKnobSharedMethods;
  record.sharedMethodCount = 1;
  return record;
}

PluginClassDefinition OldRecord() {
  PluginClassDefinition record = test::ClassRecord(6, "KqEntryOld");
  record.methods = reinterpret_cast<uint8_t*>(gOldMethods);
  record.methodCount = 1;
  return record;
}

// Version 8 has no shared members, whatever the record holds.
PluginClassDefinition EightRecord() {
  PluginClassDefinition record = test::ClassRecord(8, "KqEntryEight");
  record.sharedMethods = gKnobSharedMethods;
  record.sharedMethodCount = 1;
  return record;
}

// Counts without arrays are reported and those lists skipped.
PluginClassDefinition HollowRecord() {
  PluginClassDefinition record = test::ClassRecord(7, "KqEntryHollow");
  record.propertyCount = 3;
  record.methodCount = 2;
  record.eventInstanceCount = 1;
  return record;
}

// The records are globals because registration keeps their addresses, and the table is built from
// them later.
PluginClassDefinition gKnob = KnobRecord();
PluginClassDefinition gOld = OldRecord();
PluginClassDefinition gEight = EightRecord();
PluginClassDefinition gHollow = HollowRecord();
PluginClassExtensionDefinition gExtension{7, "KqExtended", {}, nullptr, 0,
                                          reinterpret_cast<uint8_t*>(gExtensionMethods), 1, nullptr, 0};
PluginModuleDefinition gModule{7, "KqEntryModule", reinterpret_cast<uint8_t*>(gModuleMethods), 1, {},
                               gModuleProperties, 1};

PluginControlDefinition DialRecord() {
  PluginControlDefinition record{};
  record.version = 8;
  record.name = "KqEntryDial";
  record.properties = gDialProperties;
  record.propertyCount = 1;
  record.methods = reinterpret_cast<uint8_t*>(gDialMethods);
  record.methodCount = 1;
  record.eventInstances = gDialHandlers;
  record.eventInstanceCount = 1;
  return record;
}

PluginControlDefinition gDial = DialRecord();

// The key is released on return, while the entry it gives stays valid for the tests to compare or
// call.
void* Lookup(const std::string& key) {
  test::OwnedString text(test::MakeString(key));
  return RuntimeLookupPluginEntrypoint(text.s);
}

// The first test to run registers the records and builds the table, keeping
// what the build reported.
class PluginEntryTable : public testing::Test {
 protected:
  void SetUp() override {
    // The pointer doubles as the mark that the set-up is done, so later tests neither register the
    // records again nor lose the saved reports.
    if (sBuildReports) return;
    {
      test::CurrentPlugin plugin(9);
      for (PluginClassDefinition* record : {&gKnob, &gOld, &gEight, &gHollow}) PluginRegisterClass(record);
      PluginRegisterMethod(&gGlobal);
      PluginRegisterClassExtension(&gExtension);
      PluginRegisterModule(&gModule);
      PluginRegisterControl(&gDial);
    }
    // Any key would do, since the first look-up builds the table. A record registered after this
    // line would not be in it.
    Lookup("KqEntryKnob.__init");
    // The reports are copied and then cleared, so that the other tests can expect an empty list of
    // their own.
    sBuildReports = new std::vector<test::AssertReport>(test::Asserts().reports);
    test::Asserts().reports.clear();
  }

  static std::vector<test::AssertReport>* sBuildReports;
};

std::vector<test::AssertReport>* PluginEntryTable::sBuildReports = nullptr;

TEST_F(PluginEntryTable, KeysOfEveryKindInAnyLetterCase) {
  // A method's key is its class and its whole declaration, not just its name. Accessors add .Get
  // or .Set, handlers stand under Events, and a global method has no class in front.
  const struct {
    const char* key;
    void* function;
  } cases[] = {
      {"KqEntryKnob.Sub Spin(by As Integer)", Fake(3)},
      {"kqentryknob.SUB SPIN(BY AS INTEGER)", Fake(3)},
      {"KqEntryKnob.Sub Spin(by As Integer).Set", Fake(4)},
      {"KqEntryKnob.Value.Get", Fake(1)},
      {"KqEntryKnob.value.set", Fake(2)},
      {"KqEntryKnob.Events.Open", Fake(5)},
      {"KqEntryKnob.Count.Get", Fake(6)},
      {"KqEntryKnob.Function Make() As Integer", Fake(7)},
      {"KqEntryKnob.__init", Fake(8)},
      {"KqEntryKnob.__exit", Fake(9)},
      {"KqEntryOld.Sub Old()", Fake(10)},
      {"Function KqTwice(x As Integer) As Integer", Fake(11)},
      {"KqExtended.Sub Stretch()", Fake(12)},
      {"KqEntryModule.Sub Ring()", Fake(13)},
      {"KqEntryModule.Volume.Get", Fake(14)},
      {"KqEntryDial.Angle.Get", Fake(15)},
      {"KqEntryDial.Sub Turn()", Fake(16)},
      {"kqentrydial.Events.Open", Fake(17)},
  };
  // Compiled code reaches each function through its entry, which notes where
  // it left compiled code for an exception's walk.
  for (const auto& c : cases) EXPECT_EQ(Lookup(c.key), c.function) << c.key;
  EXPECT_TRUE(test::Asserts().reports.empty());
}

// A key no plug-in has, as compiled code built against another build of the
// plug-in asks for, raises as a member without an implementation does, named
// after the library of the class the key names; asked again, it gives the
// same entry, and nothing is reported.
TEST_F(PluginEntryTable, MissingKeysRaiseWhenCalled) {
  // The key of Spin with a blank at the end is missing, so keys must match to the last character
  // apart from case. The others cover defaults, a version without shared members, texts without a
  // class, and a very long key.
  const std::string keys[] = {
      "KqEntryKnob.Hidden.Get", "KqEntryKnob.Hidden.Set", "KqEntryKnob.Sub Missing().Set", "KqEntryKnob.Count.Set",
      "KqEntryEight.Function Make() As Integer", "KqEntryKnob.Sub Spin(by As Integer) ", "", "%", ".", "__",
      std::string(10000, 'k'),
  };
  for (const std::string& key : keys) {
    void* entry = Lookup(key);
    ASSERT_NE(entry, nullptr) << key.substr(0, 40);
    EXPECT_EQ(Lookup(key), entry) << key.substr(0, 40);
    // The message contains the key as it was asked for, so an entry made for one missing key
    // cannot serve another.
    test::ExpectCallRaisesFunctionNotFound(reinterpret_cast<uintptr_t>(entry),
                                           "Could not load " + key + " from plug-in");
  }
  EXPECT_TRUE(test::Asserts().reports.empty());
  // A single underscore is the exception: it gives nil, where the double one in the list above
  // gets an entry that raises.
  EXPECT_EQ(Lookup("_"), nullptr);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(PluginEntryTable, UnimplementedMethodsRaiseWhenCalled) {
  void* missing = Lookup("KqEntryKnob.Sub Missing()");
  ASSERT_NE(missing, nullptr);
  // The plug-in's default marker must not reach compiled code; an entry that knows the method's
  // name takes its place.
  ASSERT_NE(missing, kDefault);
  test::ExpectCallRaisesFunctionNotFound(reinterpret_cast<uintptr_t>(missing),
                                         "Could not load KqEntryKnob.Sub Missing() from plug-in");
}

// Other suites of the process may have registered classes of their own.
TEST_F(PluginEntryTable, BuildReportsNilListsAndUnimplementedMethods) {
  // The hollow record causes the first three, one for each count without an array. Sub Missing
  // causes the last.
  const char* const expected[] = {"properties || propertyCount == 0", "methods || methodCount == 0",
                                  "events || eventCount == 0", "method->function != (TULOproc) TULOnoImplementation"};
  for (const std::string condition : expected) {
    // Each match adds 1, as the comparison gives a bool. At least one is enough, because further
    // classes in the table may cause the same report.
    size_t count = 0;
    for (const test::AssertReport& report : *sBuildReports) count += report.condition == condition;
    EXPECT_GE(count, 1u) << condition;
  }
}

TEST_F(PluginEntryTable, OnlyAccessorsAndHandlersEnterTheExportTable) {
  // The rows with nullptr are names that must be absent here, although the plug-in look-up finds
  // both.
  const struct {
    const char* name;
    void* function;
  } cases[] = {
      {"KqEntryKnob.Value.Get", Fake(1)},
      {"KqEntryKnob.Events.Open", Fake(5)},
      {"KqEntryModule.Volume.Get", Fake(14)},
      {"KqEntryKnob.Sub Spin(by As Integer)", nullptr},
      {"KqEntryKnob.__init", nullptr},
  };
  for (const auto& c : cases) {
    RelocEntry* entry = RelocEntryFindFirst(c.name);
    // A name that is not found counts as nullptr, so present and absent names go through the same
    // comparison.
    EXPECT_EQ(entry ? entry->code : nullptr, c.function) << c.name;
  }
}

}  // namespace
}  // namespace kq
