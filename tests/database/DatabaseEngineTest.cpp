/*
 * Opens databases through a registered data source, by name, from a resource or from what a closed
 * database object stores, and checks what the run-time leaves in the object. OpenFake is
 * registered once for the suite; each open wraps the one shared gOpened with gEngine and appends
 * its data to gOpenedWith, which tells the tests which opens took place. These globals outlive a
 * test, so SetUp empties that list and the executed statements. The last tests go around the data
 * sources and hand cursor and engine records straight to the run-time.
 */
#include "database/DatabaseEngine.h"

#include <gtest/gtest.h>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/FakeEngine.h"
#include "database/PluginDatabaseAccessors.h"
#include "kernel/resources/ResourceManager.h"
#include "plugins/PluginDataSources.h"

namespace kq::test {
namespace {

FakeDatabase gOpened;
DatabaseEngineRecord gEngine = RecordingEngineRecord();
std::vector<std::string> gOpenedWith;

// Opens a database of the fake engine, as a plug-in's open function would,
// leaving it marked closed for the run-time to mark open.
RuntimeObjectHeader* OpenFake(const void* data, uint32_t size) {
  // Size bounds the copy, not a NUL, so the tests compare exactly the bytes that were handed over.
  gOpenedWith.emplace_back(static_cast<const char*>(data), size);
  RuntimeObjectHeader* database = TULOdbDatabaseFromDBDatabase(&gOpened, &gEngine);
  TULOSetDBIsConnected(reinterpret_cast<DatabaseObject*>(database), false);
  return database;
}

class DatabaseEngine : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDataSource("FakeSource", &OpenFake); }
  void SetUp() override {
    gOpenedWith.clear();
    gOpened.executed.clear();
  }
};

TEST_F(DatabaseEngine, OpensThroughTheRegisteredDataSourceAndMarksTheDatabaseOpen) {
  // The source was registered as "FakeSource"; finding it under this spelling shows that the
  // lookup ignores case.
  OwnedString name(MakeString("fakesource"));
  Owned<DatabaseObject> database(DatabaseEngineOpen(name.s, "file.db", 7));
  ASSERT_NE(database.o, nullptr);
  EXPECT_EQ(database.o->open, 1);
  EXPECT_EQ(database.o->handle, &gOpened);
  EXPECT_EQ(gOpenedWith, std::vector<std::string>{"file.db"});
}

TEST_F(DatabaseEngine, UnknownDataSourceGivesNil) {
  OwnedString name(MakeString("NoSuchSource"));
  EXPECT_EQ(DatabaseEngineOpen(name.s, "x", 1), nullptr);
}

// A 32-bit length, the source's name, a 32-bit size and the data.
std::string DatabaseResource(const std::string& source, const std::string& data) {
  // Lowest byte first: the 10 letters of "FakeSource" give 0A 00 00 00. Each cast to char keeps
  // the low eight bits.
  auto length = [](size_t n) { return std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)}; };
  return length(source.size()) + source + length(data.size()) + data;
}

TEST_F(DatabaseEngine, ResourcesOpenThroughTheirDataSourceOrGiveNil) {
  // Static, because the entries are added by pointer and not removed here, so the bytes must stay
  // in place after the test returns.
  static const std::string known = DatabaseResource("FakeSource", "/tmp/a.db");
  static const std::string unknown = DatabaseResource("Elsewhere", "/tmp/b.db");
  ResourceManagerAddTypedEntry(kResourceTypeDatabase, 901, known.data(), uint32_t(known.size()), 0);
  ResourceManagerAddTypedEntry(kResourceTypeDatabase, 902, unknown.data(), uint32_t(unknown.size()), 0);
  Owned<DatabaseObject> database(RuntimeGetDatabaseFromResource(901));
  ASSERT_NE(database.o, nullptr);
  EXPECT_EQ(database.o->open, 1);
  EXPECT_EQ(gOpenedWith, std::vector<std::string>{"/tmp/a.db"});
  EXPECT_EQ(RuntimeGetDatabaseFromResource(902), nullptr);
  // Resource 902 exists but names a source nobody registered, while 903 was never added; both
  // failures look the same to the caller.
  EXPECT_EQ(RuntimeGetDatabaseFromResource(903), nullptr);
}

TEST_F(DatabaseEngine, ClosedDatabaseReopensFromItsStoredDataSource) {
  Owned<DatabaseObject> database(ObjectDefinitionNewInstance(DatabaseClassDefinition()));
  static const char kData[] = "reopen.db";
  database.o->dataSourceName = MakeString("FAKESOURCE");
  // The address is kept in a 32-bit field, so this cast compiles only where pointers are no wider
  // than that.
  database.o->dataSourceFirst = reinterpret_cast<uint32_t>(kData);
  database.o->dataSourceSecond = 9;
  OwnedString sql(MakeString("select 1"));
  // Executing on an object without a handle first opens it from the three stored fields, then
  // sends the statement. The object takes over handle and engine record from the database OpenFake
  // made.
  databaseSQLExecute(database.o, sql.s);
  EXPECT_EQ(database.o->handle, &gOpened);
  EXPECT_EQ(database.o->engine, &gEngine);
  EXPECT_EQ(database.o->open, 1);
  EXPECT_EQ(gOpened.executed, std::vector<std::string>{"select 1"});
  EXPECT_EQ(gOpenedWith, std::vector<std::string>{"reopen.db"});
}

TEST_F(DatabaseEngine, DatabaseWithoutDataSourceStaysClosed) {
  Owned<DatabaseObject> database(ObjectDefinitionNewInstance(DatabaseClassDefinition()));
  // Neither an object that names no source nor a nil object reaches an open function, which the
  // empty list confirms.
  EXPECT_FALSE(DatabaseEnsureOpen(database.o));
  EXPECT_FALSE(DatabaseEnsureOpen(nullptr));
  EXPECT_TRUE(gOpenedWith.empty());
}

TEST_F(DatabaseEngine, CursorWithoutRowsIsAtEndAndStartAtOnce) {
  FakeCursor empty{{"a"}, {}, {""}};
  DatabaseCursorRecord record = FakeCursorRecord();
  Owned<DatabaseCursorObject> cursor(TULOdbCursorFromDBCursor(&empty, &record));
  ASSERT_NE(cursor.o, nullptr);
  EXPECT_TRUE(cursorEOFGetter(cursor.o, 0));
  EXPECT_TRUE(cursorBOFGetter(cursor.o, 0));
  // The position starts at 1 even though there is no first row, so it can't serve to tell whether
  // a row exists.
  EXPECT_EQ(cursor.o->position, 1);
  EXPECT_EQ(TULOdbCursorFromDBCursor(nullptr, &record), nullptr);
  EXPECT_EQ(TULOdbDatabaseFromDBDatabase(nullptr, &gEngine), nullptr);
}

TEST_F(DatabaseEngine, RegisteringRecordsOnlyClearsTheirStamps) {
  DatabaseEngineRecord engine = RecordingEngineRecord();
  // Both stamps start non-zero so that the clearing shows. Registering twice proves that a repeat
  // changes nothing more, and the entries compared below must come through untouched.
  engine.registrationStamp = 0x5A;
  DatabaseCursorRecord cursor = FakeCursorRecord();
  cursor.registrationStamp = 0xFFFFFFFF;
  for (int time = 0; time < 2; ++time) {
    PluginRegisterDBEngine(&engine);
    PluginRegisterDBCursor(&cursor);
  }
  EXPECT_EQ(engine.registrationStamp, 0);
  EXPECT_EQ(engine.sqlExecute, &fake::Execute);
  EXPECT_EQ(cursor.registrationStamp, 0u);
  EXPECT_EQ(cursor.moveNext, &fake::MoveNext);
}

}  // namespace
}  // namespace kq::test
