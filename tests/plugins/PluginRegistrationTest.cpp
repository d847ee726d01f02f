// Registrations besides classes: modules, global methods, class extensions,
// data sources and the plug-in's own bookkeeping.
#include <gtest/gtest.h>

#include "kernel/objects/FieldAccessors.h"
#include "plugins/PluginClassExtensions.h"
#include "plugins/PluginDataSources.h"
#include "plugins/PluginGlobalMethods.h"
#include "plugins/PluginModules.h"
#include "plugins/PluginTestSupport.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::Code;
using test::CurrentPlugin;
using test::kDefault;

// Beep and Sum are not called; their addresses serve as recognisable function pointers.
void Beep() {}
void Sum() {}

std::string Text(TULOstring s) { return StringCStringConst(&s); }

// One record is registered twice: under version 3 it is ignored, under version 4 it becomes a
// module, found by name in any case.
TEST(PluginRegistration, ModulesNeedVersionFour) {
  static PluginMethodDefinition methods[] = {{Code(Beep), nullptr, "Sub Beep()", 0},
                                             {Code(Sum), nullptr, "Function Sum(a As Integer) As Integer", 0}};
  static PluginModuleDefinition record{7, "KqMath", reinterpret_cast<uint8_t*>(methods), 2, {0, 0}, nullptr, 0};
  test::OwnedString name(test::MakeString("kqmath"));
  {
    // The braces end this plug-in's time as the current one before the next is set up.
    CurrentPlugin plugin(3);
    PluginRegisterModule(&record);
  }
  EXPECT_EQ(PluginModuleLookup(name.s), nullptr);

  CurrentPlugin plugin(4);
  PluginRegisterModule(&record);
  ObjectDefinition* module = PluginModuleLookup(name.s);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(&PluginModuleListHead()->definition, module);
  EXPECT_EQ(PluginModuleListHead()->plugin, plugin.plugin);
  EXPECT_EQ(module->objectSize, 0u);
  EXPECT_EQ(module->super, nullptr);
  ASSERT_NE(module->methods, nullptr);
  // Sum comes first although Beep is declared first: methods are put at the head of the list,
  // which reverses the order of the record.
  EXPECT_EQ(Text(module->methods->name), "Sum");
  EXPECT_EQ(module->methods->entry.function.toc, Code(Sum));
  ASSERT_NE(module->methods->next, nullptr);
  EXPECT_EQ(Text(module->methods->next->name), "Beep");
}

// Version 1 records hold a number instead of a function, so they need an exports table; version 2
// does not take the current record, and version 3 does.
TEST(PluginRegistration, GlobalMethodsByApiVersion) {
  static PluginExportEntry exports[] = {{0, Code(Beep), 0}, {0, Code(Sum), 0}, {}};
  // The number 1 is an index counted from zero into the exports, which picks Sum and not Beep.
  static PluginLegacyMethodDefinition legacy{1, "Function Sum(a As Integer) As Integer"};
  // Static because the registry keeps this record's address, which must stay valid after the test
  // returns.
  static PluginMethodDefinition current{Code(Beep), kDefault, "Sub Beep()", 0};
  // Earlier tests in the same process may have registered methods, so the head is compared with
  // this one and not with null.
  PluginGlobalMethod* before = PluginGlobalMethodListHead();
  PluginRegisterMethod(&current);  // no plug-in
  {
    CurrentPlugin plugin(1);  // without an exports table nothing names the function
    PluginRegisterMethod(&legacy);
  }
  {
    CurrentPlugin plugin(2);
    PluginRegisterMethod(&current);
  }
  EXPECT_EQ(PluginGlobalMethodListHead(), before);

  {
    CurrentPlugin plugin(1);
    RegisterPluginExports(exports);
    PluginRegisterMethod(&legacy);
    const PluginGlobalMethod* method = PluginGlobalMethodListHead();
    ASSERT_NE(method, before);
    EXPECT_EQ(method->plugin, plugin.plugin);
    // The old record is turned into a definition of the current form: function from the exports,
    // no setter, same declaration.
    EXPECT_EQ(method->definition->function, Code(Sum));
    EXPECT_EQ(method->definition->setter, nullptr);
    EXPECT_STREQ(method->definition->declaration, legacy.declaration);
  }
  CurrentPlugin plugin(3);
  PluginRegisterMethod(&current);
  EXPECT_EQ(PluginGlobalMethodListHead()->definition, &current);
}

int32_t Volume(RuntimeObjectHeader*, uint32_t) { return 3; }

TEST(PluginRegistration, ExtensionsAddMembersToExistingClasses) {
  ObjectDefinition* systemClass = test::TestIntrinsicClass("_SystemClass");
  // The System object is a bare header: a default accessor's field at 4 would
  // lie past it, so only the property with the plug-in's own accessors stays.
  static PluginPropertyDefinition properties[] = {test::PropertyRecord("Volume", "Integer", Code(Volume), nullptr, 4),
                                                  test::PropertyRecord("Level", "Integer", kDefault, kDefault, 4)};
  static PluginMethodDefinition methods[] = {{Code(Beep), nullptr, "Sub Beep()", 0}};
  static PluginEventDefinition events[] = {{"Ping()", nullptr}};
  // The class is named without its underscore and in lower case. Registration writes the real
  // name, "_SystemClass", back into the record, so the record must be writable.
  static PluginClassExtensionDefinition record{7,      "systemclass", {}, properties, 2, reinterpret_cast<uint8_t*>(methods),
                                               1,      events,        1};
  static PluginClassExtensionDefinition elsewhere{7, "KqNoSuchClass", {}, nullptr, 0, nullptr, 0, nullptr, 0};
  {
    CurrentPlugin plugin(2);
    PluginRegisterClassExtension(&record);
  }
  // The version 2 attempt must have left the class untouched, otherwise the checks below would
  // count its members.
  EXPECT_EQ(systemClass->ivars, nullptr);

  CurrentPlugin plugin(3);
  PluginRegisterClassExtension(&record);
  EXPECT_STREQ(record.className, "_SystemClass");
  ASSERT_NE(systemClass->ivars, nullptr);
  EXPECT_EQ(Text(systemClass->ivars->name), "Volume");
  EXPECT_EQ(systemClass->ivars->getter, Code(Volume));
  EXPECT_EQ(systemClass->ivars->parameter, 4u);
  // Volume being the last entry shows that Level was dropped while the rest of the extension was
  // still added.
  EXPECT_EQ(systemClass->ivars->next, nullptr);
  ASSERT_NE(systemClass->methods, nullptr);
  EXPECT_EQ(Text(systemClass->methods->name), "Beep");
  ASSERT_NE(systemClass->hooks, nullptr);
  // Registration also writes into the plug-in's own event record: its hook now points at the one
  // added to the class.
  EXPECT_EQ(events[0].hook, systemClass->hooks);
  EXPECT_EQ(PluginClassExtensionListHead()->record, &record);

  // An extension whose class is not found is still put on the list, with its plug-in.
  PluginRegisterClassExtension(&elsewhere);
  EXPECT_EQ(PluginClassExtensionListHead()->record, &elsewhere);
  EXPECT_EQ(PluginClassExtensionListHead()->plugin, plugin.plugin);
}

const uint8_t* gOpenedWith = nullptr;
// An address that is compared and never read through. OpenSecond returns the one a header further
// on, which tells the two openers apart.
RuntimeObjectHeader* gOpenedDatabase = reinterpret_cast<RuntimeObjectHeader*>(0x1000);

RuntimeObjectHeader* OpenFirst(const void* data, uint32_t size) {
  // Keeping the end of the data checks both arguments with one comparison: bytes + 3 comes out
  // only if the pointer and the size arrived unchanged.
  gOpenedWith = static_cast<const uint8_t*>(data) + size;
  return gOpenedDatabase;
}

RuntimeObjectHeader* OpenSecond(const void*, uint32_t) { return gOpenedDatabase + 1; }

TEST(PluginRegistration, DataSourcesOpenByNameNewestFirst) {
  const uint8_t bytes[4] = {};
  RegisterDataSource("KqSource", OpenFirst);
  test::OwnedString name(test::MakeString("kqsource"));
  EXPECT_EQ(PluginDataSourceOpen(name.s, bytes, 3), gOpenedDatabase);
  EXPECT_EQ(gOpenedWith, bytes + 3);
  // The name differs only in case, so it competes with the first registration, and the newer
  // opener must answer.
  RegisterDataSource("KQSOURCE", OpenSecond);
  EXPECT_EQ(PluginDataSourceOpen(name.s, bytes, 3), gOpenedDatabase + 1);
  test::OwnedString other(test::MakeString("KqNoSource"));
  EXPECT_EQ(PluginDataSourceOpen(other.s, bytes, 3), nullptr);
}

TEST(PluginRegistration, VersionAndExportsGoToTheCurrentPlugin) {
  static PluginExportEntry exports[1] = {};
  RegisterPluginVersion(9);  // no plug-in: nothing happens
  RegisterPluginExports(exports);
  CurrentPlugin plugin(1);
  RegisterPluginVersion(9);
  RegisterPluginExports(exports);
  EXPECT_EQ(plugin.plugin->apiVersion, 9u);
  EXPECT_EQ(plugin.plugin->exports, exports);
  // A new record does not take over the 9 just set on the current plug-in.
  EXPECT_EQ(PluginRecordNew()->apiVersion, 1u);  // the next library starts again at 1
}

}  // namespace
}  // namespace kq
