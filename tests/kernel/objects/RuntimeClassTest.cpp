/*
 * Checks the making, listing, lookup and destruction of run-time classes. A class is one block, a
 * header followed by its arrays, and a new class copies its super class's rows to the front of its
 * own and joins the head of a global list. Make records the classes in mMade, and TearDown
 * destroys them from the newest back, so a test that destroys a class itself has to take it out of
 * mMade. The lookup tests register definitions by name and check that cached answers follow
 * classes as they appear and disappear.
 */
#include "kernel/objects/RuntimeClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/objects/IntrinsicClassRegistry.h"
#include "kernel/objects/RuntimeObject.h"
#include "support/AssertRecorder.h"
#include "support/RaisedExceptions.h"
#include "support/OwnedString.h"
#include "kernel/ScratchDefinition.h"

namespace kq {
namespace {

// Reduces the recorded reports to their condition texts, in the order they were made, so one
// comparison checks number, order and content.
std::vector<std::string> Conditions() {
  std::vector<std::string> conditions;
  for (const auto& report : test::Asserts().reports) conditions.push_back(report.condition);
  return conditions;
}

class RuntimeClasses : public ::testing::Test {
 protected:
  void TearDown() override {
    // Reverse order destroys subclasses before the super classes they were made from. The registry
    // is shut down afterwards, so a definition registered by one test is not found by the next.
    for (auto it = mMade.rbegin(); it != mMade.rend(); ++it) RuntimeDestroyClass(*it);
    IntrinsicClassMapShutdown();
  }

  RuntimeClass* Make(RuntimeClass* super, uint32_t methods, uint32_t interfaces, uint32_t events,
                     uint32_t properties, uint32_t attributes, const char* name) {
    RuntimeClass* c = RuntimeNewClass(super, methods, interfaces, events, 0, properties, attributes);
    c->name = StringFromLiteral(name);
    mMade.push_back(c);
    return c;
  }

  std::vector<RuntimeClass*> mMade;
};

TEST_F(RuntimeClasses, ArraysFollowTheHeaderInOrderAndStartZeroed) {
  RuntimeClass* c = Make(nullptr, 2, 1, 3, 1, 2, "Shape");
  auto* base = reinterpret_cast<uint8_t*>(c);
  // The offsets add up from the counts: 76 for the header, 1 interface of 12, 2 methods of 28, 3
  // events of 20, 1 property of 40 and 2 attributes of 12, which ends the block at 268.
  EXPECT_EQ(reinterpret_cast<uint8_t*>(RuntimeClassInterfaces(c)), base + 76);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(c->methods.items), base + 76 + 12);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(c->events.items), base + 76 + 12 + 56);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(c->properties.items), base + 76 + 12 + 56 + 60);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(c->attributes.items), base + 76 + 12 + 56 + 60 + 40);
  EXPECT_EQ(c->interfaceCount, 1u);
  EXPECT_EQ(c->methods.count, 2u);
  EXPECT_EQ(c->events.count, 3u);
  EXPECT_EQ(c->properties.count, 1u);
  EXPECT_EQ(c->attributes.count, 2u);
  // Covers the 192 bytes after the header, so a row that is not filled in reads as nil and zero.
  for (const uint8_t* byte = base + 76; byte < base + 76 + 12 + 56 + 60 + 40 + 24; ++byte) ASSERT_EQ(*byte, 0);
  EXPECT_EQ(c->super, nullptr);
  EXPECT_EQ(c->instanceSize, 0u);
  EXPECT_EQ(RuntimeGetClassList(), c);
}

TEST_F(RuntimeClasses, ClassWithoutSuperHasOnlyItsOwnEmptyArrays) {
  RuntimeClass* c = Make(nullptr, 0, 0, 0, 0, 0, "Bare");
  // With a count of 0 the pointer is nil, not the address where the array would have begun.
  EXPECT_EQ(c->methods.items, nullptr);
  EXPECT_EQ(c->events.items, nullptr);
  EXPECT_EQ(c->properties.items, nullptr);
  EXPECT_EQ(c->attributes.items, nullptr);
}

TEST_F(RuntimeClasses, NewClassGoesToTheHeadOfTheList) {
  RuntimeClass* first = Make(nullptr, 0, 0, 0, 0, 0, "First");
  RuntimeClass* second = Make(nullptr, 0, 0, 0, 0, 0, "Second");
  EXPECT_EQ(RuntimeGetClassList(), second);
  EXPECT_EQ(second->next, first);
}

TEST_F(RuntimeClasses, SuperEntriesAreCopiedToTheFrontWithOneMoreReferenceEach) {
  RuntimeClass* base = Make(nullptr, 1, 1, 1, 1, 0, "Base");
  RuntimeClass* iface = Make(nullptr, 0, 0, 0, 0, 0, "Iface");
  TULOstring method = test::MakeString("Draw");
  TULOstring second = test::MakeString("DrawSecond");
  TULOstring event = test::MakeString("Open");
  TULOstring property = test::MakeString("Width");
  TULOstring signature = test::MakeString("i4");
  // The numbers cast to pointers are marks to recognise in the copy and are never called. Each
  // string's first reference passes to base, so the test has none of its own to release.
  base->methods.items[0] = {method, {1, 2, 3}, second, reinterpret_cast<void*>(0x1234), 6};
  base->events.items[0] = {event, {0, 0, 0}, reinterpret_cast<void*>(0x5678)};
  base->properties.items[0] = {property, {0, 0, 0}, signature, 24, nullptr, nullptr, {8, 9}};
  RuntimeClassInterfaces(base)[0] = {iface, 2, nullptr};
  // Asks for one more method and interface than base has. Row 0 of each is then the copy, and row
  // 1 must still be empty.
  RuntimeClass* derived = Make(base, 2, 2, 1, 1, 0, "Derived");
  EXPECT_EQ(derived->super, base);
  EXPECT_EQ(derived->methods.items[0].function, reinterpret_cast<void*>(0x1234));
  EXPECT_EQ(derived->methods.items[0].compiled6, 6u);
  EXPECT_EQ(derived->methods.items[1].name, nullptr);
  EXPECT_EQ(derived->events.items[0].handler, reinterpret_cast<void*>(0x5678));
  EXPECT_EQ(derived->properties.items[0].compiled8[1], 9u);
  EXPECT_EQ(RuntimeClassInterfaces(derived)[0].interfaceClass, iface);
  EXPECT_EQ(RuntimeClassInterfaces(derived)[1].interfaceClass, nullptr);
  // One reference is base's and one is derived's. Destroying derived takes each count back to 1.
  for (TULOstring s : {method, second, event, property, signature}) EXPECT_EQ(s->count, 2u);
  RuntimeDestroyClass(derived);
  // derived was made last, so it is the one removed. Left in, it would be destroyed a second time
  // in TearDown.
  mMade.pop_back();
  for (TULOstring s : {method, second, event, property, signature}) EXPECT_EQ(s->count, 1u);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(RuntimeClasses, CountsBelowTheSuperClassesAreReportedAndOnlyWhatFitsIsCopied) {
  RuntimeClass* base = Make(nullptr, 2, 1, 2, 2, 0, "Base");
  // Row 1 is the event row for which Derived, with room for one, has no place.
  base->events.items[1].handler = reinterpret_cast<void*>(0x99);
  RuntimeClass* derived = Make(base, 1, 0, 1, 1, 0, "Derived");
  // Methods, interfaces, events and properties each fall one short of Base's counts, and each
  // shortfall is reported on its own. The class is made all the same, with the counts that were
  // asked for.
  EXPECT_EQ(Conditions(), (std::vector<std::string>{
                              "out->methods.count >= base->methods.count",
                              "out->interfaceCount >= base->interfaceCount",
                              "out->events.count >= base->events.count",
                              "out->properties.count >= base->properties.count"}));
  EXPECT_EQ(derived->events.count, 1u);
  EXPECT_EQ(derived->properties.items[0].name, nullptr);  // the block was not overrun
}

TEST_F(RuntimeClasses, NonZeroTableSizeIsReportedAndTheClassStillMade) {
  // Calls RuntimeNewClass directly, because Make passes 0 for the table size. The class is then
  // added to mMade by hand so that it is destroyed.
  RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 4, 0, 0);
  ASSERT_NE(c, nullptr);
  mMade.push_back(c);
  EXPECT_EQ(Conditions(), std::vector<std::string>{"0 == sTableSize"});
}

TEST_F(RuntimeClasses, ImpossibleCountsGiveNilAndLeaveTheListAlone) {
  test::RecordRaises raises;
  NilObjectExceptionClass();  // the class of what the refusal raises joins the list first
  RuntimeClass* head = RuntimeGetClassList();
  // At 28 bytes a method and 40 a property, these counts need far more than 32 bits can express.
  // The request must be refused, not wrapped round to a small block, and no half-made class may
  // join the list.
  EXPECT_EQ(RuntimeNewClass(nullptr, 0x7FFFFFFF, 0, 0, 0, 0x7FFFFFFF, 0), nullptr);
  EXPECT_EQ(RuntimeGetClassList(), head);
}

TEST_F(RuntimeClasses, DestroyUnlinksTheClassAndNilIsReported) {
  RuntimeClass* first = Make(nullptr, 0, 0, 0, 0, 0, "First");
  RuntimeClass* second = Make(nullptr, 0, 0, 0, 0, 0, "Second");
  RuntimeClass* third = Make(nullptr, 0, 0, 0, 0, 0, "Third");
  second->methodTable = RuntimeNewVtable(3);
  RuntimeDestroyClass(second);
  mMade.erase(mMade.begin() + 1);
  // The list ran third, second, first. Taking out the middle one has to join its neighbours.
  EXPECT_EQ(third->next, first);
  RuntimeDestroyClass(nullptr);
  EXPECT_EQ(test::Asserts().reports.size(), 1u);
}

TEST(RuntimeVtable, EmptyCountGivesNilAndOthersAZeroedTable) {
  EXPECT_EQ(RuntimeNewVtable(0), nullptr);
  EXPECT_EQ(RuntimeNewVtable(-1), nullptr);
  void** table = RuntimeNewVtable(3);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table[0], nullptr);
  EXPECT_EQ(table[2], nullptr);
  // The table comes from the C heap and belongs to the caller.
  free(table);
}

TEST_F(RuntimeClasses, AttributeTableAtOffset56FillsTheClassAttributes) {
  RuntimeClass* c = Make(nullptr, 0, 0, 0, 0, 0, "Tagged");
  // 56 is the byte offset of the attributes member within the class, so the call fills in both
  // count and items there.
  RuntimeAttributeEntry* entries = RuntimeAllocateAttributeTable(reinterpret_cast<uint8_t*>(c), 56, 2);
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(c->attributes.count, 2u);
  EXPECT_EQ(c->attributes.items, entries);
  EXPECT_EQ(entries[1].value, nullptr);
  free(entries);
  // The entries were allocated apart from the class block and have just been freed. Clearing the
  // member keeps the class from holding a dangling pointer.
  c->attributes = {0, nullptr};
  EXPECT_EQ(RuntimeAllocateAttributeTable(reinterpret_cast<uint8_t*>(c), 56, 0), nullptr);
  EXPECT_EQ(c->attributes.items, nullptr);
  EXPECT_EQ(RuntimeAllocateAttributeTable(nullptr, 56, 2), nullptr);
  // The count of 0 gives nil without a report; the nil buffer alone is reported.
  EXPECT_EQ(Conditions(), std::vector<std::string>{"buffer"});
}

using Definition = test::ScratchDefinition;

TEST_F(RuntimeClasses, LookupFindsTheCompiledClassOfARegisteredDefinitionIgnoringCase) {
  Definition timer("Timer");
  RegisterIntrinsicClass(&timer.d);
  RuntimeClass* c = Make(nullptr, 0, 0, 0, 0, 0, "TIMER");
  test::OwnedString name(StringFromLiteral("timer"));
  EXPECT_EQ(RuntimeLookupClass(name.s), c);
  // The second lookup must give the same class, now that the first has been answered.
  EXPECT_EQ(RuntimeLookupClass(name.s), c);
  EXPECT_EQ(ObjectDefinitionToRuntimeClass(&timer.d), c);
}

TEST_F(RuntimeClasses, LookupOfAnUnknownNameIsNilAndNotRemembered) {
  test::OwnedString name(StringFromLiteral("Gizmo"));
  // This miss and the next must not be cached, or the class made further down would stay hidden
  // from the same name.
  EXPECT_EQ(RuntimeLookupClass(name.s), nullptr);
  Definition gizmo("Gizmo");
  RegisterIntrinsicClass(&gizmo.d);
  EXPECT_EQ(RuntimeLookupClass(name.s), nullptr);  // no compiled class yet
  RuntimeClass* c = Make(nullptr, 0, 0, 0, 0, 0, "Gizmo");
  EXPECT_EQ(RuntimeLookupClass(name.s), c);
}

// An application that implements one of the run-time's interfaces fills its
// interface entries with the class it looks up by the interface's name.
TEST_F(RuntimeClasses, LookupOfARegisteredInterfaceMakesItsClassOnce) {
  Definition provider("rowSource");
  provider.d.isInterface = 1;
  RegisterIntrinsicClass(&provider.d);
  test::OwnedString name(StringFromLiteral("ROWSOURCE"));
  RuntimeClass* c = RuntimeLookupClass(name.s);
  ASSERT_NE(c, nullptr);
  // The lookup made this class itself, so it is recorded here for TearDown to destroy.
  mMade.push_back(c);
  EXPECT_EQ(c->isAnInterface, 1u);
  EXPECT_EQ(RuntimeLookupClass(name.s), c);
  EXPECT_EQ(ObjectDefinitionToRuntimeClass(&provider.d), c);
  RuntimeClass* implementing = Make(nullptr, 0, 1, 0, 0, 0, "Rows");
  RuntimeClassInterfaces(implementing)[0] = {c, 0, nullptr};
  // A zeroed object on the stack will do, since the test sets nothing in it but its class.
  RuntimeObjectHeader object{};
  object.classPtr = implementing;
  EXPECT_TRUE(RuntimeObjectIsa(&object, c));
}

TEST_F(RuntimeClasses, DestroyedClassIsNoLongerFoundThroughTheCaches) {
  Definition widget("Widget");
  RegisterIntrinsicClass(&widget.d);
  RuntimeClass* first = Make(nullptr, 0, 0, 0, 0, 0, "Widget");
  test::OwnedString name(StringFromLiteral("Widget"));
  // This lookup fills the cache. If destruction left the entry behind, the next lookup would
  // return the freed class instead of nil.
  ASSERT_EQ(RuntimeLookupClass(name.s), first);
  RuntimeDestroyClass(first);
  mMade.pop_back();
  EXPECT_EQ(RuntimeLookupClass(name.s), nullptr);
  RuntimeClass* second = Make(nullptr, 0, 0, 0, 0, 0, "Widget");
  EXPECT_EQ(RuntimeLookupClass(name.s), second);
  // The way from the definition to its class has to follow the replacement as well, not just the
  // lookup by name.
  EXPECT_EQ(ObjectDefinitionToRuntimeClass(&widget.d), second);
}

TEST(RuntimeClassDefinition, NilDefinitionIsReported) {
  EXPECT_EQ(ObjectDefinitionToRuntimeClass(nullptr), nullptr);
  EXPECT_EQ(Conditions(), std::vector<std::string>{"defn"});
}

}  // namespace
}  // namespace kq
