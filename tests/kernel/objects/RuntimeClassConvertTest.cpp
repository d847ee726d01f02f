/*
 * Checks how a definition is turned into a run-time class. SetUp fills four scratch definitions
 * from static tables: View, its subclasses Panel and Plain, and the interface Drawable. Converting
 * a subclass also settles its super class, either by building it from its definition or by taking
 * a compiled class of the same name that already exists. The tests then read the rows of the
 * resulting class for events, properties and interfaces, and the mismatch cases first make a
 * compiled View whose tables differ from the definition's. TearDown destroys what the definitions
 * lead to, subclasses first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/objects/RuntimeObject.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "kernel/ScratchDefinition.h"

namespace kq {
namespace {

// These functions serve as distinct addresses to find again in the converted class; none of them
// is called by the tests.
void ViewInit(RuntimeObjectHeader*) {}
void ViewFinal(RuntimeObjectHeader*) {}
void ViewWidthGetter() {}
void PanelOpened() {}
void PanelPaint() {}
void PanelDraw() {}

// The event tables are writable and start with a nil token. After conversion the token is read
// back through the entry to learn the event's number.
ClassEventEntry gViewEvents[] = {{0, "Open", nullptr, nullptr, nullptr, 0}, {0, "Close", nullptr, nullptr, nullptr, 0}};
ClassEventEntry gPanelEvents[] = {{0, "Paint", "g As Graphics", nullptr, nullptr, 0}};
// The 24 here and the 28 for Title are field offsets that come back as the parameter of the
// converted rows.
const ClassPropertyEntry gViewProperties[] = {
    {0, "Width", &kIntegerType, reinterpret_cast<void*>(&ViewWidthGetter), nullptr, nullptr, nullptr, 24, 0}};
const ClassPropertyEntry gPanelProperties[] = {{0, "Title", &kStringType, nullptr, nullptr, nullptr, nullptr, 28, 0}};
// "open" differs in case from View's "Open" and must still match it. "Missing" names no event of
// either class.
const ClassHookEntry gPanelHooks[] = {{"open", {reinterpret_cast<void*>(&PanelOpened), nullptr, {}}},
                                      {"Missing", {reinterpret_cast<void*>(&PanelPaint), nullptr, {}}}};

using Definition = test::ScratchDefinition;

class ClassConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    view.d.objectSize = 28;
    view.d.initializer.toc = reinterpret_cast<void*>(&ViewInit);
    view.d.finalizer.toc = reinterpret_cast<void*>(&ViewFinal);
    view.d.ivars = ClassDefPropertiesFromTable(gViewProperties, 1);
    ClassDefEventsFromTable(&view.d, gViewEvents, 2);
    panel.d.objectSize = 32;
    panel.d.ivars = ClassDefPropertiesFromTable(gPanelProperties, 1);
    ClassDefEventsFromTable(&panel.d, gPanelEvents, 1);
    ClassDefHooksFromTable(&panel.d, gPanelHooks, 2);
    // The interface declares Draw without a function. Panel supplies one as "draw", so filling the
    // interface's method table depends on a match that ignores case.
    drawable.d.isInterface = 1;
    drawable.AddMethod("Draw", nullptr);
    panel.AddMethod("draw", &PanelDraw);
    ObjectDefinitionAddInterface(&panel.d, &drawable.d);
  }
  void TearDown() override {
    // Plain and Panel come before their super class View, and Drawable comes last because Panel's
    // interface entry refers to its class. A definition that was not converted and has no class of
    // its name gives nil and is skipped.
    for (ObjectDefinition* d : {&plain.d, &panel.d, &view.d, &drawable.d}) {
      if (RuntimeClass* c = ObjectDefinitionToRuntimeClass(d)) {
        // The conversion allocated this method table apart from the class block, so it is freed
        // here, before the class and its interface entries are gone.
        if (c->interfaceCount) std::free(RuntimeClassInterfaces(c)[c->interfaceCount - 1].methodTable);
        RuntimeDestroyClass(c);
      }
    }
  }

  // The View class as compiled code made it, with that many properties.
  static RuntimeClass* CompiledView(uint32_t properties) {
    // It has no methods, events or interfaces, whatever View's definition says. That difference is
    // what the tests with a compiled super class rely on.
    RuntimeClass* compiled = RuntimeNewClass(nullptr, 0, 0, 0, 0, properties, 0);
    compiled->name = StringFromLiteral("View");
    return compiled;
  }

  Definition view{"View"};
  Definition panel{"Panel", &view.d};
  Definition drawable{"Drawable"};
  Definition plain{"Plain", &view.d};
};

TEST_F(ClassConversion, SubclassIsBuiltWithItsSuperClassFromTheDefinitions) {
  RuntimeClass* c = ObjectDefinitionConvert(&panel.d);
  ASSERT_NE(c, nullptr);
  RuntimeClass* super = c->super;
  ASSERT_NE(super, nullptr);
  EXPECT_EQ(test::BytesOf(super->name), "View");
  EXPECT_EQ(super->instanceSize, 28u);
  EXPECT_EQ(super->initializer, &ViewInit);
  EXPECT_EQ(super->finalizer, &ViewFinal);
  EXPECT_EQ(test::BytesOf(c->name), "Panel");
  EXPECT_EQ(c->instanceSize, 32u);
  EXPECT_EQ(c->isAnInterface, 0u);
  // A second conversion gives the class already made, not another copy.
  EXPECT_EQ(ObjectDefinitionConvert(&panel.d), c);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(ClassConversion, EventRowsCountInheritedEventsFirstAndTakeHandlersForSuperEvents) {
  RuntimeClass* c = ObjectDefinitionConvert(&panel.d);
  // View's Open and Close take rows 0 and 1, so Panel's Paint becomes row 2, and 2 is also the
  // number its token must carry.
  ASSERT_EQ(c->events.count, 3u);
  EXPECT_EQ(test::BytesOf(c->events.items[0].name), "Open");
  EXPECT_EQ(test::BytesOf(c->events.items[2].name), "Paint");
  EXPECT_EQ(gPanelEvents[0].token->eventNumber, 2);
  EXPECT_EQ(c->events.items[0].handler, reinterpret_cast<void*>(&PanelOpened));
  // The handler belongs in Panel's copy of the row. Writing it into View's row would give the
  // handler to View's other instances too.
  EXPECT_EQ(c->super->events.items[0].handler, nullptr);
  // The hook list runs in the reverse of the table's order: the head is "Missing" and the one
  // after it is "open".
  EXPECT_EQ(panel.d.hookInstances->next->eventNumber, 0);  // "open" matched "Open"
  EXPECT_EQ(panel.d.hookInstances->eventNumber, -1);       // no such event
}

TEST_F(ClassConversion, PropertiesContinueTheSuperClassesWithSignatures) {
  RuntimeClass* c = ObjectDefinitionConvert(&panel.d);
  // Row 0 is inherited from View and row 1 is Panel's own. The signatures are derived from the
  // declared types, "i4" for the integer and "s" for the string.
  ASSERT_EQ(c->properties.count, 2u);
  const RuntimePropertyEntry& width = c->properties.items[0];
  const RuntimePropertyEntry& title = c->properties.items[1];
  EXPECT_EQ(test::BytesOf(width.name), "Width");
  EXPECT_EQ(test::BytesOf(width.signature), "i4");
  EXPECT_EQ(width.getter, reinterpret_cast<void*>(&ViewWidthGetter));
  EXPECT_EQ(width.parameter, 24u);
  EXPECT_EQ(test::BytesOf(title.signature), "s");
  EXPECT_EQ(title.parameter, 28u);
}

TEST_F(ClassConversion, InterfaceEntryHoldsTheImplementingFunctions) {
  RuntimeClass* c = ObjectDefinitionConvert(&panel.d);
  ASSERT_EQ(c->interfaceCount, 1u);
  const RuntimeInterfaceEntry& entry = RuntimeClassInterfaces(c)[0];
  ASSERT_NE(entry.interfaceClass, nullptr);
  EXPECT_EQ(entry.interfaceClass->isAnInterface, 1u);
  EXPECT_EQ(test::BytesOf(entry.interfaceClass->name), "Drawable");
  ASSERT_EQ(entry.methodCount, 1u);
  EXPECT_EQ(entry.methodTable[0], reinterpret_cast<void*>(&PanelDraw));
  RuntimeObjectHeader* object = ObjectDefinitionNewInstance(&panel.d);
  EXPECT_TRUE(RuntimeObjectIsa(object, entry.interfaceClass));
  // The lookup must give the very table stored in the entry, not a copy of it.
  EXPECT_EQ(RuntimeLookupInterfaceVtable(object, entry.interfaceClass), entry.methodTable);
  RuntimeUnlockObject(object);
}

TEST_F(ClassConversion, CompiledClassOfTheSameNameIsUsedInsteadOfBuildingOne) {
  RuntimeClass* compiled = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
  // The case differs from the definition's "View" to show that the match ignores it. The class
  // needs no destroying here, as TearDown reaches it through the view definition.
  compiled->name = StringFromLiteral("VIEW");
  EXPECT_EQ(ObjectDefinitionConvert(&view.d), compiled);
}

// Compiled code may declare a super class with more or fewer properties than
// the run-time's definition of it has (it declares those it uses): the class's
// own properties follow the compiled table, numbered from there, and the class
// is whole, so nothing is reported.
TEST_F(ClassConversion, OwnPropertiesFollowTheCompiledSuperClassesTableWithoutAReport) {
  // View's definition has one property, so 3 is more and 0 is fewer. Title lands in row 3 of 4 in
  // the first round and in row 0 of 1 in the second.
  for (uint32_t compiledProperties : {3u, 0u}) {
    RuntimeClass* compiled = CompiledView(compiledProperties);
    RuntimeClass* c = ObjectDefinitionConvert(&panel.d);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->super, compiled);
    ASSERT_EQ(c->properties.count, compiledProperties + 1);
    EXPECT_EQ(test::BytesOf(c->properties.items[compiledProperties].name), "Title");
    EXPECT_TRUE(test::Asserts().reports.empty()) << compiledProperties;
    // Both classes go within the round, subclass first, so that the next round converts Panel anew
    // against its own compiled View.
    RuntimeDestroyClass(c);
    RuntimeDestroyClass(compiled);
  }
}

// A handler of an inherited event for which compiled code's super class has
// no row cannot be placed: said on standard error, never as a report that
// stops the application.
TEST_F(ClassConversion, AHandlerWithoutARowInTheCompiledSuperClassIsSaidOnStandardError) {
  RuntimeClass* compiled = CompiledView(1);
  // Capturing has to begin before the conversion, which writes the message.
  testing::internal::CaptureStderr();
  RuntimeClass* c = ObjectDefinitionConvert(&panel.d);
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->super, compiled);
  // The text mentions the open handler alone. "Missing" is not an event of the definitions either,
  // and nothing is said about it.
  EXPECT_EQ(said, "kqrt: Manifest file outdated? Panel: View has 0 events, none for the open handler\n");
  EXPECT_TRUE(test::Asserts().reports.empty());
}

// The run-time's own subclasses that add no property, as the list box's cell
// editor's TextField, take the compiled super class's table as it is: nothing
// of theirs can be outdated.
TEST_F(ClassConversion, ASubclassWithoutPropertiesTakesTheCompiledTableWithoutAReport) {
  RuntimeClass* compiled = CompiledView(0);
  RuntimeClass* c = ObjectDefinitionConvert(&plain.d);
  // The count stays 0 although View's definition has Width: the compiled table decides what is
  // inherited, and Plain adds nothing to it.
  EXPECT_TRUE(c && c->super == compiled && c->properties.count == 0);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(ClassConversionChecks, NilDefinitionIsReported) {
  EXPECT_EQ(ObjectDefinitionConvert(nullptr), nullptr);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "defn");
}

}  // namespace
}  // namespace kq
