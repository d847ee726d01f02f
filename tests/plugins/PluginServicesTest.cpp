// The small services plug-ins resolve by name: strings, defaults, classes,
// bookkeeping, and the neutral answers to nil.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>

#include "kernel/objects/RuntimeClass.h"
#include "kernel/application/DebugMode.h"
#include "plugins/PluginClassServices.h"
#include "plugins/PluginEntryTable.h"
#include "plugins/PluginEnvironment.h"
#include "plugins/PluginObjectServices.h"
#include "plugins/PluginRecord.h"
#include "plugins/PluginStringServices.h"
#include "plugins/PluginTestSupport.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

std::string TextOf(TULOstring s) { return s ? test::BytesOf(s) : std::string(); }

TEST(PluginServices, ControlDefaultsAndRunTime) {
  test::OwnedString caption(PluginDefaultControlCaption());
  test::OwnedString font(PluginDefaultControlFont());
  EXPECT_EQ(TextOf(caption.s), "Untitled");
  EXPECT_EQ(TextOf(font.s), "System");
  EXPECT_EQ(PluginDefaultControlFontSize(), 12);
  EXPECT_EQ(TULOGetKQVersion(), 2009.04);
  EXPECT_TRUE(TULOinRuntime());
}

TEST(PluginServices, DebugModeFollowsTheStartUpsFlag) {
  EXPECT_FALSE(TULOInDebugMode());
  RuntimeSetDebugMode(true);
  EXPECT_TRUE(TULOInDebugMode());
  RuntimeSetDebugMode(false);
  EXPECT_FALSE(TULOInDebugMode());
}

TEST(PluginServices, StringsFromAndForPlugins) {
  EXPECT_EQ(TULOGetStringEncoding(nullptr), 0x600u);
  EXPECT_STREQ(StringGetCString(nullptr), "");
  EXPECT_EQ(StringGetPString(nullptr)[0], 0);
  EXPECT_EQ(TULOBuildString("abc", 0), nullptr);  // the empty string
  test::OwnedString built(TULOBuildStringWithEncoding("K&Q", 3, kEncodingASCII));
  EXPECT_STREQ(StringGetCString(built.s), "K&Q");
  EXPECT_EQ(StringGetPString(built.s)[0], 3);
  TULOSetStringEncoding(built.s, kEncodingUTF8);
  EXPECT_EQ(TULOGetStringEncoding(built.s), kEncodingUTF8);
  TULOSetStringEncoding(nullptr, kEncodingUTF8);
  TULOStripAmpersands(&built.s);
  EXPECT_EQ(TextOf(built.s), "KQ");
  TULOstring none = nullptr;
  TULOStripAmpersands(&none);
  EXPECT_EQ(none, nullptr);
  TULOStripAmpersands(nullptr);
  test::OwnedString shared(PluginInterpretConstantValue(built.s));
  EXPECT_EQ(shared.s, built.s);
}

TEST(PluginServices, NilObjectsGiveNeutralAnswers) {
  TULOLockObject(nullptr);
  TULOUnlockObject(nullptr);
  EXPECT_EQ(PluginNewOfSameClass(nullptr), nullptr);
  EXPECT_EQ(TULOCountClassProperties(nullptr), 0);
  EXPECT_EQ(GetEventInstance(nullptr, nullptr), nullptr);
  EXPECT_EQ(pluginObjectType(nullptr), nullptr);
  EXPECT_EQ(PluginNewInstance(nullptr), nullptr);
  EXPECT_EQ(PluginNewInstance("NoSuchClassAnywhere"), nullptr);
  EXPECT_EQ(GetInterfaceRoutine(nullptr, "KqNoInterface", "Run"), nullptr);
}

// From a thread of a plug-in's own the accessors do nothing: no reference is
// taken or given up, and the answers are the neutral ones.
TEST(PluginServices, AccessorsDoNothingOnAPluginsOwnThread) {
  RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 1, 0);
  int getter = 0;
  c->properties.items[0] = {StringFromLiteral("Width"), {}, StringFromLiteral("i4"), 28, &getter, nullptr, {}};
  test::OwnedString text(TULOBuildString("kept", 4));
  const uint32_t references = text.s->count;
  testing::internal::CaptureStderr();
  std::thread([&] {
    EXPECT_EQ(TULOBuildString("abc", 3), nullptr);
    EXPECT_EQ(TULOLockString(text.s), nullptr);
    TULOUnlockString(text.s);
    EXPECT_EQ(TULOCountClassProperties(c), 0);
    void* gotGetter = nullptr;
    EXPECT_FALSE(TULOGetClassProperty(c, 0, &gotGetter, nullptr, nullptr, nullptr));
    EXPECT_EQ(gotGetter, nullptr);
    EXPECT_EQ(pluginObjectType("RecordSet"), nullptr);
  }).join();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(text.s->count, references);
  EXPECT_EQ(TULOCountClassProperties(c), 1);
}

TEST(PluginServices, EntrypointTablesOfSizesThatFit) {
  for (int32_t count : {0, -1, INT_MIN, 0x40000000, INT_MAX}) {
    EXPECT_EQ(RuntimeAllocatePluginEntrypointsTable(count), nullptr) << count;
  }
  void** table = RuntimeAllocatePluginEntrypointsTable(3);
  ASSERT_NE(table, nullptr);
  table[2] = table;  // all three words are there
  delete[] table;
}

TEST(PluginServices, SocketUsageMarksTheRunningPlugin) {
  PluginMarkSocketUsage();  // no plug-in: nothing
  test::CurrentPlugin plugin(7);
  EXPECT_EQ(plugin.plugin->usesSockets, 0);
  PluginMarkSocketUsage();
  EXPECT_EQ(plugin.plugin->usesSockets, 1);
}

TEST(PluginServices, ClassPropertiesByIndex) {
  RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 2, 0);
  int getter = 0;
  int setter = 0;
  c->properties.items[0] = {StringFromLiteral("Width"), {}, StringFromLiteral("i4"), 28, &getter, &setter, {}};
  c->properties.items[1] = {StringFromLiteral("Cells"), {}, StringFromLiteral("a2s"), 32, &getter, nullptr, {}};
  EXPECT_EQ(TULOCountClassProperties(c), 2);
  void* gotGetter = nullptr;
  void* gotSetter = nullptr;
  uint32_t parameter = 0;
  TULOstring declaration = nullptr;
  ASSERT_TRUE(TULOGetClassProperty(c, 0, &gotGetter, &gotSetter, &parameter, &declaration));
  EXPECT_EQ(gotGetter, &getter);
  EXPECT_EQ(gotSetter, &setter);
  EXPECT_EQ(parameter, 28u);
  EXPECT_EQ(TextOf(declaration), "Width As Int32");
  StringRelease(declaration);
  ASSERT_TRUE(TULOGetClassProperty(c, 1, &gotGetter, &gotSetter, &parameter, nullptr));
  EXPECT_EQ(gotSetter, nullptr);
  ASSERT_TRUE(TULOGetClassProperty(c, 1, nullptr, nullptr, nullptr, &declaration));
  EXPECT_EQ(TextOf(declaration), "Cells(,) As String");
  StringRelease(declaration);

  declaration = nullptr;
  gotGetter = nullptr;
  parameter = 99;
  EXPECT_FALSE(TULOGetClassProperty(c, 2, &gotGetter, &gotSetter, &parameter, &declaration));
  EXPECT_FALSE(TULOGetClassProperty(c, -1, &gotGetter, &gotSetter, &parameter, &declaration));
  EXPECT_FALSE(TULOGetClassProperty(nullptr, 0, &gotGetter, &gotSetter, &parameter, &declaration));
  EXPECT_EQ(gotGetter, nullptr);
  EXPECT_EQ(parameter, 99u);
  EXPECT_EQ(declaration, nullptr);
}

TEST(PluginServices, ClassesByNameAndOldName) {
  test::TestIntrinsicClass("RecordSet");
  RuntimeClass* recordSet = pluginObjectType("RecordSet");
  ASSERT_NE(recordSet, nullptr);
  EXPECT_EQ(pluginObjectType("recordset"), recordSet);
  EXPECT_EQ(pluginObjectType("DatabaseCursor"), recordSet);
  EXPECT_EQ(pluginObjectType("NoSuchClassAnywhere"), nullptr);
  RuntimeObjectHeader* instance = PluginNewInstance("recordSet");
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->classPtr, recordSet);
  RuntimeObjectHeader* another = PluginNewOfSameClass(instance);
  ASSERT_NE(another, nullptr);
  EXPECT_EQ(another->classPtr, recordSet);
  RuntimeUnlockObject(another);
  RuntimeUnlockObject(instance);
}

}  // namespace
}  // namespace kq
