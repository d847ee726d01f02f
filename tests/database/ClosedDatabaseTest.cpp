// A RecordSet or Database that the application closed: every method answers
// its neutral value and no engine entry is called after the close entry,
// as the engine has freed what the handle named.
#include <gtest/gtest.h>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/DatabaseRecord.h"
#include "database/DatabaseRuntimeError.h"
#include "database/FakeEngine.h"
#include "database/SQLChangeText.h"

namespace kq::test {
namespace {

// Entries that log their calls and take their handle for a FakeCursor or
// FakeDatabase; a call with a freed handle would read freed memory.
void Log(const char* what, EngineHandle handle) {
  // A call made with a cleared handle is logged with the suffix " (nil handle)", so a failed
  // comparison shows whether the entry was reached with nil or with the old handle.
  FakeLog().push_back(std::string(what) + (handle ? "" : " (nil handle)"));
}

// Serves as both bof and eof and answers 0, so a TRUE from EOF or BOF after the close cannot have
// come from the engine.
uint8_t LoggedFlag(EngineHandle h) {
  Log("flag", h);
  return 0;
}
void LoggedVoid(EngineHandle h) { Log("entry", h); }
void LoggedUpdate(EngineHandle h, DatabaseChangeNode*) { Log("update", h); }
int32_t LoggedColumnType(EngineHandle h, int32_t) {
  Log("column type", h);
  return 5;
}
// Logs and then passes the call on to the fake, as the two count entries below do, so a cursor
// built on them still walks and counts its real rows.
uint8_t LoggedMoveNext(EngineHandle h) {
  Log("move next", h);
  return fake::MoveNext(h);
}
int32_t LoggedColumnCount(EngineHandle h) {
  Log("column count", h);
  return fake::ColumnCount(h);
}
int32_t LoggedRowCount(EngineHandle h) {
  Log("row count", h);
  return fake::RowCount(h);
}

// Starts from the fake's record and replaces the entries listed here. The close entry keeps the
// fake's version, which is where the "close cursor" line in the log comes from.
DatabaseCursorRecord EveryEntryRecord() {
  DatabaseCursorRecord record = FakeCursorRecord();
  record.columnCount = &LoggedColumnCount;
  record.rowCount = &LoggedRowCount;
  record.moveNext = &LoggedMoveNext;
  record.deleteRecord = &LoggedVoid;
  record.update = &LoggedUpdate;
  record.edit = &LoggedVoid;
  record.movePrevious = &LoggedVoid;
  record.moveFirst = &LoggedVoid;
  record.moveLast = &LoggedVoid;
  record.columnType = &LoggedColumnType;
  record.bof = &LoggedFlag;
  record.eof = &LoggedFlag;
  return record;
}

// Answers 0, the same as the neutral value of a closed database, so the returned code alone proves
// nothing there. The empty log is what shows that the entry was not called.
int32_t LoggedErrorCode(EngineHandle h) {
  Log("error code", h);
  return 0;
}
TULOstring LoggedErrorMessage(EngineHandle h) {
  Log("error message", h);
  return MakeString("");
}

class ClosedRecordSet : public testing::Test {
 protected:
  // The cursor is built with the addresses of rows and record. Members are destroyed in reverse
  // order, so both must stay declared before the cursor for it to go first.
  FakeCursor rows{{"id", "name"}, {{{kDBText, "1"}, {kDBText, "ann"}}, {{kDBText, "2"}, {kDBText, "bob"}}}, {"t!id", "t!name"}};
  DatabaseCursorRecord record = EveryEntryRecord();
  Owned<DatabaseCursorObject> cursor{TULOdbCursorFromDBCursor(&rows, &record)};
};

TEST_F(ClosedRecordSet, AnswersNeutrallyAndCallsNoEntryAfterItsClose) {
  // Index 2 is the column "name", as cursor fields count from one. The field object is taken
  // before the close so that its getters and setter can be tried on a record set that has closed
  // under it.
  Owned<DatabaseCursorFieldObject> kept(cursorGetFieldByIndex(cursor.o, 2));
  // The record set is closed with an edit under way. The exact log after the close shows that this
  // sends no update to the engine.
  cursorEdit(cursor.o);
  FakeLog().clear();
  cursorClose(cursor.o);
  ASSERT_EQ(FakeLog(), std::vector<std::string>{"close cursor"});
  FakeLog().clear();

  EXPECT_TRUE(cursorEOFGetter(cursor.o, 0)) << "While Not rs.EOF ends";
  EXPECT_TRUE(cursorBOFGetter(cursor.o, 0));
  EXPECT_EQ(cursorFieldCount(cursor.o, 0), 0);
  EXPECT_EQ(cursorGetFieldByIndex(cursor.o, 1), nullptr);
  OwnedString name(MakeString("name"));
  EXPECT_EQ(cursorGetFieldByName(cursor.o, name.s), nullptr);
  // The fake holds two rows and its column type entry answers 5, so -1 in both places is the
  // answer of the closed record set.
  EXPECT_EQ(RecordSetRecordCount(cursor.o), -1);
  EXPECT_EQ(RecordSetColumnType(cursor.o, 0), -1);
  EXPECT_EQ(cursorFieldStringValueGetter(kept.o, 0), nullptr);
  EXPECT_EQ(cursorFieldNameGetter(kept.o, 0), nullptr);
  EXPECT_EQ(cursorFieldNativeValueGetter(kept.o, 0), nullptr);
  EXPECT_EQ(cursorFieldIntegerValueGetter(kept.o, 0), 0);
  EXPECT_EQ(CursorFieldValueGetter(kept.o, 0), nullptr);
  cursorMoveNext(cursor.o);
  CursorMovePrev(cursor.o);
  CursorMoveFirst(cursor.o);
  CursorMoveLast(cursor.o);
  EXPECT_TRUE(cursorEOFGetter(cursor.o, 0)) << "moves do nothing";
  cursorEdit(cursor.o);
  OwnedString value(MakeString("carl"));
  cursorFieldStringValueSetter(kept.o, 0, value.s);
  cursorUpdate(cursor.o);
  cursorDeleteRecord(cursor.o);
  // On an open record set the value set between Edit and Update would be queued here. Null means
  // that nothing was collected for a later write.
  EXPECT_EQ(cursor.o->changes, nullptr);
  // A second close must not reach the close entry again. The log compared next covers each call
  // since it was last cleared.
  cursorClose(cursor.o);
  EXPECT_EQ(FakeLog(), std::vector<std::string>{});
}

// Commit and ErrorCode reached the engine with the handle its close freed.
TEST(ClosedDatabase, CallsNoEntryAfterItsClose) {
  FakeDatabase executed;
  DatabaseEngineRecord engine = RecordingEngineRecord();
  engine.commit = &LoggedVoid;
  engine.rollback = &LoggedVoid;
  engine.errorCode = &LoggedErrorCode;
  engine.errorMessage = &LoggedErrorMessage;
  Owned<DatabaseObject> database(TULOdbDatabaseFromDBDatabase(&executed, &engine));
  FakeLog().clear();
  databaseClose(database.o);
  ASSERT_EQ(FakeLog(), std::vector<std::string>{"close database"});
  FakeLog().clear();

  databaseCommit(database.o);
  databaseRollback(database.o);
  // The error getters are read before the statements below: a statement on a closed database sets
  // an error of its own, as the next test shows, and these neutral answers would then be gone.
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
  EXPECT_FALSE(databaseErrorGetter(database.o, 0));
  OwnedString message(databaseErrorStringGetter(database.o, 0));
  EXPECT_EQ(BytesOf(message.s), "");
  OwnedString sql(MakeString("update t set a = 1"));
  databaseSQLExecute(database.o, sql.s);
  EXPECT_EQ(databaseSQLSelect(database.o, sql.s), nullptr);
  databaseClose(database.o);
  EXPECT_EQ(FakeLog(), std::vector<std::string>{});
  // Entries show up in the log, but SQL text that reaches the engine shows up in executed, so both
  // have to be empty.
  EXPECT_TRUE(executed.executed.empty()) << "no commit text either";

  // A plug-in marking the closed database connected again does not revive the handle.
  database.o->open = 1;
  databaseSQLExecute(database.o, sql.s);
  databaseCommit(database.o);
  EXPECT_TRUE(executed.executed.empty());
}

// Both were silently dropped, and ErrorCode told the application all was well.
TEST(ClosedDatabase, StatementsAndRecordsThatReachNoEngineSetAnError) {
  FakeDatabase executed;
  DatabaseEngineRecord engine = RecordingEngineRecord();
  Owned<DatabaseObject> database(TULOdbDatabaseFromDBDatabase(&executed, &engine));
  Owned<DatabaseRecordObject> record(ObjectDefinitionNewInstance(DatabaseRecordClassDefinition()));
  OwnedString table(MakeString("t")), value(MakeString("1")), sql(MakeString("delete from t"));
  setDatabaseRecordColumn(record.o, table.s, value.s);
  databaseInsertRecord(database.o, table.s, record.o);
  // The first record reaches the engine and leaves code 0, so the codes checked further down come
  // from the failures that follow.
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
  // The entry is taken away after the database was built, which relies on the database reading the
  // engine record through the address it was given.
  engine.sqlExecute = nullptr;
  databaseSQLExecute(database.o, sql.s);
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), kDatabaseErrorNotSent);
  // The entry is back before the close, so the errors that follow are due to the closed database
  // and not to a missing entry.
  engine.sqlExecute = &fake::Execute;
  databaseClose(database.o);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt == 0) databaseSQLExecute(database.o, sql.s);
    else databaseInsertRecord(database.o, table.s, record.o);
    EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), kDatabaseErrorNotSent) << attempt;
    OwnedString message(databaseErrorStringGetter(database.o, 0));
    EXPECT_NE(BytesOf(message.s), "");
  }
  // Just the insert made while the database was open arrived. The string "t" served as table and
  // as column name, which gives t(t).
  EXPECT_EQ(executed.executed, std::vector<std::string>{"insert into t(t) values ('1')"});
}

RuntimeObjectHeader* SchemaOfRows(EngineHandle, TULOstring) {
  // Cursor and record are static because the returned object is built with their addresses and
  // outlives this call. The row is set back since a static cursor would keep its position from an
  // earlier call.
  static FakeCursor schema{{"name"}, {{{kDBText, "id"}}}, {""}};
  static DatabaseCursorRecord record = EveryEntryRecord();
  schema.row = -1;
  return TULOdbCursorFromDBCursor(&schema, &record);
}

// A schema belongs to its database: it closes before the engine does.
TEST(ClosedDatabase, ClosesTheSchemasItGaveOutFirst) {
  FakeDatabase executed;
  DatabaseEngineRecord engine = RecordingEngineRecord();
  engine.fieldSchema = &SchemaOfRows;
  Owned<DatabaseObject> database(TULOdbDatabaseFromDBDatabase(&executed, &engine));
  OwnedString table(MakeString("t"));
  Owned<DatabaseCursorObject> schema(databaseFieldSchema(database.o, table.s));
  ASSERT_NE(schema.o, nullptr);
  FakeLog().clear();
  databaseClose(database.o);
  // The order matters: once the database is closed, the engine may have freed the cursor that the
  // schema names.
  EXPECT_EQ(FakeLog(), (std::vector<std::string>{"close cursor", "close database"}));
  FakeLog().clear();
  // The test still holds the schema object, whose engine cursor is gone. A call that got through
  // would log "move next" or "column count".
  cursorMoveNext(schema.o);
  EXPECT_EQ(cursorFieldCount(schema.o, 0), 0);
  EXPECT_EQ(FakeLog(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kq::test
