/*
 * Runs the database methods against a recording engine whose entries the tests set or clear, to
 * see which path a method takes with and without them. The object is made from the address of the
 * fixture's record, and entries assigned later still take effect, so it reads the record at the
 * time of the call. Statements land in executed, while calls of entries land in the shared
 * FakeLog, which is cleared before the steps whose calls are compared. The closing tests depend on
 * the order in that log.
 */
#include "database/DatabaseClass.h"

#include <gtest/gtest.h>

#include "database/DatabaseCursor.h"
#include "database/DatabaseShutdownContext.h"
#include "database/FakeEngine.h"

namespace kq::test {
namespace {

int32_t EngineError(EngineHandle) { return 77; }
TULOstring EngineMessage(EngineHandle) { return MakeString("engine says no"); }
void EngineCommit(EngineHandle) { FakeLog().push_back("commit entry"); }

class DatabaseMethods : public testing::Test {
 protected:
  FakeDatabase executed;
  DatabaseEngineRecord engine = RecordingEngineRecord();
  // Declared last and so destroyed first: the object goes while the record and the handle it
  // points to still exist.
  Owned<DatabaseObject> database{TULOdbDatabaseFromDBDatabase(&executed, &engine)};
};

TEST_F(DatabaseMethods, TransactionsFallBackToStatements) {
  FakeLog().clear();
  databaseCommit(database.o);
  databaseRollback(database.o);
  // Once the entry is there, the third call uses it and sends no statement, so executed keeps just
  // the first "commit" and the "rollback".
  engine.commit = &EngineCommit;
  databaseCommit(database.o);
  EXPECT_EQ(executed.executed, (std::vector<std::string>{"commit", "rollback"}));
  EXPECT_EQ(FakeLog(), std::vector<std::string>{"commit entry"});
  // With neither a rollback entry nor a way to execute SQL, the rollback does nothing and the list
  // stays at two.
  engine.sqlExecute = nullptr;
  databaseRollback(database.o);
  EXPECT_EQ(executed.executed.size(), 2u);
}

TEST_F(DatabaseMethods, ErrorsComeFromTheRunTimeFirstThenTheEngine) {
  EXPECT_FALSE(databaseErrorGetter(database.o, 0));
  OwnedString none(databaseErrorStringGetter(database.o, 0));
  EXPECT_EQ(BytesOf(none.s), "");
  engine.errorCode = &EngineError;
  engine.errorMessage = &EngineMessage;
  EXPECT_TRUE(databaseErrorGetter(database.o, 0));
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 77);
  OwnedString message(databaseErrorStringGetter(database.o, 0));
  EXPECT_EQ(BytesOf(message.s), "engine says no");
  // An error stored in the object hides the engine's: 201 is reported although the engine entry
  // still answers 77.
  database.o->errorCode = 201;
  database.o->errorMessage = MakeString("Invalid column index");
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 201);
  OwnedString own(databaseErrorStringGetter(database.o, 0));
  EXPECT_EQ(BytesOf(own.s), "Invalid column index");
}

TEST_F(DatabaseMethods, DatabaseWithoutEngineTakesTheNeutralPaths) {
  Owned<DatabaseObject> bare(ObjectDefinitionNewInstance(DatabaseClassDefinition()));
  OwnedString sql(MakeString("select 1"));
  EXPECT_FALSE(databaseErrorGetter(bare.o, 0));
  EXPECT_EQ(databaseErrorCodeGetter(bare.o, 0), 0);
  EXPECT_EQ(databaseSQLSelect(bare.o, sql.s), nullptr);
  EXPECT_EQ(databaseTableSchema(bare.o), nullptr);
  EXPECT_EQ(databaseFieldSchema(bare.o, sql.s), nullptr);
  OwnedString property(getDatabaseProperty(bare.o, sql.s));
  EXPECT_EQ(BytesOf(property.s), "");
  EXPECT_FALSE(DatabaseConnect(bare.o));
  // Having an engine isn't enough to connect: the fixture's database gets false as well.
  EXPECT_FALSE(DatabaseConnect(database.o));
}

TEST_F(DatabaseMethods, ClosingTheDatabaseClosesItsCursorsFirst) {
  FakeCursor rows{{"a"}, {{{kDBText, "1"}}}, {""}};
  DatabaseCursorRecord record = FakeCursorRecord();
  Owned<DatabaseCursorObject> cursor(TULOdbCursorFromDBCursor(&rows, &record));
  OwnedString sql(MakeString("select a from t"));
  // The cursor was made from a bare handle and knows no database, so the link is set here; the
  // close must clear it again, or the cursor would keep pointing at a closed database.
  CursorSetOrigin(cursor.o, database.o, sql.s);
  FakeLog().clear();
  databaseClose(database.o);
  EXPECT_EQ(FakeLog(), (std::vector<std::string>{"close cursor", "close database"}));
  EXPECT_EQ(database.o->open, 0);
  EXPECT_EQ(cursor.o->database, nullptr);
}

TEST_F(DatabaseMethods, ShutdownClosesCursorsThenDatabases) {
  FakeCursor rows{{"a"}, {{{kDBText, "1"}}}, {""}};
  DatabaseCursorRecord record = FakeCursorRecord();
  Owned<DatabaseCursorObject> cursor(TULOdbCursorFromDBCursor(&rows, &record));
  FakeLog().clear();
  // Deleting the context is what performs the shutdown. This cursor was never given an origin, so
  // the context must reach it without going through a database.
  delete DatabaseShutdownContextGet();
  EXPECT_EQ(FakeLog(), (std::vector<std::string>{"close cursor", "close database"}));
  EXPECT_EQ(cursor.o->handle, nullptr);
  EXPECT_EQ(database.o->open, 0);
}

}  // namespace
}  // namespace kq::test
