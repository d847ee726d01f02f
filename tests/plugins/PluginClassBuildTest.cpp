/*
 * Follows plug-in class records through their two stages: building turns a registered record into
 * a loaded class definition, and a lookup by name then makes the run-time class from that
 * definition. The build also writes results back into the record, such as data offsets and event
 * hooks, so the records are static or global and can be inspected afterwards. Registered classes
 * outlive the test that adds them; the tests therefore use distinct class names, and those that
 * need the rectangle family share one copy of it, built on first use.
 */
#include "plugins/PluginClassBuild.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/objects/RuntimeObject.h"
#include "plugins/PluginClassServices.h"
#include "plugins/PluginTestSupport.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq {
namespace {

using test::ClassRecord;
using test::Code;
using test::kDefault;
using test::PropertyRecord;

// The order in which constructors and destructors ran. It is shared by the tests, so a test that
// checks it clears it first.
std::vector<std::string> gCalls;

void BaseConstructor(RuntimeObjectHeader*) { gCalls.push_back("base constructor"); }
void BaseDestructor(RuntimeObjectHeader*) { gCalls.push_back("base destructor"); }
void RectangleConstructor(RuntimeObjectHeader*) { gCalls.push_back("rectangle constructor"); }
void RectangleDestructor(RuntimeObjectHeader*) { gCalls.push_back("rectangle destructor"); }
// The tests compare the addresses of this function and the three after it and do not rely on what
// they do.
TULOstring LabelGetter(RuntimeObjectHeader*, uint32_t) { return nullptr; }
double RectangleArea(RuntimeObjectHeader*) { return 6; }
void RectangleValue(RuntimeObjectHeader*, TULOstring) {}
void RectangleChanged(RuntimeObjectHeader*, int32_t) {}

// KqRectangle (version 6: 12-byte methods) derives from KqShapeBase, which
// is registered after it, and implements the interface KqArea.
PluginPropertyDefinition gRectangleProperties[] = {
    PropertyRecord("Width", "Integer", kDefault, kDefault, 4),
    PropertyRecord("Label", "String", Code(LabelGetter), nullptr, 8, kPluginPropertyMarked),
    PropertyRecord("Ratio", "Double", kDefault, kDefault, 0),
    PropertyRecord("Owner", "KqShapeBase", kDefault, kDefault, 0),
    PropertyRecord("Bogus", "NoSuchType", kDefault, kDefault, 0),
};
// Each entry holds the function, the second function and the declaration. The last declaration is
// broken on purpose, to show that one bad entry does not cost the class its other methods.
test::ShortMethod gRectangleMethods[] = {
    {Code(RectangleArea), kDefault, "Function Area() As Double"},
    {Code(RectangleValue), nullptr, "Sub Value(Assigns v As String)"},
    {Code(RectangleValue), nullptr, "Sub Broken("},
};
// The null second field is an output: the build stores the event's hook there.
PluginEventDefinition gRectangleEvents[] = {{"Resized(w As Integer, h As Integer)", nullptr}};
// Handles an event that the super class declares, not one of the rectangle's own.
PluginEventInstanceDefinition gRectangleHandlers[] = {{"Changed", Code(RectangleChanged)}};
PluginEventDefinition gBaseEvents[] = {{"Changed(n As Integer)", nullptr}, {"Closed()", nullptr}};
PluginMethodDefinition gAreaMethods[] = {{kDefault, nullptr, "Function Area() As Double", 0}};

PluginClassDefinition RectangleRecord() {
  PluginClassDefinition record = ClassRecord(6, "KqRectangle", "KqShapeBase", 8);
  record.constructor = Code(RectangleConstructor);
  record.destructor = Code(RectangleDestructor);
  record.properties = gRectangleProperties;
  record.propertyCount = 5;
  // Passed as bytes because the entry layout depends on the record's version: these entries have
  // three fields, those of the version 7 records four. Changing the version without changing the
  // array type would make the build step through the entries wrongly.
  record.methods = reinterpret_cast<uint8_t*>(gRectangleMethods);
  record.methodCount = 3;
  record.events = gRectangleEvents;
  record.eventCount = 1;
  record.eventInstances = gRectangleHandlers;
  record.eventInstanceCount = 1;
  // Mixes one real interface with an unknown name and an ordinary class, with uneven blanks around
  // the commas. Just KqArea may survive.
  record.interfaces = "KqArea, NoSuchInterface,KqShapeBase";
  return record;
}

PluginClassDefinition BaseRecord() {
  // An empty super name means no super class, as a null one does in later tests.
  PluginClassDefinition record = ClassRecord(7, "KqShapeBase", "", 16);
  record.constructor = Code(BaseConstructor);
  record.destructor = Code(BaseDestructor);
  record.events = gBaseEvents;
  record.eventCount = 2;
  return record;
}

PluginClassDefinition gRectangle = RectangleRecord();
PluginClassDefinition gBase = BaseRecord();
PluginInterfaceDefinition gArea{7, "KqArea", reinterpret_cast<uint8_t*>(gAreaMethods), 1};

LoadedClass* Loaded(const char* name) { return LoadedClassOf(PluginClassAliasLookup(name)); }

// Registered and built once for the test program.
LoadedClass* Rectangle() {
  // The static local runs the registration once, whichever test comes first, so tests can run
  // alone or in any order.
  static LoadedClass* rectangle = [] {
    {
      // The inner block ends the current plug-in's scope before the builds start.
      test::CurrentPlugin plugin(7);
      PluginRegisterClass(&gRectangle);
      PluginRegisterClass(&gBase);
      PluginRegisterInterface(&gArea);
    }
    PluginBuildClassDefinition(Loaded("KqArea"));
    // KqShapeBase is not built by name anywhere: building a class has to build its super class
    // too, since the derived data starts where the super class instance ends.
    PluginBuildClassDefinition(Loaded("KqRectangle"));
    return Loaded("KqRectangle");
  }();
  return rectangle;
}

// Copies a linked list into a vector, head first, so that tests can index it and check its length.
// An empty list gives an empty vector.
template <typename Item>
std::vector<Item*> Items(Item* head) {
  std::vector<Item*> items;
  for (; head; head = head->next) items.push_back(head);
  return items;
}

std::string Text(TULOstring s) { return StringCStringConst(&s); }

TEST(PluginClassBuild, DataFollowsTheSuperClassInstance) {
  ObjectDefinition& rectangle = Rectangle()->definition;
  ObjectDefinition& base = Loaded("KqShapeBase")->definition;
  // Instance data starts at 24 when there is no super class. The base's 16 bytes end at 40, where
  // the rectangle's data starts, and its 8 bytes end at 48.
  EXPECT_EQ(base.objectSize, 40u);
  EXPECT_EQ(gBase.dataOffset, 24u);
  EXPECT_EQ(base.super, nullptr);
  EXPECT_EQ(rectangle.objectSize, 48u);
  EXPECT_EQ(gRectangle.dataOffset, 40u);
  EXPECT_EQ(rectangle.super, &base);
}

TEST(PluginClassBuild, DefaultAccessorsReadThePluginData) {
  const std::vector<InstanceVariable*> ivars = Items(Rectangle()->definition.ivars);
  ASSERT_EQ(ivars.size(), 4u);  // the property of no known type is left out
  EXPECT_EQ(Text(ivars[0]->name), "Width");
  EXPECT_EQ(ivars[0]->getter, Code(intGetter));
  EXPECT_EQ(ivars[0]->setter, Code(intSetter));
  // For a default accessor the build turns the record's offset into one from the start of the
  // instance: 40 + 4 = 44. Label, with its own getter, keeps the 8 it was given.
  EXPECT_EQ(ivars[0]->parameter, 44u);
  EXPECT_EQ(ivars[0]->flags[0], 0);
  EXPECT_EQ(Text(ivars[1]->name), "Label");
  EXPECT_EQ(ivars[1]->getter, Code(LabelGetter));
  EXPECT_EQ(ivars[1]->setter, nullptr);
  EXPECT_EQ(ivars[1]->parameter, 8u);
  // Read-only follows from the missing setter.
  EXPECT_EQ(ivars[1]->readOnly, 1u);
  EXPECT_EQ(ivars[1]->flags[0], 1);
  EXPECT_EQ(ivars[2]->getter, Code(doubleGetter));
  EXPECT_EQ(ivars[2]->setter, Code(doubleSetter));
  EXPECT_EQ(ivars[3]->getter, Code(objGetter));
  EXPECT_EQ(ivars[3]->type, &Loaded("KqShapeBase")->definition);
  for (const InstanceVariable* ivar : ivars) EXPECT_TRUE(ivar->access & kAccessBit16);
  // The loop covers the whole record, so the flag is expected on Bogus as well, although that
  // entry made no instance variable.
  for (const PluginPropertyDefinition& entry : gRectangleProperties) EXPECT_TRUE(entry.flags & kPluginPropertyRead);
}

TEST(PluginClassBuild, MethodsComeFromTheirDeclarations) {
  const std::vector<ObjectMethod*> methods = Items(Rectangle()->definition.methods);
  ASSERT_EQ(methods.size(), 2u);  // the declaration that does not parse is dropped; the last comes first
  const ObjectMethod& value = *methods[0];
  EXPECT_EQ(Text(value.name), "Value");
  EXPECT_STREQ(value.entry.name, "Value");
  // The kind comes from the Assigns keyword in the parameter list, not from anything in the
  // record's entry.
  EXPECT_EQ(value.entry.kind, kMethodAssigns);
  EXPECT_EQ(value.entry.function.toc, Code(RectangleValue));
  EXPECT_EQ(value.entry.secondFunction.toc, nullptr);
  ASSERT_EQ(value.entry.parameterCount, 1u);
  EXPECT_STREQ(value.entry.parameters[0].name, "v");
  EXPECT_EQ(value.returnType, nullptr);
  const ObjectMethod& area = *methods[1];
  EXPECT_EQ(Text(area.name), "Area");
  EXPECT_EQ(Text(area.returnType), "Double");
  EXPECT_EQ(area.entry.function.toc, Code(RectangleArea));
  EXPECT_EQ(area.entry.secondFunction.toc, nullptr);  // a setter of -1 is none
  EXPECT_EQ(area.entry.parameterCount, 0u);
}

TEST(PluginClassBuild, EventsAreNumberedAfterTheSuperClass) {
  // Unlike the methods, hooks stay in the order of the record. Numbers continue from the super
  // class: Changed is 0, Closed is 1, so the rectangle's first event is 2.
  const std::vector<ObjectHook*> own = Items(Rectangle()->definition.hooks);
  const std::vector<ObjectHook*> inherited = Items(Loaded("KqShapeBase")->definition.hooks);
  ASSERT_EQ(inherited.size(), 2u);
  EXPECT_EQ(Text(inherited[0]->name), "Changed");
  EXPECT_EQ(inherited[0]->eventNumber, 0);
  EXPECT_EQ(inherited[1]->eventNumber, 1);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(Text(own[0]->name), "Resized");
  EXPECT_EQ(Text(own[0]->parameterText), "w As Integer, h As Integer");
  EXPECT_EQ(own[0]->parameterCount, 2u);
  EXPECT_EQ(own[0]->eventNumber, 2);
  EXPECT_EQ(gRectangleEvents[0].hook, own[0]);
}

TEST(PluginClassBuild, HandlersAndOnlyInterfacesThatAreInterfaces) {
  const std::vector<ObjectHookInstance*> handlers = Items(Rectangle()->definition.hookInstances);
  ASSERT_EQ(handlers.size(), 1u);
  EXPECT_EQ(Text(handlers[0]->name), "Changed");
  EXPECT_EQ(handlers[0]->handler.toc, Code(RectangleChanged));
  const std::vector<ObjectInterfaceNode*> interfaces = Items(Rectangle()->definition.interfaces);
  ASSERT_EQ(interfaces.size(), 1u);
  EXPECT_EQ(interfaces[0]->interface, &Loaded("KqArea")->definition);
}

TEST(PluginClassBuild, DuplicateEventNamesAreReportedAndKept) {
  // The names differ in case and parameters alone, which still counts as a duplicate. The clash is
  // reported once, with the later spelling, and both events keep their own numbers.
  static PluginEventDefinition events[] = {{"Opened()", nullptr}, {"opened(x As Integer)", nullptr}};
  static PluginClassDefinition record = ClassRecord(7, "KqDuplicates");
  record.events = events;
  record.eventCount = 2;
  {
    test::CurrentPlugin plugin(7);
    PluginRegisterClass(&record);
  }
  PluginBuildClassDefinition(Loaded("KqDuplicates"));
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].sourcePath, "../Common/plugin");
  EXPECT_EQ(test::Asserts().reports[0].condition, "tail->name != h->name");
  EXPECT_EQ(test::Asserts().reports[0].message,
            "Duplicate name found while trying to build class events.  Matched names are: opened");
  ASSERT_NE(events[1].hook, nullptr);
  EXPECT_EQ(events[0].hook->eventNumber, 0);
  EXPECT_EQ(events[1].hook->eventNumber, 1);
}

TEST(PluginClassBuild, SuperChainsThatComeBackAreCut) {
  // A and B name each other, and KqSelf names itself in another case. Building must end all the
  // same: the link that would close the circle is dropped, so A keeps B as its super class and B
  // has none.
  static PluginClassDefinition records[] = {ClassRecord(7, "KqLoopA", "KqLoopB"), ClassRecord(7, "KqLoopB", "KqLoopA"),
                                            ClassRecord(7, "KqSelf", "kqself", 4)};
  {
    test::CurrentPlugin plugin(7);
    for (PluginClassDefinition& record : records) PluginRegisterClass(&record);
  }
  PluginBuildClassDefinition(Loaded("KqLoopA"));
  PluginBuildClassDefinition(Loaded("KqSelf"));
  EXPECT_EQ(Loaded("KqLoopA")->definition.super, &Loaded("KqLoopB")->definition);
  EXPECT_EQ(Loaded("KqLoopB")->definition.super, nullptr);
  EXPECT_EQ(Loaded("KqSelf")->definition.super, nullptr);
  // 24 + 4: the class's own size is not counted a second time as a super class.
  EXPECT_EQ(Loaded("KqSelf")->definition.objectSize, 28u);
}

TEST(PluginClassBuild, RuntimeLookupClassBuildsTheRunTimeClass) {
  Rectangle();
  // The lower-case spelling shows that lookup ignores case; the class keeps the name as it was
  // registered.
  test::OwnedString name(test::MakeString("kqrectangle"));
  RuntimeClass* c = RuntimeLookupClass(name.s);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(RuntimeLookupClass(name.s), c);
  EXPECT_EQ(Text(c->name), "KqRectangle");
  EXPECT_EQ(c->instanceSize, 48u);
  ASSERT_NE(c->super, nullptr);
  EXPECT_EQ(Text(c->super->name), "KqShapeBase");
  // The run-time event table includes the inherited events, and an event's number is its index.
  // The handler for Changed therefore lands in slot 0, ahead of the rectangle's own event in slot
  // 2.
  ASSERT_EQ(c->events.count, 3u);
  EXPECT_EQ(Text(c->events.items[0].name), "Changed");
  EXPECT_EQ(c->events.items[0].handler, Code(RectangleChanged));
  EXPECT_EQ(Text(c->events.items[2].name), "Resized");
  ASSERT_EQ(c->properties.count, 4u);
  EXPECT_EQ(c->properties.items[0].parameter, 44u);
  ASSERT_EQ(c->interfaceCount, 1u);
  const RuntimeInterfaceEntry& area = RuntimeClassInterfaces(c)[0];
  EXPECT_EQ(Text(area.interfaceClass->name), "KqArea");
  ASSERT_EQ(area.methodCount, 1u);
  // The interface's method table points at the class's own Area, matched from the interface's
  // declaration.
  EXPECT_EQ(area.methodTable[0], Code(RectangleArea));

  gCalls.clear();
  RuntimeObjectHeader* object = RuntimeNewObject(c);
  ASSERT_NE(object, nullptr);
  // The setter is stored as a plain code address, so it has to be cast to the exact signature of
  // an Integer setter: object, parameter, value.
  auto setter = reinterpret_cast<void (*)(RuntimeObjectHeader*, uint32_t, int32_t)>(c->properties.items[0].setter);
  setter(object, c->properties.items[0].parameter, 7);
  EXPECT_EQ(intGetter(object, 44), 7);
  // Gives up the test's reference, upon which the object is destroyed. Constructors run from the
  // base down and destructors the other way round.
  RuntimeUnlockObject(object);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"base constructor", "rectangle constructor", "rectangle destructor",
                                              "base destructor"}));
}

// Until it is built, a plug-in class (and a class that derives from it) is
// not made into a run-time class: one made then would keep no members, and
// its constructor would write where its data does not start.
TEST(PluginClassBuild, NoRunTimeClassBeforeTheClassIsBuilt) {
  static PluginClassDefinition base = ClassRecord(7, "KqEarlyBase", nullptr, 8);
  static PluginClassDefinition derived = ClassRecord(7, "KqEarlyDerived", "KqEarlyBase", 4);
  base.constructor = Code(BaseConstructor);
  static PluginPropertyDefinition level[] = {PropertyRecord("Level", "Integer", kDefault, kDefault, 4)};
  base.properties = level;
  base.propertyCount = 1;
  {
    test::CurrentPlugin plugin(7);
    PluginRegisterClass(&base);
    PluginRegisterClass(&derived);
  }
  test::OwnedString name(test::MakeString("KqEarlyBase"));
  gCalls.clear();
  // Three ways to reach a class by name, and each has to refuse. The empty call list then proves
  // that no constructor ran on a half-known class.
  EXPECT_EQ(pluginObjectType("KqEarlyBase"), nullptr);
  EXPECT_EQ(PluginNewInstance("KqEarlyBase"), nullptr);
  EXPECT_EQ(RuntimeLookupClass(name.s), nullptr);
  EXPECT_TRUE(gCalls.empty());
  // Building the derived class is enough to make the base available as well. The base takes 24 + 8
  // = 32 bytes, the derived class 32 + 4 = 36.
  PluginBuildClassDefinition(Loaded("KqEarlyDerived"));
  RuntimeClass* c = RuntimeLookupClass(name.s);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->instanceSize, 32u);
  EXPECT_EQ(c->properties.count, 1u);
  EXPECT_EQ(pluginObjectType("KqEarlyDerived")->instanceSize, 36u);
}

// Sizes stay below 2^31: a class whose instance would pass that is refused,
// and so is every class that derives from it.
TEST(PluginClassBuild, ClassesTooLargeAreRefused) {
  // With the 24 bytes before it this size passes 2^32, and a 32-bit sum would wrap to 8 and look
  // harmless.
  static PluginClassDefinition huge = ClassRecord(7, "KqHuge", nullptr, 0xFFFFFFF0u);
  // The first half fits: 0x7FFFFF00 + 24 = 0x7FFFFF18. Adding the second gives 0xFFFFFE18, which
  // still fits 32 bits but passes 2^31. The third adds a mere 8 bytes and is refused because of
  // its super class.
  static PluginClassDefinition halves[] = {ClassRecord(7, "KqHalf1", nullptr, 0x7FFFFF00u),
                                           ClassRecord(7, "KqHalf2", "KqHalf1", 0x7FFFFF00u),
                                           ClassRecord(7, "KqHalf3", "KqHalf2", 8)};
  {
    test::CurrentPlugin plugin(7);
    PluginRegisterClass(&huge);
    for (PluginClassDefinition& half : halves) PluginRegisterClass(&half);
  }
  PluginBuildClassDefinition(Loaded("KqHuge"));
  PluginBuildClassDefinition(Loaded("KqHalf3"));
  // A refused class keeps a data offset of 0, so the offset tells which records were laid out.
  EXPECT_EQ(huge.dataOffset, 0u);
  EXPECT_EQ(halves[0].dataOffset, 24u);
  EXPECT_EQ(halves[1].dataOffset, 0u);
  for (const char* name : {"KqHuge", "KqHalf2", "KqHalf3"}) {
    test::OwnedString key(test::MakeString(name));
    EXPECT_EQ(RuntimeLookupClass(key.s), nullptr) << name;
    EXPECT_EQ(PluginNewInstance(name), nullptr) << name;
  }
  EXPECT_EQ(pluginObjectType("KqHalf1")->instanceSize, 0x7FFFFF18u);
}

// The default accessors read and write the field at the parameter: an entry
// whose field does not lie within the class's data is left out, as is one
// without a name. The plug-in's own accessors take the parameter as it is.
TEST(PluginClassBuild, DefaultAccessorsStayWithinTheData) {
  // The class has 16 bytes of data. An Integer at 12 ends at 16 and fits, at 13 it ends at 17; a
  // Double fits at 8 but not at 9, a Boolean at 15. Wrapping would end at 2 in 32-bit arithmetic,
  // so the sum must not be trusted to stay large. PastDouble shows that one default accessor is
  // enough to require the check.
  static PluginPropertyDefinition entries[] = {
      PropertyRecord("LastInteger", "Integer", kDefault, kDefault, 12),
      PropertyRecord("PastInteger", "Integer", kDefault, kDefault, 13),
      PropertyRecord("LastDouble", "Double", kDefault, kDefault, 8),
      PropertyRecord("PastDouble", "Double", nullptr, kDefault, 9),
      PropertyRecord("LastFlag", "Boolean", kDefault, nullptr, 15),
      PropertyRecord("FarAway", "String", kDefault, kDefault, 4096),
      PropertyRecord("Wrapping", "Integer", kDefault, kDefault, 0xFFFFFFFEu),
      PropertyRecord("OwnAccessors", "String", Code(LabelGetter), nullptr, 4096),
      PropertyRecord(nullptr, "Integer", kDefault, kDefault, 0),
  };
  static PluginClassDefinition record = ClassRecord(7, "KqBounded", nullptr, 16);
  record.properties = entries;
  // Has to match the number of entries above, the nameless last one included.
  record.propertyCount = 9;
  {
    test::CurrentPlugin plugin(7);
    PluginRegisterClass(&record);
  }
  PluginBuildClassDefinition(Loaded("KqBounded"));
  std::vector<std::string> names;
  for (InstanceVariable* item : Items(Loaded("KqBounded")->definition.ivars)) names.push_back(Text(item->name));
  EXPECT_EQ(names, (std::vector<std::string>{"LastInteger", "LastDouble", "LastFlag", "OwnAccessors"}));
}

// Methods without an implementation (-1) raise when called, also through an
// interface's method table, instead of jumping to 0xFFFFFFFF.
PluginMethodDefinition gUnimplementedMethods[] = {{kDefault, kDefault, "Sub Spin()", 0},
                                                   {kDefault, nullptr, "Function Area() As Double", 0}};

TEST(PluginClassBuild, MethodsWithoutImplementationRaise) {
  // Needed for its side effect: it registers and builds KqArea, which the record below implements.
  Rectangle();
  static PluginClassDefinition record = ClassRecord(7, "KqUnimplemented");
  record.methods = reinterpret_cast<uint8_t*>(gUnimplementedMethods);
  record.methodCount = 2;
  record.interfaces = "KqArea";
  {
    test::CurrentPlugin plugin(7);
    PluginRegisterClass(&record);
  }
  PluginBuildClassDefinition(Loaded("KqUnimplemented"));
  // The list runs from the last method to the first, so index 1 is Spin, the first entry.
  const std::vector<ObjectMethod*> methods = Items(Loaded("KqUnimplemented")->definition.methods);
  ASSERT_EQ(methods.size(), 2u);
  EXPECT_EQ(methods[1]->entry.secondFunction.toc, nullptr);
  // The build replaces the -1 by a callable address. As a second function -1 just means none and
  // becomes null.
  EXPECT_NE(methods[1]->entry.function.toc, kDefault);
  // The text names the class and the full declaration, so each method without an implementation
  // needs an address that leads to its own message.
  test::ExpectCallRaisesFunctionNotFound(reinterpret_cast<uintptr_t>(methods[1]->entry.function.toc),
                                         "Could not load KqUnimplemented.Sub Spin() from plug-in");

  test::OwnedString name(test::MakeString("KqUnimplemented"));
  RuntimeClass* c = RuntimeLookupClass(name.s);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->interfaceCount, 1u);
  ASSERT_EQ(RuntimeClassInterfaces(c)[0].methodCount, 1u);
  // The method table must take the replaced address from the built method, not the -1 from the
  // record.
  EXPECT_NE(RuntimeClassInterfaces(c)[0].methodTable[0], kDefault);
  test::ExpectCallRaisesFunctionNotFound(reinterpret_cast<uintptr_t>(RuntimeClassInterfaces(c)[0].methodTable[0]),
                                         "Could not load KqUnimplemented.Function Area() As Double from plug-in");
}

}  // namespace
}  // namespace kq
