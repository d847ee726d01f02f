// A DataControl whose rows cannot take a change: a record set or database
// the application closed, and the run-time's own ordered and grouped
// results, which keep no way back to the table's rows. Nothing is written,
// no Update or Delete event pretends it was, and the typed values stay.
#include <gtest/gtest.h>

#include "database/DataControlRecord.h"
#include "database/DataControlTestSupport.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseRuntimeError.h"
#include "database/FakeTables.h"

namespace kq::test {
namespace {

using Trace = std::vector<std::string>;

// The engine's tables, which also take SQL text and record it.
struct WritableTables : FakeTablesDatabase {
  std::vector<std::string> executed;
};

void ExecuteOnTables(EngineHandle h, TULOstring sql) {
  static_cast<WritableTables*>(static_cast<FakeTablesDatabase*>(h))->executed.push_back(BytesOf(sql));
}

DatabaseEngineRecord* WritableTablesRecord() {
  static DatabaseEngineRecord record = [] {
    DatabaseEngineRecord made = FakeTablesRecord();
    made.sqlExecute = &ExecuteOnTables;
    return made;
  }();
  return &record;
}

class DataControlRefusal : public DataControlTest {
 protected:
  WritableTables tables;  // outlives the DataControl's cursors

  // Every way of changing the row, with what the handlers saw.
  Trace TryEveryChange(RuntimeObjectHeader* edit) {
    WindowTrace().clear();
    Type(edit, "Typed");
    EXPECT_FALSE(DataControlUpdateRecord(data_));
    for (auto move : {&DataControlMoveNext, &DataControlMoveLast, &DataControlMoveFirst, &DataControlMovePrev}) move(data_);
    DataControlMoveTo(data_, 1);
    DataControlDeleteRecord(data_);
    return WindowTrace();
  }
};

// The next move crashed: the cleared handle reached the engine's entries.
TEST_F(DataControlRefusal, AClosedRecordSetOrDatabaseLeavesTheControlWhereItWas) {
  for (bool closeDatabase : {false, true}) {
    Data();
    RuntimeObjectHeader* edit = Edit();
    OpenShown();
    DataControlMoveNext(data_);
    if (closeDatabase) {
      databaseClose(reinterpret_cast<DatabaseObject*>(database_));
    } else {
      Owned<DatabaseCursorObject> records(DataControlGetCursor(data_));
      cursorClose(records.o);
    }
    EXPECT_EQ(TryEveryChange(edit), Trace{}) << closeDatabase;
    EXPECT_EQ(EditText(edit), "Typed");
    EXPECT_EQ(DataControlRow(data_), 0);
    EXPECT_EQ(DataControlRowCount(data_), 0);
    EXPECT_TRUE(Written().empty());
    Restart();
  }
}

// Edits and deletes fired Validate, Update, Delete and Reposition, the count
// dropped, and the table stayed as it was.
TEST_F(DataControlRefusal, OrderedAndGroupedResultsRefuseChangesVisibly) {
  tables.tables["people"] = Table({"name", "paid", "city"}, {{"Ann", "T", "Oslo"}, {"Bob", "false", "Rome"}});
  tables.tables["people"].origins = {"people!name", "people!paid", "people!city"};
  auto open = [&](const char* query) {
    Data(MakeRect(10, 10, 290, 30), TULOdbDatabaseFromDBDatabase(&tables, WritableTablesRecord()));
    SetText(&DataControlQuerySetter, query);
  };
  auto refused = [&](const char* query) {
    EXPECT_EQ(DataControlRowCount(data_), 2) << query;
    EXPECT_EQ(databaseErrorCodeGetter(reinterpret_cast<DatabaseObject*>(database_), 0), kDatabaseErrorUnwritable);
    OwnedString message(databaseErrorStringGetter(reinterpret_cast<DatabaseObject*>(database_), 0));
    EXPECT_NE(BytesOf(message.s), "");
    EXPECT_TRUE(tables.executed.empty());
    EXPECT_EQ(tables.tables["people"].rows.size(), 2u);
  };

  open("select name, city from people order by name desc");
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  EXPECT_EQ(EditText(edit), "Bob");
  EXPECT_EQ(TryEveryChange(edit), (Trace{"Validate 1", "Validate 1", "Validate 1", "Validate 2"}));
  EXPECT_EQ(EditText(edit), "Typed") << "the typed value stays";
  refused("order by");
  Restart();

  // Grouped columns have no names to bind; a group can still be deleted.
  open("select city, count(*) from people group by city");
  OpenShown();
  WindowTrace().clear();
  DataControlDeleteRecord(data_);
  EXPECT_EQ(WindowTrace(), Trace{"Validate 2"});
  refused("group by");
}

}  // namespace
}  // namespace kq::test
