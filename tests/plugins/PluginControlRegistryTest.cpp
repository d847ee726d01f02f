// Plug-in controls: the class a control record makes, the conversion of the
// first record layout, and the constructor and destructor that find the
// control of an instance's class chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/RuntimeClass.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginControlDrawing.h"
#include "plugins/PluginControlLifecycle.h"
#include "plugins/PluginControlRegistry.h"
#include "plugins/PluginTestSupport.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "ui/ControlClass.h"
#include "ui/WindowClassTestSupport.h"

namespace kq {
namespace {

using test::Code;

// Log shared by the callbacks below. Tests that read it clear it first, since controls made by
// earlier tests may have added to it.
std::vector<std::string> gCalls;

// The data size is reached through the instance, so the logged text tells which record the
// run-time found for it. With a data size of 12 the entry reads "constructor 12". The look-up must
// already work while the constructor runs.
void Constructed(void* control) {
  gCalls.push_back(
      "constructor " +
      std::to_string(AsPluginControl(static_cast<RuntimeObjectHeader*>(control))->loaded->record->dataSize));
}
void Destructed(void*) { gCalls.push_back("destructor"); }
// Serves by its address in the handler and export tables; the tests compare that address and do
// not call the function.
int32_t Sum(RuntimeObjectHeader*, int32_t a) { return a + 1; }

// The braces in the lambda set the remaining callbacks to null, so a control with this behaviour
// answers just construction and destruction.
PluginControlBehaviour gBehaviour = [] {
  PluginControlBehaviour behaviour{};
  behaviour.constructor = &Constructed;
  behaviour.destructor = &Destructed;
  return behaviour;
}();

// A nil string becomes "", so a missing name fails a comparison instead of being dereferenced.
std::string Text(TULOstring s) { return s ? StringCStringConst(&s) : ""; }

// Gives null when no control has the name. The key is needed just for the look-up and is released
// on return.
ObjectDefinition* Registered(const char* name) {
  test::OwnedString key(test::MakeString(name));
  return PluginControlLookup(key.s);
}

// Fields that are not set here start at zero, so lists are empty and dataOffset is 0 until a
// registration succeeds. Tests of refused records rely on that zero.
PluginControlDefinition ControlRecord(uint32_t version, const char* name, uint32_t flags = 0, uint32_t dataSize = 0) {
  PluginControlDefinition record{};
  record.version = version;
  record.name = name;
  record.flags = flags;
  record.dataSize = dataSize;
  record.behaviour = &gBehaviour;
  return record;
}

TEST(PluginControlRegistry, FlagsChooseTheSuperClassAndDataFollowsTheBase) {
  static PluginControlDefinition rect = ControlRecord(8, "KqRectKnob", 0, 12);
  static PluginControlDefinition plain = ControlRecord(8, "KqPlainKnob", kPluginControlDerivesFromControl, 0);
  PluginRegisterControl(&rect);
  PluginRegisterControl(&plain);
  ASSERT_NE(Registered("kqrectknob"), nullptr);
  ASSERT_NE(Registered("KQPLAINKNOB"), nullptr);
  EXPECT_EQ(Registered("KqRectKnob")->super, RectControlClassDefinition());
  EXPECT_EQ(Registered("KqPlainKnob")->super, ControlClassDefinition());
  // The plug-in's data starts after the 128 bytes of the base: 128 + 12 = 140 here, and 128 + 0 =
  // 128 for the plain control. Both super classes give the same start.
  EXPECT_EQ(Registered("KqRectKnob")->objectSize, 140u);
  EXPECT_EQ(Registered("KqPlainKnob")->objectSize, 128u);
  // Registration writes the offset back into the plug-in's own record, which is how the plug-in
  // learns where its data lies in an instance.
  EXPECT_EQ(rect.dataOffset, 128u);
  // Controls share their names with plug-in classes, so the class look-up finds them too and the
  // name counts as taken.
  EXPECT_EQ(PluginClassAliasLookup("kqRectKnob"), Registered("KqRectKnob"));
  EXPECT_NE(PluginTakenNameLookup("KqRectKnob"), nullptr);
}

TEST(PluginControlRegistry, RecordsOfUnknownVersionsAreIgnored) {
  // The -1 is stored as 0xFFFFFFFF. The last record has a version that is accepted elsewhere and
  // fails for its missing name.
  static PluginControlDefinition records[] = {ControlRecord(2, "KqVersionTwo"), ControlRecord(0, "KqVersionZero"),
                                              ControlRecord(static_cast<uint32_t>(-1), "KqVersionMinus"),
                                              ControlRecord(3, nullptr)};
  // New controls go to the head of the list, so an unchanged head shows that none of the records
  // was added.
  LoadedControl* before = PluginControlListHead();
  PluginRegisterControl(nullptr);
  for (PluginControlDefinition& record : records) PluginRegisterControl(&record);
  EXPECT_EQ(PluginControlListHead(), before);
  // A layout newer than the run-time knows is not read, and its library is refused.
  static PluginControlDefinition future = ControlRecord(10, "KqVersionTen");
  {
    // The plug-in itself is at 9, so the 10 in the message comes from the record. The refusal is
    // marked on the plug-in that is current during the call.
    test::CurrentPlugin plugin(9);
    // The capture has to start before the call. The whole text is compared, so a second message
    // would fail the test as well.
    testing::internal::CaptureStderr();
    PluginRegisterControl(&future);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "kqrt: plug-in declares version 10, newer than 9, the newest this run-time knows; "
              "plug-in is not loaded.\n");
    EXPECT_TRUE(plugin.plugin->refused);
  }
  EXPECT_EQ(PluginControlListHead(), before);
}

PluginEventInstanceDefinition gHandlers[] = {{"Open", Code(Sum)}};

TEST(PluginControlRegistry, EventInstancesAndInterfacesFromVersionFour) {
  static PluginControlDefinition three = ControlRecord(3, "KqThreeKnob");
  static PluginControlDefinition four = ControlRecord(4, "KqFourKnob");
  // Both records get the same handler list, which leaves the version as the one difference that
  // matters.
  for (PluginControlDefinition* record : {&three, &four}) {
    record->eventInstances = gHandlers;
    record->eventInstanceCount = 1;
    PluginRegisterControl(record);
  }
  struct Case {
    const char* name;
    std::vector<std::string> hooks;
  };
  // CreatePane appears in both although neither record lists it: registration adds it after the
  // record's own handlers. The comparison of vectors checks that order too.
  const Case cases[] = {{"KqThreeKnob", {"CreatePane"}}, {"KqFourKnob", {"Open", "CreatePane"}}};
  for (const Case& c : cases) {
    std::vector<std::string> hooks;
    for (ObjectHookInstance* hook = Registered(c.name)->hookInstances; hook; hook = hook->next) {
      hooks.push_back(Text(hook->name));
    }
    EXPECT_EQ(hooks, c.hooks) << c.name;
  }
}

// Flag 0x2 makes a control's default setter redraw it; Single and Double have
// no redrawing setter, and a class's properties never redraw.
PluginPropertyDefinition gRedrawnProperties[] = {
    test::PropertyRecord("Angle", "Integer", test::kDefault, test::kDefault, 0, kPluginPropertyRedraws),
    test::PropertyRecord("Label", "String", test::kDefault, test::kDefault, 4, kPluginPropertyRedraws),
    test::PropertyRecord("Shown", "Boolean", test::kDefault, test::kDefault, 8, kPluginPropertyRedraws),
    test::PropertyRecord("Ratio", "Double", test::kDefault, test::kDefault, 12, kPluginPropertyRedraws),
    test::PropertyRecord("Plain", "Integer", test::kDefault, test::kDefault, 20),
};

TEST(PluginControlRegistry, FlaggedPropertiesRedrawTheControl) {
  static PluginControlDefinition record = ControlRecord(8, "KqRedrawnKnob", 0, 24);
  record.properties = gRedrawnProperties;
  record.propertyCount = 5;
  PluginRegisterControl(&record);
  // The first three are flagged and have a redrawing setter. Ratio is flagged but keeps
  // doubleSetter, and Plain has no flag, so it keeps intSetter.
  const std::vector<void*> setters = {Code(intInvalidateSetter), Code(stringInvalidateSetter),
                                      Code(boolInvalidateSetter), Code(doubleSetter), Code(intSetter)};
  // Each parameter is the 128 of the base plus the property's offset in the plug-in's data: 0, 4,
  // 8, 12 and 20. The gap before the last is the 8 bytes of the Double, and 20 + 4 gives the
  // record's data size of 24.
  const std::vector<uint32_t> parameters = {128, 132, 136, 140, 148};
  size_t i = 0;
  for (InstanceVariable* item = Registered("KqRedrawnKnob")->ivars; item; item = item->next, ++i) {
    // Stops the test before a surplus property could index past the vectors; the check after the
    // loop catches a list that is too short.
    ASSERT_LT(i, setters.size());
    EXPECT_EQ(item->setter, setters[i]) << Text(item->name);
    EXPECT_EQ(item->parameter, parameters[i]) << Text(item->name);
  }
  EXPECT_EQ(i, setters.size());
}

// The first layout: 20-byte properties taking the default accessors, methods
// naming functions of the exports table by index.
PluginLegacyPropertyDefinition gLegacyProperties[] = {{0, "Angle", "Integer", 0, 0}, {0, "Label", "String", 0, 4}};
// One entry for each outcome: index 1 is in the table and parses, index 0 is in the table but its
// text is cut off, and index 5 is past the end.
PluginLegacyMethodEntry gLegacyMethods[] = {
    {1, "Function Sum(a As Integer) As Integer"}, {0, "Sub Broken("}, {5, "Sub Past()"}};
// The empty entry ends the table, since registration gets no count. That leaves 0 and 1 as valid
// indexes.
PluginExportEntry gExports[] = {{0, Code(Sum), 0}, {0, Code(Sum), 0}, {}};

TEST(PluginControlRegistry, FirstLayoutIsConverted) {
  static PluginLegacyControlDefinition legacy{
      1, "KqLegacyKnob", 8, 0, {}, gLegacyProperties, 2, gLegacyMethods, 3, nullptr, 0, &gBehaviour, 0};
  {
    test::CurrentPlugin plugin(1);
    // The exports must be known before the control is registered, because the conversion turns
    // method indexes into functions at that moment. Both calls belong to the same current plug-in.
    RegisterPluginExports(gExports);
    PluginRegisterControl(&legacy);
  }
  // The offset reaches the plug-in's own record as well, not just the converted one that the list
  // holds.
  EXPECT_EQ(legacy.dataOffset, 128u);
  const PluginControlDefinition* record = PluginControlListHead()->record;
  // What the list keeps is a new record in the later layout, read from here on as version 4.
  EXPECT_EQ(record->version, 4u);
  EXPECT_EQ(record->defaultWidth, 100u);
  EXPECT_EQ(record->defaultHeight, 100u);
  ASSERT_EQ(record->propertyCount, 2u);
  for (uint32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(record->properties[i].getter, test::kDefault);
    EXPECT_EQ(record->properties[i].setter, test::kDefault);
    // The converted record keeps the plug-in's own offsets, 0 and 4; the base is not added at this
    // stage.
    EXPECT_EQ(record->properties[i].parameter, gLegacyProperties[i].parameter);
  }
  // The index past the table's end is dropped, and so is the declaration that
  // does not parse.
  ASSERT_EQ(record->methodCount, 2u);
  // The two faults are dropped at different steps. The conversion leaves out index 5, so 3 entries
  // become 2 in the record; building the class then leaves out the text that does not parse, so 1
  // method remains.
  ObjectDefinition* definition = Registered("KqLegacyKnob");
  ASSERT_NE(definition->methods, nullptr);
  EXPECT_EQ(Text(definition->methods->name), "Sum");
  EXPECT_EQ(definition->methods->entry.function.toc, Code(Sum));
  EXPECT_EQ(definition->methods->next, nullptr);
  int properties = 0;
  for (InstanceVariable* item = definition->ivars; item; item = item->next) ++properties;
  EXPECT_EQ(properties, 2);
}

TEST(PluginControlRegistry, FirstLayoutWithoutExportsTableKeepsNoMethod) {
  // The count of 1 takes in just the Sum entry, which converts well in the test before. Here it is
  // lost because this plug-in registered no exports.
  static PluginLegacyControlDefinition legacy{1, "KqTablelessKnob", 0, 0,       {}, nullptr, 0, gLegacyMethods,
                                              1, nullptr,           0, nullptr, 0};
  test::CurrentPlugin plugin(1);
  PluginRegisterControl(&legacy);
  EXPECT_EQ(PluginControlListHead()->record->methodCount, 0u);
  EXPECT_EQ(Registered("KqTablelessKnob")->methods, nullptr);
}

// Counts that no memory holds refuse the control instead of throwing out of
// the export.
TEST(PluginControlRegistry, FirstLayoutWithCountsBeyondMemoryIsRefused) {
  // The arrays behind these counts hold 2 and 3 entries, so a conversion that trusted the count
  // would read far past them.
  static PluginLegacyControlDefinition properties{1, "KqVastPropertiesKnob", 0, 0, {}, gLegacyProperties, 0x7FFFFFFF,
                                                  nullptr, 0, nullptr, 0, nullptr, 0};
  static PluginLegacyControlDefinition methods{1, "KqVastMethodsKnob", 0, 0, {}, nullptr, 0, gLegacyMethods, 0xFFFFFFFF,
                                               nullptr, 0, nullptr, 0};
  test::CurrentPlugin plugin(1);
  LoadedControl* before = PluginControlListHead();
  PluginRegisterControl(&properties);
  PluginRegisterControl(&methods);
  EXPECT_EQ(PluginControlListHead(), before);
  // An accepted control would have 128 here, so the zero shows that a refused record is left
  // unwritten.
  EXPECT_EQ(properties.dataOffset, 0u);
  EXPECT_EQ(methods.dataOffset, 0u);
}

TEST(PluginControlRegistry, ClassesAreFoundAfterIntrinsicAndPluginClasses) {
  static PluginControlDefinition record = ControlRecord(8, "KqFoundKnob", 0, 12);
  PluginRegisterControl(&record);
  test::OwnedString name(test::MakeString("kqfoundknob"));
  RuntimeClass* c = RuntimeLookupClass(name.s);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Text(c->name), "KqFoundKnob");
  EXPECT_EQ(c->instanceSize, 140u);
  // The look-up gives a class already linked to its super class. The record has no flags, so that
  // is RectControl.
  ASSERT_NE(c->super, nullptr);
  EXPECT_EQ(Text(c->super->name), "RectControl");
}

// A name is taken by a control, a plug-in class or an intrinsic class, in any
// case: the control that comes later is refused, in either layout, and the
// first keeps the name and its class.
TEST(PluginControlRegistry, ControlsOfTakenNamesAreRefused) {
  test::TestIntrinsicClass("KqIntrinsicKnobName");
  static PluginControlDefinition first = ControlRecord(8, "KqTwinKnob", 0, 4);
  static PluginClassDefinition takenByClass = test::ClassRecord(7, "KqKnobLikeClass");
  {
    // The class record needs a current plug-in to register at all, so the two first holders of the
    // names are set up within this scope.
    test::CurrentPlugin plugin(7);
    PluginRegisterControl(&first);
    PluginRegisterClass(&takenByClass);
  }
  // The size of 400 makes a wrong replacement visible: the class would grow to 128 + 400 = 528
  // bytes, while the first control's stays at 128 + 4 = 132.
  static PluginControlDefinition records[] = {ControlRecord(8, "kqtwinknob", 0, 400),
                                              ControlRecord(8, "KQKNOBLIKECLASS"),
                                              ControlRecord(8, "kqintrinsicknobname")};
  static PluginLegacyControlDefinition legacy{1, "KqTwinKnob", 8, 0, {}, nullptr, 0, nullptr, 0, nullptr, 0,
                                              &gBehaviour, 0};
  LoadedControl* before = PluginControlListHead();
  for (PluginControlDefinition& record : records) {
    PluginRegisterControl(&record);
    EXPECT_EQ(record.dataOffset, 0u) << record.name;
  }
  PluginRegisterControl(&legacy);
  EXPECT_EQ(legacy.dataOffset, 0u);
  EXPECT_EQ(PluginControlListHead(), before);
  EXPECT_EQ(Registered("KqTwinKnob")->objectSize, 132u);
}

TEST(PluginControlRegistry, SubclassInstancesRunThePluginsCallbacks) {
  static PluginControlDefinition record = ControlRecord(8, "KqSubclassedKnob", 0, 12);
  PluginRegisterControl(&record);
  // The subclass is not a plug-in control itself, so the callbacks can be found only by going up
  // its chain to the registered class.
  RuntimeClass* subclass = test::NewSubclass(Registered("KqSubclassedKnob"), "KqApplicationKnob");
  gCalls.clear();
  RuntimeObjectHeader* control = RuntimeNewObject(subclass);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(AsPluginControl(control)->loaded->record, &record);
  // Drops the one reference the test holds, which destroys the control and so runs the destructor
  // before the log is compared.
  RuntimeUnlockObject(control);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"constructor 12", "destructor"}));
}

TEST(PluginControlRegistry, InstanceOfNoPluginControlIsReported) {
  test::Asserts().reports.clear();
  RuntimeObjectHeader* other = RuntimeNewObject(test::ControlClass());
  gCalls.clear();
  // The two functions are called directly, because a plain control's class has no plug-in control
  // in its chain. Each must report once and return without running a callback.
  CustomControlConstructor(other);
  CustomControlDestructor(other);
  EXPECT_TRUE(gCalls.empty());
  ASSERT_EQ(test::Asserts().reports.size(), 2u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "pdefn");
  RuntimeUnlockObject(other);
}

}  // namespace
}  // namespace kq
