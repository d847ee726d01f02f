// An engine, a Thread or a handler that closes or runs again what the
// run-time is still using: the run-time holds what a call needs, checks
// after every call out, and never reaches a closed engine again.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/DatabaseQuery.h"
#include "database/DatabaseRecord.h"
#include "database/DatabaseRuntimeError.h"
#include "database/FakeTables.h"
#include "database/SQLChangeText.h"
#include "database/SQLGroupedCursor.h"
#include "kernel/application/BackgroundTask.h"

namespace kq::test {
namespace {

// A plug-in engine of the tests' own, without a SQL-select entry so that the
// run-time's own SELECT answers: tables in memory whose entries note every
// call that comes after the engine's close or with a nil handle, and run a
// hook once, on the given call of one entry.
struct HookedEngine {
  FakeTablesDatabase tables;
  DatabaseEngineRecord record = FakeTablesRecord();
  bool closed = false;
  std::vector<std::string> faults;
  std::string hookEntry;
  int32_t hookCall = 0;
  int32_t calls = 0;
  std::function<void()> hook;
  int32_t updatesWritten = 0;
};

HookedEngine* gEngine = nullptr;

void Called(const std::string& entry, EngineHandle handle) {
  if (gEngine->closed) gEngine->faults.push_back(entry + " after the close");
  if (!handle) gEngine->faults.push_back(entry + " with a nil handle");
  if (entry != gEngine->hookEntry || !gEngine->hook || ++gEngine->calls != gEngine->hookCall) return;
  std::function<void()> hook = std::move(gEngine->hook);
  gEngine->hook = nullptr;
  hook();
}

void CloseCursor(EngineHandle h) { Called("close cursor", h); }
void ColumnValue(EngineHandle h, int32_t column, const void** bytes, uint8_t* type, uint32_t* length) {
  Called("column value", h);
  if (h) fake::ColumnValue(h, column, bytes, type, length);
}
void ReleaseValue(EngineHandle h) { Called("release value", h); }
uint8_t MoveNext(EngineHandle h) {
  Called("move next", h);
  return h ? fake::MoveNext(h) : 0;
}
uint8_t ColumnOrigin(EngineHandle h, int32_t column, const char** name, uint32_t* nameLength, const char** condition,
                     uint32_t* conditionLength) {
  Called("column origin", h);
  return h ? fake::ColumnOrigin(h, column, name, nameLength, condition, conditionLength) : 0;
}
void CloseDatabase(EngineHandle h) {
  Called("close database", h);
  gEngine->closed = true;
}

DatabaseCursorRecord HookedCursorRecord() {
  DatabaseCursorRecord record = FakeCursorRecord();
  record.close = &CloseCursor;
  record.columnValue = &ColumnValue;
  record.releaseValue = &ReleaseValue;
  record.moveNext = &MoveNext;
  record.columnOrigin = &ColumnOrigin;
  return record;
}

DatabaseCursorRecord gHookedCursor = HookedCursorRecord();

// The tables' cursor, whose entries from its first row on are the hooked ones.
RuntimeObjectHeader* OpenTable(EngineHandle h, TULOstring name, void* statement, void* tree) {
  Called("open table", h);
  RuntimeObjectHeader* opened = fake_tables::OpenTable(h, name, statement, tree);
  if (opened) reinterpret_cast<DatabaseCursorObject*>(opened)->cursor = &gHookedCursor;
  return opened;
}

// A select entry of the engine's own, which takes the text for the name of
// a table: its rows, the hook run once they are made and before they are
// handed back.
RuntimeObjectHeader* SelectTable(EngineHandle h, TULOstring table) {
  RuntimeObjectHeader* rows = OpenTable(h, table, nullptr, nullptr);
  Called("sql select", h);
  return rows;
}

void UpdateRows(EngineHandle h, DatabaseUpdateNode*) {
  Called("update rows", h);
  ++gEngine->updatesWritten;
}

FakeCursor NumberedTable(int32_t count) {
  std::vector<std::vector<std::string>> rows;
  for (int32_t i = 0; i < count; ++i) rows.push_back({std::to_string(100000 + i)});
  return Table({"n"}, rows);
}

class EngineLifetime : public testing::Test {
 protected:
  HookedEngine engine;
  Owned<DatabaseObject> database{nullptr};

  void SetUp() override { Reset(); }
  void TearDown() override {
    Drop();
    gEngine = nullptr;
  }

  // A fresh engine and database.
  void Reset() {
    Drop();
    engine = HookedEngine{};
    gEngine = &engine;
    engine.tables.tables["t"] = NumberedTable(kRows);
    engine.record.openTable = &OpenTable;
    engine.record.close = &CloseDatabase;
    database.o = reinterpret_cast<DatabaseObject*>(TULOdbDatabaseFromDBDatabase(&engine.tables, &engine.record));
  }
  void Drop() {
    if (database.o) RuntimeUnlockObject(&database.o->header);
    database.o = nullptr;
  }

  void HookOn(const std::string& entry, int32_t call, std::function<void()> hook) {
    engine.hookEntry = entry;
    engine.hookCall = call;
    engine.calls = 0;
    engine.hook = std::move(hook);
  }
  void CloseOn(const std::string& entry, int32_t call) {
    HookOn(entry, call, [this] { databaseClose(database.o); });
  }
  RuntimeObjectHeader* Select(const char* sql) {
    OwnedString text(MakeString(sql));
    return databaseSQLSelect(database.o, text.s);
  }

  static constexpr int32_t kRows = 400;
};

// The join's state was freed under its column-value entry, which then wrote
// into it, and the release went to a nil handle: SIGSEGV.
TEST_F(EngineLifetime, AColumnValueEntryThatClosesItsDatabaseEndsTheResultQuietly) {
  Owned<DatabaseCursorObject> rows(Select("select n from t"));
  ASSERT_NE(rows.o, nullptr);
  Owned<DatabaseCursorFieldObject> field(cursorGetFieldByIndex(rows.o, 1));
  CloseOn("column value", 1);
  EXPECT_EQ(cursorFieldStringValueGetter(field.o, 0), nullptr);
  EXPECT_TRUE(engine.closed);
  EXPECT_TRUE(cursorEOFGetter(rows.o, 0));
  cursorMoveNext(rows.o);
  EXPECT_EQ(cursorFieldStringValueGetter(field.o, 0), nullptr);
  EXPECT_EQ(engine.faults, std::vector<std::string>{});
}

// The sort read on to the end of the closed engine's rows and returned them
// as a success.
TEST_F(EngineLifetime, AnEntryThatClosesTheDatabaseDuringASelectEndsItWithAnError) {
  const struct {
    const char* entry;
    const char* sql;
  } cases[] = {
      {"column value", "select n from t order by n desc"},
      {"move next", "select n from t order by n desc"},
      {"column value", "select n, count(*) from t group by n"},
      {"move next", "select count(*) from t"},
      {"open table", "select n from t"},
      {"open table", "select n from t order by n desc"},
      {"open table", "select count(*) from t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + ": " + c.sql);
    Reset();
    CloseOn(c.entry, std::string(c.entry) == "open table" ? 1 : 50);
    Owned<DatabaseCursorObject> rows(Select(c.sql));
    EXPECT_TRUE(engine.closed);
    EXPECT_EQ(rows.o, nullptr);
    EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), kDatabaseErrorNotSent);
    EXPECT_EQ(engine.faults, std::vector<std::string>{});
  }
}

// A task of the scheduler that closes the database once, as a Thread does
// between the rows that ordering and copying read.
// With a flag, it waits for the flag, lets one run of its own pass (waiting
// for the tick to move), and closes at the next.
class ClosingTask : public BackgroundTask {
 public:
  explicit ClosingTask(DatabaseObject* database, const bool* armed = nullptr)
      : BackgroundTask(0), mDatabase(database), mArmed(armed) {
    Stop();
  }
  void Run() override {
    if (!mDatabase || (mArmed && !*mArmed)) return;
    if (mArmed && !mPassed) {
      mPassed = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return;
    }
    databaseClose(mDatabase);
    mDatabase = nullptr;
  }

 private:
  DatabaseObject* mDatabase;
  const bool* mArmed;
  bool mPassed = false;
};

// The sort's own join and table cursors did not close with the database: the
// engine's entries ran after its close and the SELECT gave all its rows.
TEST_F(EngineLifetime, AThreadThatClosesTheDatabaseDuringAnOrderingEndsItWithAnError) {
  for (const char* sql : {"select n from t order by n desc", "select n, count(*) from t group by n", "query"}) {
    SCOPED_TRACE(sql);
    Reset();
    // The scheduler runs its tasks once the tick has moved.
    HookOn("move next", 100, [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    ClosingTask thread(database.o);
    if (std::string(sql) == "query") {
      Owned<DatabaseQueryObject> query(ObjectDefinitionNewInstance(DatabaseQueryClassDefinition()));
      RuntimeLockObject(&database.o->header);
      query.o->database = database.o;
      query.o->sqlQuery = MakeString("select n from t");
      databaseQueryRunQuery(query.o);
      EXPECT_EQ(query.o->result, nullptr);
      EXPECT_EQ(databaseQueryGetCount(query.o), 0);
    } else {
      Owned<DatabaseCursorObject> rows(Select(sql));
      EXPECT_EQ(rows.o, nullptr);
    }
    ASSERT_TRUE(engine.closed);
    EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), kDatabaseErrorNotSent);
    OwnedString message(databaseErrorStringGetter(database.o, 0));
    EXPECT_EQ(BytesOf(message.s), kDatabaseClosedWhileRunning);
    EXPECT_EQ(engine.faults, std::vector<std::string>{});
  }
}

// A second run during the copy freed the cursor being built: the count said
// 37,550-39,250 for 20,000 rows.
TEST_F(EngineLifetime, AQueryRunAgainWhileItCopiesGivesEachRunWhole) {
  Owned<DatabaseQueryObject> query(ObjectDefinitionNewInstance(DatabaseQueryClassDefinition()));
  RuntimeLockObject(&database.o->header);
  query.o->database = database.o;
  query.o->sqlQuery = MakeString("select n from t");
  int32_t innerCount = -1;
  HookOn("move next", 150, [&] {
    databaseQueryRunQuery(query.o);
    innerCount = databaseQueryGetCount(query.o);
  });
  databaseQueryRunQuery(query.o);
  EXPECT_EQ(innerCount, kRows);
  ASSERT_EQ(databaseQueryGetCount(query.o), kRows);
  for (int32_t v : {1, kRows / 2, kRows}) {
    Owned<DatabaseRecordObject> row(databaseQueryGetRow(query.o, v));
    ASSERT_NE(row.o, nullptr);
    OwnedString text(getDatabaseRecordIndString(row.o, 1));
    EXPECT_EQ(BytesOf(text.s), std::to_string(100000 + v - 1));
  }
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
  EXPECT_EQ(engine.faults, std::vector<std::string>{});
}

// The engine's rows were given out although it had closed its database in
// its own select entry; their close then reached the closed engine.
TEST_F(EngineLifetime, ASelectEntryThatClosesItsDatabaseGivesNoRowsAndAnError) {
  for (const bool closes : {false, true}) {
    SCOPED_TRACE(closes ? "closes" : "stays open");
    Reset();
    engine.record.sqlSelect = &SelectTable;
    if (closes) CloseOn("sql select", 1);
    {
      Owned<DatabaseCursorObject> rows(Select("t"));
      EXPECT_EQ(engine.closed, closes);
      EXPECT_EQ(rows.o == nullptr, closes);
      EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), closes ? kDatabaseErrorNotSent : 0);
      if (closes) {
        OwnedString message(databaseErrorStringGetter(database.o, 0));
        EXPECT_EQ(BytesOf(message.s), kDatabaseClosedWhileRunning);
      }
    }
    EXPECT_EQ(engine.faults, std::vector<std::string>{});
  }
}

// The close freed the pending changes that the update still read, and the
// engine's own result asked the closed engine where the next column came from.
TEST_F(EngineLifetime, AColumnOriginEntryThatClosesTheDatabaseFailsTheUpdate) {
  const struct {
    const char* how;
    bool engineSelects;
    bool closes;
  } cases[] = {{"own select", false, false}, {"own select", false, true}, {"engine's select", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.closes ? ", closes" : ", stays open"));
    Reset();
    FakeCursor table = Table({"n", "m"}, {{"1", "2"}, {"3", "4"}});
    table.origins = {"u!n", "u!m"};
    engine.tables.tables["u"] = table;
    engine.record.updateRows = &UpdateRows;
    if (c.engineSelects) engine.record.sqlSelect = &SelectTable;
    Owned<DatabaseCursorObject> rows(Select(c.engineSelects ? "u" : "select n, m from u"));
    ASSERT_NE(rows.o, nullptr);
    cursorEdit(rows.o);
    for (int32_t column : {1, 2}) {
      Owned<DatabaseCursorFieldObject> field(cursorGetFieldByIndex(rows.o, column));
      OwnedString value(MakeString("changed"));
      cursorFieldStringValueSetter(field.o, 0, value.s);
    }
    if (c.closes) CloseOn("column origin", 1);
    cursorUpdate(rows.o);
    EXPECT_EQ(engine.closed, c.closes);
    EXPECT_EQ(engine.updatesWritten, c.closes ? 0 : 1);
    EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), c.closes ? kDatabaseErrorUnwritable : 0);
    EXPECT_EQ(engine.faults, std::vector<std::string>{});
  }
}

// A source closed with its database while a later group was read ended the
// groups with that part of a group, and no error told of it.
TEST_F(EngineLifetime, ADatabaseClosedWhileALaterGroupIsReadSetsTheError) {
  engine.tables.tables["g"] = Table({"k"}, {{"1"}, {"1"}, {"2"}, {"2"}, {"2"}, {"3"}});
  engine.record.sqlSelect = &SelectTable;
  auto* source = reinterpret_cast<DatabaseCursorObject*>(Select("g"));
  ASSERT_NE(source, nullptr);
  std::vector<SQLItem> items(2);
  items[1].aggregate = kSQLCount;
  Owned<DatabaseCursorObject> groups(SQLNewGroupedCursor(source, items, 0));
  ASSERT_NE(groups.o, nullptr);
  Owned<DatabaseCursorFieldObject> count(cursorGetFieldByIndex(groups.o, 2));
  EXPECT_EQ(cursorFieldIntegerValueGetter(count.o, 0), 2);
  // The first group read up to the first row of the second; the close comes
  // with the move to the second row of the second.
  CloseOn("move next", 1);
  cursorMoveNext(groups.o);
  EXPECT_TRUE(engine.closed);
  EXPECT_TRUE(cursorEOFGetter(groups.o, 0));
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), kDatabaseErrorNotSent);
  OwnedString message(databaseErrorStringGetter(database.o, 0));
  EXPECT_EQ(BytesOf(message.s), kDatabaseClosedWhileRunning);
  EXPECT_EQ(engine.faults, std::vector<std::string>{});
}

// The groups under an ordering of their own were not the database's: a
// Thread that closed it while they were ordered left a part of them, given
// as the whole result.
TEST_F(EngineLifetime, AThreadThatClosesTheDatabaseWhileGroupsAreOrderedEndsItWithAnError) {
  bool armed = false;
  // The tables' cursor closes once every row is read for the groups; the
  // scheduler's passes are some rows apart, so the close comes among the
  // 400 groups.
  HookOn("close cursor", 1, [&armed] {
    armed = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  });
  ClosingTask thread(database.o, &armed);
  Owned<DatabaseCursorObject> rows(Select("select n, count(*) from t group by n order by 2 desc"));
  EXPECT_EQ(rows.o, nullptr);
  ASSERT_TRUE(engine.closed);
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), kDatabaseErrorNotSent);
  EXPECT_EQ(engine.faults, std::vector<std::string>{});
}

// Moving a grouped result back ran its statement again, and a close of the
// database during that run closed the result, whose freed state the move
// then went on to fill. The groups are kept now: no move reaches the engine,
// and a database closed afterwards ends the result.
TEST_F(EngineLifetime, MovingGroupsBackReachesNoEngineAndACloseEndsTheResult) {
  for (const char* move : {"first", "previous", "last"}) {
    SCOPED_TRACE(move);
    Reset();
    Owned<DatabaseCursorObject> rows(Select("select n, count(*) from t group by n"));
    ASSERT_NE(rows.o, nullptr);
    // On the fourth group: the three moves back end on the first.
    for (int group = 1; group < 4; ++group) cursorMoveNext(rows.o);
    bool reached = false;
    for (const char* entry : {"open table", "move next", "column value"}) {
      HookOn(entry, 1, [&reached] { reached = true; });
      if (std::string(move) == "first") CursorMoveFirst(rows.o);
      if (std::string(move) == "previous") CursorMovePrev(rows.o);
      if (std::string(move) == "last") CursorMoveLast(rows.o);
      EXPECT_FALSE(reached) << entry;
    }
    OwnedString key(CursorColumnText(rows.o, 0));
    EXPECT_EQ(BytesOf(key.s), std::to_string(std::string(move) == "last" ? 100000 + kRows - 1 : 100000));
    databaseClose(database.o);
    ASSERT_TRUE(engine.closed);
    CursorMovePrev(rows.o);
    cursorMoveNext(rows.o);
    EXPECT_TRUE(cursorEOFGetter(rows.o, 0));
    EXPECT_EQ(engine.faults, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kq::test
