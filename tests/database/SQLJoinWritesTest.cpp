// Edits through the run-time's own join results on an engine that locates
// its columns but has no update entries: each change goes to the table its
// column came from, as UPDATE text; what cannot be located is refused with
// an error the application can read.
#include <gtest/gtest.h>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/DatabaseRuntimeError.h"
#include "database/FakeTables.h"
#include "database/SQLChangeText.h"

namespace kq::test {
namespace {

struct LoggingTables : FakeTablesDatabase {
  std::vector<std::string> executed;
};

void ExecuteOnTables(EngineHandle h, TULOstring sql) {
  static_cast<LoggingTables*>(static_cast<FakeTablesDatabase*>(h))->executed.push_back(BytesOf(sql));
}

class SQLJoinWrites : public testing::Test {
 protected:
  LoggingTables tables;
  DatabaseEngineRecord engine = [] {
    DatabaseEngineRecord record = FakeTablesRecord();
    record.sqlExecute = &ExecuteOnTables;
    return record;
  }();
  Owned<DatabaseObject> database{TULOdbDatabaseFromDBDatabase(&tables, &engine)};

  void SetUp() override {
    tables.tables["t"] = Table({"id", "name"}, {{"1", "ann"}, {"2", "bob"}});
    tables.tables["t"].origins = {"t!id", "t!name"};
    tables.tables["u"] = Table({"k", "label"}, {{"2", "x"}});
    tables.tables["u"].origins = {"u!k", "u!label"};
    tables.tables["bare"] = Table({"v"}, {{"1"}});
  }

  // Sets the columns (from 1) of the result's first row and updates it.
  void Edit(const std::string& sql, const std::vector<std::pair<int32_t, const char*>>& values) {
    OwnedString text(MakeString(sql));
    Owned<DatabaseCursorObject> result(databaseSQLSelect(database.o, text.s));
    ASSERT_NE(result.o, nullptr) << sql;
    cursorEdit(result.o);
    for (const auto& [index, value] : values) {
      Owned<DatabaseCursorFieldObject> field(cursorGetFieldByIndex(result.o, index));
      OwnedString given(MakeString(value));
      cursorFieldStringValueSetter(field.o, 0, given.s);
    }
    cursorUpdate(result.o);
  }
};

// The single table's UPDATE was never sent: the join's update entry passed
// the changes on only to a table cursor with an update entry of its own.
TEST_F(SQLJoinWrites, ChangesGoToTheTablesTheirColumnsCameFrom) {
  Edit("select name from t where id = '2'", {{1, "bo'b"}});
  EXPECT_EQ(tables.executed, std::vector<std::string>{"UPDATE [t] SET [name] = 'bo''b' WHERE rowid=1"});
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
  tables.executed.clear();
  Edit("select t.name, u.label from t, u where t.id = u.k", {{1, "b"}, {2, "y"}});
  EXPECT_EQ(tables.executed, (std::vector<std::string>{"UPDATE [u] SET [label] = 'y' WHERE rowid=1",
                                                       "UPDATE [t] SET [name] = 'b' WHERE rowid=2"}));
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0);
}

TEST_F(SQLJoinWrites, WhatCannotBeLocatedOrSentIsRefusedVisibly) {
  Edit("select v from bare", {{1, "2"}});
  EXPECT_TRUE(tables.executed.empty());
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), kDatabaseErrorUnwritable);
  engine.sqlExecute = nullptr;
  Edit("select name from t", {{1, "x"}});
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), kDatabaseErrorUnwritable);
  engine.sqlExecute = &ExecuteOnTables;
  Edit("select name from t", {{1, "x"}});
  EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0) << "a later update clears the error";
  EXPECT_EQ(tables.executed.size(), 1u);
}

TEST_F(SQLJoinWrites, DeletesThatNoTableCursorCanMakeAreRefused) {
  for (const char* sql : {"select name from t", "select t.name, u.label from t, u where t.id = u.k",
                          "select name from t order by name"}) {
    OwnedString text(MakeString(sql));
    Owned<DatabaseCursorObject> result(databaseSQLSelect(database.o, text.s));
    ASSERT_NE(result.o, nullptr) << sql;
    cursorDeleteRecord(result.o);
    EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), kDatabaseErrorUnwritable) << sql;
    OwnedString message(databaseErrorStringGetter(database.o, 0));
    EXPECT_EQ(BytesOf(message.s), "Cannot delete: the result cannot delete its rows");
  }
  EXPECT_EQ(tables.tables["t"].rows.size(), 2u);
}

}  // namespace
}  // namespace kq::test
