/*
 * Checks finding methods by name on an object's class and through interface definitions, and
 * testing an object against a class named by a definition. The fixture's tests search a two-level
 * class hierarchy whose subclass table begins with the super class's entries. The later tests
 * build classes by hand and pair them with scratch definitions by name alone. Objects are unlocked
 * before their classes are destroyed, and subclasses go before their super classes.
 */
#include <gtest/gtest.h>

#include "kernel/objects/MemberLookup.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/objects/RuntimeObject.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "kernel/ScratchDefinition.h"

namespace kq {
namespace {

// The bodies are empty because the functions are never called; the tests compare their addresses.
void ShapeArea() {}
void ShapeMove() {}
void CircleArea() {}

class MemberLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    shape = NewClass("LookupShape", nullptr, 2);
    SetMethod(shape, 0, "Area", &ShapeArea);
    SetMethod(shape, 1, "Move", &ShapeMove);
    // Shape's two methods must be in place before this call, which copies the super class's rows
    // into the new table. Circle asks for 3 rows: 0 and 1 come from Shape, and row 2 is its own.
    circle = NewClass("LookupCircle", shape, 3);
    SetMethod(circle, 2, "area", &CircleArea);
    object = RuntimeNewObject(circle);
  }
  void TearDown() override {
    RuntimeUnlockObject(object);
    RuntimeDestroyClass(circle);
    RuntimeDestroyClass(shape);
  }

  static RuntimeClass* NewClass(const char* name, RuntimeClass* super, uint32_t methods) {
    RuntimeClass* c = RuntimeNewClass(super, methods, 0, 0, 0, 0, 0);
    c->name = StringFromLiteral(name);
    c->instanceSize = 24;
    return c;
  }
  static void SetMethod(RuntimeClass* c, uint32_t index, const char* name, void (*function)()) {
    c->methods.items[index].name = StringFromLiteral(name);
    c->methods.items[index].function = reinterpret_cast<void*>(function);
  }
  // The name's reference is dropped on return. The result is a function address and does not
  // depend on the string.
  void* Lookup(const char* name) {
    test::OwnedString text(StringFromLiteral(name));
    return ClassLookupMemberByName(object, text.s);
  }

  RuntimeClass* shape = nullptr;
  RuntimeClass* circle = nullptr;
  RuntimeObjectHeader* object = nullptr;
};

// Circle's table reads Area, Move, area. Looking up "area" stops at row 0, although row 2 matches
// the letter case exactly.
TEST_F(MemberLookup, FirstMethodOfTheNameIgnoringCaseGivesItsFunction) {
  EXPECT_EQ(Lookup("MOVE"), reinterpret_cast<void*>(&ShapeMove));
  // The super class's entry comes first in the subclass's table.
  EXPECT_EQ(Lookup("area"), reinterpret_cast<void*>(&ShapeArea));
  EXPECT_EQ(Lookup("Resize"), nullptr);
  EXPECT_EQ(Lookup(""), nullptr);
}

TEST_F(MemberLookup, NilObjectGivesNilAndAClasslessObjectIsReported) {
  test::OwnedString name(StringFromLiteral("Area"));
  EXPECT_EQ(ClassLookupMemberByName(nullptr, name.s), nullptr);
  EXPECT_TRUE(test::Asserts().reports.empty());
  // A zeroed header on the stack has a nil classPtr. It was not made by RuntimeNewObject, so it
  // must not be unlocked. Unlike the nil object before it, it produces a report.
  RuntimeObjectHeader classless{};
  EXPECT_EQ(ClassLookupMemberByName(&classless, name.s), nullptr);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "classPtr");
}

TEST(MemberLookupByDefinition, InterfaceMethodOnlyWhenTheClassImplementsTheInterface) {
  test::ScratchDefinition measurable("LookupMeasurable");
  test::ScratchDefinition unrelatedInterface("LookupUnrelated");
  test::ScratchDefinition unknown("LookupNoSuchClass");
  RuntimeClass* interface = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
  interface->name = StringFromLiteral("LookupMeasurable");
  interface->isAnInterface = 1;
  RuntimeClass* other = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
  other->name = StringFromLiteral("LookupUnrelated");
  other->isAnInterface = 1;
  RuntimeClass* ruler = RuntimeNewClass(nullptr, 1, 1, 0, 0, 0, 0);
  ruler->name = StringFromLiteral("LookupRuler");
  ruler->instanceSize = 24;
  ruler->methods.items[0] = {StringFromLiteral("Length"), {}, nullptr, reinterpret_cast<void*>(&ShapeArea), 0};
  // The entry has no method table, so the function expected below can come only from the class's
  // own methods, matched by name: "length" finds "Length".
  RuntimeClassInterfaces(ruler)[0] = {interface, 1, nullptr};
  RuntimeObjectHeader* object = RuntimeNewObject(ruler);
  test::OwnedString length(StringFromLiteral("length"));

  EXPECT_EQ(ObjectFindInterfaceMethod(object, &measurable.d, length.s), reinterpret_cast<void*>(&ShapeArea));
  // The interface's class exists here, but ruler has no entry for it, so the method is not given
  // even though ruler has one of that name.
  EXPECT_EQ(ObjectFindInterfaceMethod(object, &unrelatedInterface.d, length.s), nullptr);
  EXPECT_TRUE(ObjectIsAClassNamed(object, &measurable.d));
  EXPECT_FALSE(ObjectIsAClassNamed(object, &unrelatedInterface.d));
  // No class bears the name: not an instance, though is-a of a nil class is true.
  EXPECT_FALSE(ObjectIsAClassNamed(object, &unknown.d));
  EXPECT_EQ(ObjectFindInterfaceMethod(object, &unknown.d, length.s), nullptr);

  RuntimeUnlockObject(object);
  // The implementing class goes first, while the interface class its entry points to still exists.
  for (RuntimeClass* c : {ruler, other, interface}) RuntimeDestroyClass(c);
}

// The run-time builds its own class of a definition (for a plug-in's class to
// derive from) before compiled code declares one of that name: instances
// deriving from either are instances of the definition's class, which now
// names compiled code's.
TEST(MemberLookupByDefinition, InstancesOfEitherClassOfTheDefinitionsName) {
  test::ScratchDefinition base("LookupBase");
  base.d.objectSize = 24;
  // This must come before the compiled class is made. Once a class of that name exists, the
  // conversion returns it instead of building one.
  RuntimeClass* built = ObjectDefinitionConvert(&base.d);
  RuntimeClass* compiled = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
  compiled->name = StringFromLiteral("LookupBase");
  compiled->instanceSize = 24;
  RuntimeClass* fromBuilt = RuntimeNewClass(built, 0, 0, 0, 0, 0, 0);
  fromBuilt->name = StringFromLiteral("LookupFromBuilt");
  fromBuilt->instanceSize = 24;
  RuntimeClass* other = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
  other->name = StringFromLiteral("LookupOther");
  other->instanceSize = 24;
  for (RuntimeClass* c : {built, compiled, fromBuilt, other}) {
    RuntimeObjectHeader* object = RuntimeNewObject(c);
    // The expected value is true for built, compiled and fromBuilt, and false for other alone.
    // fromBuilt reaches the name through its super class, not through its own name.
    EXPECT_EQ(ObjectIsAClassNamed(object, &base.d), c != other) << test::BytesOf(c->name);
    RuntimeUnlockObject(object);
  }
  // fromBuilt is destroyed before built, its super class.
  for (RuntimeClass* c : {fromBuilt, other, compiled, built}) RuntimeDestroyClass(c);
}

}  // namespace
}  // namespace kq
