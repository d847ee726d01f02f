/*
 * Registers class and interface records while a plug-in of a chosen version is current, then
 * checks the result through the alias look-up and the head of the list of loaded classes. A
 * CurrentPlugin object makes a plug-in current for its scope, so the inner blocks try a version
 * that is too old before a newer one follows. Registrations outlast a test, which is why the
 * records are static and the tests use names of their own.
 */
#include "plugins/PluginClassRegistry.h"

#include <gtest/gtest.h>

#include "plugins/PluginTestSupport.h"

namespace kq {
namespace {

using test::CurrentPlugin;

TEST(PluginClassRegistry, NeedsACurrentPluginAtVersionThree) {
  static PluginClassDefinition record = test::ClassRecord(3, "KqVersioned");
  // With no plug-in current the call must do nothing, and so must the one under version 2 below.
  // The same record is then still free to register under version 3.
  PluginRegisterClass(&record);
  {
    CurrentPlugin old(2);
    PluginRegisterClass(&record);
  }
  EXPECT_EQ(PluginClassAliasLookup("KqVersioned"), nullptr);

  CurrentPlugin plugin(3);
  PluginRegisterClass(&record);
  ObjectDefinition* definition = PluginClassAliasLookup("kqversioned");
  ASSERT_NE(definition, nullptr);
  LoadedClass* loaded = PluginClassListHead();
  // The definition lies inside the loaded class, so LoadedClassOf can go back from one to the
  // other without a search.
  EXPECT_EQ(&loaded->definition, definition);
  EXPECT_EQ(LoadedClassOf(definition), loaded);
  EXPECT_EQ(loaded->plugin, plugin.plugin);
  EXPECT_EQ(loaded->record, &record);
  EXPECT_EQ(StringCompareCString(&definition->className, "KqVersioned"), 0);
  EXPECT_EQ(StringEncoding(definition->className), kEncodingASCII);
  EXPECT_EQ(definition->objectSize, kObjectHeaderSize);
  EXPECT_EQ(record.dataOffset, 0u);  // members come when the class is built
}

TEST(PluginClassRegistry, NamesThatAClassHasAreRefused) {
  ObjectDefinition* recordSet = test::TestIntrinsicClass("RecordSet");
  CurrentPlugin plugin(3);
  // DatabaseCursor is refused as an alias of RecordSet, although no class is defined by that name
  // here. KqTaken registers, and KQTAKEN then fails because case is ignored.
  static PluginClassDefinition taken[] = {test::ClassRecord(3, "recordset"), test::ClassRecord(3, "DatabaseCursor"),
                                          test::ClassRecord(3, "KqTaken"), test::ClassRecord(3, "KQTAKEN")};
  for (PluginClassDefinition& record : taken) PluginRegisterClass(&record);
  EXPECT_EQ(PluginClassAliasLookup("DatabaseCursor"), recordSet);
  EXPECT_EQ(PluginClassAliasLookup("RECORDSET"), recordSet);
  EXPECT_EQ(LoadedClassOf(recordSet), nullptr);
  LoadedClass* loaded = LoadedClassOf(PluginClassAliasLookup("kqtaken"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->record, &taken[2]);
  // New classes go to the head of the list, so a head that is still taken[2] shows that taken[3]
  // added nothing.
  EXPECT_EQ(PluginClassListHead(), loaded);
}

TEST(PluginClassRegistry, InterfacesNeedVersionFourAndAreMarked) {
  static uint8_t methods[16];
  // The record says 7, yet registration turns on the plug-in's version: 3 is refused and 4 is
  // accepted.
  static PluginInterfaceDefinition record{7, "KqDrawable", methods, 1};
  {
    CurrentPlugin plugin(3);
    PluginRegisterInterface(&record);
  }
  EXPECT_EQ(PluginClassAliasLookup("KqDrawable"), nullptr);

  CurrentPlugin plugin(4);
  PluginRegisterInterface(&record);
  ObjectDefinition* definition = PluginClassAliasLookup("KqDrawable");
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->isInterface, 1);
  // An interface is kept as a class record filled from its fields. The methods array is shared by
  // address, so it has to outlive the registration.
  const PluginClassDefinition* copy = LoadedClassOf(definition)->record;
  EXPECT_EQ(copy->version, 7u);
  EXPECT_STREQ(copy->name, "KqDrawable");
  EXPECT_EQ(copy->methods, methods);
  EXPECT_EQ(copy->methodCount, 1u);
}

TEST(PluginClassRegistry, AliasesOfOlderClassLibraries) {
  ObjectDefinition* excel = test::TestIntrinsicClass("OldExcelApplication");
  ObjectDefinition* field = test::TestIntrinsicClass("DatabaseField");
  EXPECT_EQ(PluginClassAliasLookup("excelapplication"), excel);
  EXPECT_EQ(PluginClassAliasLookup("DatabaseCursorField"), field);
  EXPECT_EQ(PluginClassAliasLookup("KqNoSuchClass"), nullptr);
  EXPECT_EQ(PluginClassAliasLookup(nullptr), nullptr);
}

}  // namespace
}  // namespace kq
