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
  return record;
}

DatabaseCursorRecord gHookedCursor = HookedCursorRecord();

// The tables' cursor, whose entries from its first row on are the hooked ones.
RuntimeObjectHeader* OpenTable(EngineHandle h, TULOstring name, void* statement, void* tree) {
  RuntimeObjectHeader* opened = fake_tables::OpenTable(h, name, statement, tree);
  if (opened) reinterpret_cast<DatabaseCursorObject*>(opened)->cursor = &gHookedCursor;
  return opened;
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + ": " + c.sql);
    Reset();
    CloseOn(c.entry, 50);
    Owned<DatabaseCursorObject> rows(Select(c.sql));
    EXPECT_TRUE(engine.closed);
    EXPECT_EQ(rows.o, nullptr);
    EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), kDatabaseErrorNotSent);
    EXPECT_EQ(engine.faults, std::vector<std::string>{});
  }
}

// A task of the scheduler that closes the database once, as a Thread does
// between the rows that ordering and copying read.
class ClosingTask : public BackgroundTask {
 public:
  explicit ClosingTask(DatabaseObject* database) : BackgroundTask(0), mDatabase(database) { Stop(); }
  void Run() override {
    if (!mDatabase) return;
    databaseClose(mDatabase);
    mDatabase = nullptr;
  }

 private:
  DatabaseObject* mDatabase;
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

}  // namespace
}  // namespace kq::test
