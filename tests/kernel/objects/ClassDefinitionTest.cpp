/*
 * Builds class definitions from static tables and checks the lists, numbers and flags that result,
 * then registers definitions and checks lookup by name and the export table. Widget and Gadget are
 * shared, built on first use and kept for the whole program, with Gadget deriving from Widget so
 * that numbering across a super class can be seen. Other cases use short-lived ScratchDefinitions.
 * Registration fills process-wide maps, so those cases use the IntrinsicRegistry fixture, which
 * shuts the maps down after each test.
 */
#include "kernel/objects/ClassDefinition.h"

#include <gtest/gtest.h>

#include <string>

#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "kernel/loader/RelocEntry.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "kernel/ScratchDefinition.h"

namespace kq {
namespace {

void WidgetInitializer() {}
void WidgetFinalizer() {}
void WidgetWidthGetter() {}
void WidgetWidthSetter() {}
void WidgetDrawMethod() {}
void GadgetClickHandler() {}

// Not const, unlike the property and hook tables: ClassDefEventsFromTable stores in each row the
// token of the event it made, and the tests read the tokens from here.
ClassEventEntry gWidgetEvents[] = {
    {0, "Open", nullptr, nullptr, nullptr, 0},
    {0x804, "Close", "force As Boolean", "Boolean", nullptr, 7},
};

ClassEventEntry gGadgetEvents[] = {
    {0, "Click", "x As Integer", nullptr, nullptr, 0},
};

const ClassPropertyEntry gWidgetProperties[] = {
    {0x8, "Width", nullptr, reinterpret_cast<void*>(&WidgetWidthGetter), "kqTestWidgetWidthGetter",
     reinterpret_cast<void*>(&WidgetWidthSetter), "kqTestWidgetWidthSetter", 24, 0},
    {0x4000 | 0x2000, "Tag", nullptr, nullptr, nullptr, nullptr, nullptr, 28, 5},
};

// The second row names an event but has no function, and it still produces a hook instance.
const ClassHookEntry gGadgetHooks[] = {
    {"Open", {reinterpret_cast<void*>(&GadgetClickHandler), "kqTestGadgetOpen", {}}},
    {"Close", {nullptr, nullptr, {}}},
};

ObjectDefinition* WidgetClassDefinition() {
  // The lambda runs once, on the first call, and only constructs an empty definition; the fields
  // are filled in below.
  static ObjectDefinition definition = [] {
    ObjectDefinition built;
    ObjectDefinitionConstructor(&built);
    return built;
  }();
  // A set class name marks the definition as built. Without this check every call would add the
  // table's events again.
  if (definition.className) return &definition;
  definition.className = StringFromLiteral("Widget");
  definition.objectSize = 32;
  definition.builtFlag = 1;
  definition.staticTables = 1;
  definition.initializer = {reinterpret_cast<void*>(&WidgetInitializer), "kqTestWidgetInitializer", {}};
  definition.finalizer = {reinterpret_cast<void*>(&WidgetFinalizer), "kqTestWidgetFinalizer", {}};
  // The properties arrive as a finished list that is handed over whole, while the events are added
  // to the definition itself by the next call.
  ObjectDefinitionSetIvars(&definition, ClassDefPropertiesFromTable(gWidgetProperties, 2));
  ClassDefEventsFromTable(&definition, gWidgetEvents, 2);
  return &definition;
}

ObjectDefinition* GadgetClassDefinition() {
  static ObjectDefinition definition = [] {
    ObjectDefinition built;
    ObjectDefinitionConstructor(&built);
    return built;
  }();
  if (definition.className) return &definition;
  definition.className = StringFromLiteral("Gadget");
  // The super class must be set before the events are added, because their numbers start after
  // those of the super class. This call also builds Widget if no test has done so yet.
  definition.super = WidgetClassDefinition();
  definition.objectSize = 40;
  definition.staticTables = 1;
  ClassDefEventsFromTable(&definition, gGadgetEvents, 1);
  ClassDefHooksFromTable(&definition, gGadgetHooks, 2);
  return &definition;
}

using test::ScratchDefinition;

class IntrinsicRegistry : public ::testing::Test {
 protected:
  // The maps hold pointers to definitions, and ScratchDefinitions end with the test body, so a
  // later test must not meet the old entries. The lookup before any registration also relies on
  // this.
  void TearDown() override {
    IntrinsicClassMapShutdown();
    IntrinsicModuleMapShutdown();
  }
};

TEST(ClassDefinition, BuilderRunsOnceAndReturnsTheSameDefinition) {
  ObjectDefinition* first = WidgetClassDefinition();
  InstanceVariable* ivars = first->ivars;
  ObjectHook* hooks = first->hooks;
  // The second call must hand back the same lists; a rebuild would replace or extend them.
  EXPECT_EQ(WidgetClassDefinition(), first);
  EXPECT_EQ(first->ivars, ivars);
  EXPECT_EQ(first->hooks, hooks);
  EXPECT_EQ(first->kind, kTypeClass);
}

TEST(ClassDefinition, ConstructedDefinitionIsAnEmptyClassOfHeaderSize) {
  ScratchDefinition scratch("Empty");
  EXPECT_EQ(scratch.d.kind, kTypeClass);
  // 24 bytes is the object header alone. Widget's 32 and Gadget's 40 each add 8 bytes to what
  // comes before them.
  EXPECT_EQ(scratch.d.objectSize, 24u);
  EXPECT_EQ(scratch.d.methods, nullptr);
  EXPECT_EQ(scratch.d.ivars, nullptr);
  EXPECT_EQ(scratch.d.staticTables, 0);
}

TEST(ClassDefinition, EventsAreNumberedAfterTheSuperClassesEventsAndStoredInTheirTokens) {
  // Building Gadget builds Widget too, so both event tables have their tokens from here on.
  // Widget's two events take 0 and 1, and Gadget's first one takes 2.
  GadgetClassDefinition();
  EXPECT_EQ(gWidgetEvents[0].token->eventNumber, 0);
  EXPECT_EQ(gWidgetEvents[1].token->eventNumber, 1);
  EXPECT_EQ(gGadgetEvents[0].token->eventNumber, 2);
  const ObjectHook* close = gWidgetEvents[1].token;
  EXPECT_EQ(test::BytesOf(close->name), "Close");
  EXPECT_EQ(test::BytesOf(close->parameterText), "force As Boolean");
  EXPECT_EQ(test::BytesOf(close->returnType), "Boolean");
  // The row's flag word 0x804 sets the first and third flags, leaves the second at 0 and gives the
  // access value 33.
  EXPECT_EQ(close->flags[0], 1);
  EXPECT_EQ(close->flags[1], 0);
  EXPECT_EQ(close->flags[2], 1);
  EXPECT_EQ(close->extra, 7u);
  EXPECT_EQ(close->access, 33u);
  // A null text in the table stays null and does not become an empty string.
  EXPECT_EQ(gWidgetEvents[0].token->parameterText, nullptr);
}

TEST(ClassDefinition, PropertiesKeepTableOrderWithFlagsAccessAndReadOnlyBit) {
  // The list keeps the order of the table, Width before Tag, unlike the hook instances, which come
  // out reversed.
  const InstanceVariable* width = WidgetClassDefinition()->ivars;
  ASSERT_NE(width, nullptr);
  const InstanceVariable* tag = width->next;
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->next, nullptr);
  EXPECT_EQ(test::BytesOf(width->name), "Width");
  EXPECT_EQ(width->flags[1], 1);
  EXPECT_EQ(width->parameter, 24u);
  EXPECT_EQ(width->access, 0u);
  EXPECT_EQ(width->readOnly, 0u);
  // Tag's flag word 0x4000 | 0x2000 gives access 33 | 16 = 49 and sets the read-only bit.
  EXPECT_EQ(tag->access, 33u | 16u);
  EXPECT_EQ(tag->readOnly, 1u);
  EXPECT_EQ(tag->extra, 5u);
}

TEST(ClassDefinition, HookInstancesArePutAtTheFrontInTableOrder) {
  const ObjectHookInstance* first = GadgetClassDefinition()->hookInstances;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->next, nullptr);
  // Each row is put in front of the earlier ones: Open goes in first, then Close before it, so the
  // list reads backwards from the table.
  EXPECT_EQ(test::BytesOf(first->name), "Close");
  EXPECT_EQ(test::BytesOf(first->next->name), "Open");
  EXPECT_EQ(first->next->handler.toc, reinterpret_cast<void*>(&GadgetClickHandler));
}

TEST(ClassDefinition, IsAFollowsTheSuperChain) {
  ObjectDefinition* widget = WidgetClassDefinition();
  ObjectDefinition* gadget = GadgetClassDefinition();
  struct Case {
    const ObjectDefinition* a;
    const ObjectDefinition* b;
    // A class counts as its own kind, the relation holds only from subclass to super class, and a
    // null class is nothing.
    bool expected;
  } cases[] = {{gadget, gadget, true}, {gadget, widget, true}, {widget, gadget, false}, {nullptr, widget, false}};
  for (const Case& c : cases) EXPECT_EQ(ObjectDefinitionIsA(c.a, c.b), c.expected);
}

TEST(ClassDefinition, PropertyNumberingContinuesAfterTheSuperClassAndSkipsNonProperties) {
  ScratchDefinition base("Base");
  base.d.ivars = ClassDefPropertiesFromTable(gWidgetProperties, 2);
  ScratchDefinition derived("Derived", &base.d);
  derived.d.ivars = ClassDefPropertiesFromTable(gWidgetProperties, 2);
  // Turns the derived class's Width into a non-property, so that it must be passed over.
  derived.d.ivars->kind = kInstanceVariableNotAProperty;
  // Numbering the derived class numbers its super class as well. The base takes 0 and 1, the
  // marked entry gets -1, and the next one continues at 2, which makes the table size 3.
  ObjectDefinitionNumberIvars(&derived.d);
  EXPECT_EQ(base.d.ivars->mPropertyTableIndex, 0);
  EXPECT_EQ(base.d.ivars->next->mPropertyTableIndex, 1);
  EXPECT_EQ(base.d.mPropertyTableSize, 2);
  EXPECT_EQ(derived.d.ivars->mPropertyTableIndex, -1);
  EXPECT_EQ(derived.d.ivars->next->mPropertyTableIndex, 2);
  EXPECT_EQ(derived.d.mPropertyTableSize, 3);
}

void RunImpl() {}
void StopImpl() {}
void StopOverride() {}

TEST(ClassDefinition, InterfaceTableTakesTheFirstMethodOfEachNameFromTheClassOrItsSupers) {
  ScratchDefinition runnable("Runnable");
  // The interface's methods have no functions of their own; they only give the names and their
  // order in the method table.
  runnable.d.isInterface = 1;
  runnable.AddMethod("Run", nullptr);
  runnable.AddMethod("Stop", nullptr);
  ScratchDefinition base("Engine");
  // The names differ in case from the interface's, since matching must ignore it.
  base.AddMethod("run", &RunImpl);
  base.AddMethod("Stop", &StopImpl);
  ScratchDefinition derived("TurboEngine", &base.d);
  derived.AddMethod("STOP", &StopOverride);
  // The interface has to be attached before the fixup, which fills the method table of each
  // attached interface.
  ObjectDefinitionAddInterface(&derived.d, &runnable.d);
  ObjectDefinitionFixupInterfaces(&derived.d);
  const ObjectInterfaceNode* node = derived.d.interfaces;
  // Two methods make a table of length 3: slot 0 stays null and the methods follow from slot 1.
  // Run comes from the super class, while Stop comes from the derived class, which is searched
  // first.
  ASSERT_EQ(node->length, 3u);
  EXPECT_EQ(node->methodTable[0], nullptr);
  EXPECT_EQ(node->methodTable[1], reinterpret_cast<void*>(&RunImpl));
  EXPECT_EQ(node->methodTable[2], reinterpret_cast<void*>(&StopOverride));
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(ClassDefinition, InterfaceMethodMissingFromTheClassIsReported) {
  ScratchDefinition runnable("Runnable");
  runnable.d.isInterface = 1;
  runnable.AddMethod("Run", nullptr);
  ScratchDefinition lazy("Lazy");
  ObjectDefinitionAddInterface(&lazy.d, &runnable.d);
  ObjectDefinitionFixupInterfaces(&lazy.d);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  // The report's message is the name of the method that was not found.
  EXPECT_EQ(test::Asserts().reports[0].message, "Run");
}

TEST_F(IntrinsicRegistry, LookupIsNilBeforeAnyRegistration) {
  test::OwnedString name(StringFromLiteral("Widget"));
  EXPECT_EQ(IntrinsicClassLookup(name.s), nullptr);
}

TEST_F(IntrinsicRegistry, ClassIsFoundByNameIgnoringCaseAndItsFunctionsEnterTheExportTable) {
  ObjectDefinition* widget = WidgetClassDefinition();
  RegisterIntrinsicClass(widget);
  test::OwnedString name(StringFromLiteral("wIDGET"));
  EXPECT_EQ(IntrinsicClassLookup(name.s), widget);
  const struct {
    const char* name;
    void (*function)();
  } exports[] = {{"kqTestWidgetInitializer", &WidgetInitializer},
                 {"kqTestWidgetFinalizer", &WidgetFinalizer},
                 {"kqTestWidgetWidthGetter", &WidgetWidthGetter},
                 {"kqTestWidgetWidthSetter", &WidgetWidthSetter}};
  // One registration exports the initializer, the finalizer and both property accessors, each
  // under the export name given beside it in the tables.
  for (const auto& e : exports) {
    RelocEntry* entry = RelocEntryFindFirst(e.name);
    ASSERT_NE(entry, nullptr) << e.name;
    EXPECT_EQ(entry->code, reinterpret_cast<void*>(e.function));
  }
}

TEST_F(IntrinsicRegistry, MethodFunctionsNeedBothAFunctionAndAnExportName) {
  ScratchDefinition tool("Tool");
  tool.AddMethod("Draw", &WidgetDrawMethod, "kqTestToolDraw");
  tool.AddMethod("Nameless", &WidgetDrawMethod);
  ObjectMethod* unbound = tool.AddMethod("Unbound", nullptr, "kqTestToolUnbound");
  // The second function of a method is judged on its own: it is exported although the first one is
  // null.
  unbound->entry.secondFunction = {reinterpret_cast<void*>(&RunImpl), "kqTestToolSecond", {}};
  RegisterIntrinsicClass(&tool.d);
  EXPECT_NE(RelocEntryFindFirst("kqTestToolDraw"), nullptr);
  EXPECT_EQ(RelocEntryFindFirst("kqTestToolUnbound"), nullptr);
  ASSERT_NE(RelocEntryFindFirst("kqTestToolSecond"), nullptr);
  EXPECT_EQ(RelocEntryFindFirst("kqTestToolSecond")->code, reinterpret_cast<void*>(&RunImpl));
}

TEST_F(IntrinsicRegistry, SameClassNameReplacesTheEarlierDefinition) {
  ScratchDefinition first("Tool");
  ScratchDefinition second("TOOL");
  RegisterIntrinsicClass(&first.d);
  // For a class the later registration wins without a report, even when the names differ in case.
  // A module with a repeated name is reported.
  RegisterIntrinsicClass(&second.d);
  test::OwnedString name(StringFromLiteral("tool"));
  EXPECT_EQ(IntrinsicClassLookup(name.s), &second.d);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(IntrinsicRegistry, DuplicateModuleIsReportedAndReplaced) {
  ScratchDefinition first("Bits");
  ScratchDefinition second("bits");
  // A module must have object size 0, but a new definition starts at 24. Without this line the
  // size would be reported too and upset the counts below.
  first.d.objectSize = second.d.objectSize = 0;
  second.AddMethod("Shift", &StopImpl, "kqTestBitsShift");
  RegisterIntrinsicModule(&first.d);
  EXPECT_TRUE(test::Asserts().reports.empty());
  RegisterIntrinsicModule(&second.d);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "not gIntrinsicModuleMap->HasEntry( defn->className )");
  // The report does not stop the registration: the second module's functions are exported all the
  // same.
  EXPECT_NE(RelocEntryFindFirst("kqTestBitsShift"), nullptr);
}

TEST_F(IntrinsicRegistry, ModuleWithClassFeaturesReportsEachOne) {
  ScratchDefinition base("Base");
  ScratchDefinition module("Odd", &base.d);  // keeps the header size of a class
  module.d.initializer.toc = reinterpret_cast<void*>(&RunImpl);
  ObjectDefinitionAddInterface(&module.d, &base.d);
  RegisterIntrinsicModule(&module.d);
  std::vector<std::string> conditions;
  for (const auto& report : test::Asserts().reports) conditions.push_back(report.condition);
  // All four checks run, in this order; a failed one does not end the registration.
  EXPECT_EQ(conditions, (std::vector<std::string>{"0 == defn->objectSize", "NULL == defn->super",
                                                  "NULL == defn->initializer.toc", "NULL == defn->interfaces"}));
}

int gSprocketsMade = 0;
void SprocketInitializer() {}

// Counts its calls; the definition itself is made once.
ObjectDefinition* MakeSprocket() {
  // Counted outside the static initializer, so repeated calls show up although they return the
  // same object.
  ++gSprocketsMade;
  static ObjectDefinition* const made = [] {
    auto* definition = new ObjectDefinition;
    ObjectDefinitionConstructor(definition);
    definition->className = StringFromLiteral("Sprocket");
    definition->initializer = {reinterpret_cast<void*>(&SprocketInitializer), "kqTestSprocketInitializer", {}};
    return definition;
  }();
  return made;
}

TEST_F(IntrinsicRegistry, AClassFiledWithItsMakerIsMadeOnceAtTheFirstLookupOfItsName) {
  // Only the name and the maker are filed. Neither this nor a lookup of another name runs the
  // maker, so the count stays 0 and nothing is exported yet.
  RegisterIntrinsicClass("Sprocket", &MakeSprocket);
  test::OwnedString other(StringFromLiteral("Widget"));
  test::OwnedString name(StringFromLiteral("sPROCKET"));
  EXPECT_EQ(IntrinsicClassLookup(other.s), nullptr);
  EXPECT_EQ(gSprocketsMade, 0);
  EXPECT_EQ(RelocEntryFindFirst("kqTestSprocketInitializer"), nullptr);
  ObjectDefinition* made = IntrinsicClassLookup(name.s);
  ASSERT_EQ(made, MakeSprocket());
  // The second lookup finds the definition already made; calling the maker again would bring the
  // count to 3.
  EXPECT_EQ(IntrinsicClassLookup(name.s), made);
  EXPECT_EQ(gSprocketsMade, 2);  // the lookup's and the assertion's
  ASSERT_NE(RelocEntryFindFirst("kqTestSprocketInitializer"), nullptr);
  EXPECT_EQ(RelocEntryFindFirst("kqTestSprocketInitializer")->code, reinterpret_cast<void*>(&SprocketInitializer));
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(IntrinsicRegistry, AMakerOfAnotherClassOrNoMakerIsReportedAndFindsNothing) {
  // A maker of the wrong class passes at registration, because its class name is known only once
  // it runs. A null maker is reported at once.
  RegisterIntrinsicClass("Gizmo", &WidgetClassDefinition);
  RegisterIntrinsicClass("Doohickey", nullptr);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "name && make");
  for (const char* text : {"Gizmo", "Doohickey"}) {
    test::OwnedString name(StringFromLiteral(text));
    EXPECT_EQ(IntrinsicClassLookup(name.s), nullptr) << text;
  }
  // Just one report is added by the two lookups: Gizmo's maker yields Widget, while Doohickey was
  // not filed and is simply not found.
  ASSERT_EQ(test::Asserts().reports.size(), 2u);
  EXPECT_EQ(test::Asserts().reports[1].condition, "the maker makes the class of its name");
}

TEST_F(IntrinsicRegistry, NilDefinitionIsReported) {
  RegisterIntrinsicClass(nullptr);
  RegisterIntrinsicModule(nullptr);
  ASSERT_EQ(test::Asserts().reports.size(), 2u);
  EXPECT_EQ(test::Asserts().reports[1].condition, "defn");
}

}  // namespace
}  // namespace kq
