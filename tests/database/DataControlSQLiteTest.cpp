// The DataControl over real SQLite files, through the plug-in's own cursors
// ("SQLite") and through the run-time's SELECT engine ("SQLiteTables"):
// what it writes is what SQLite finds in the file.
#include <gtest/gtest.h>

#include "database/DataControlTestSupport.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/DatabaseRuntimeError.h"
#include "database/SQLChangeText.h"
#include "database/SQLiteFiles.h"

namespace kq::test {
namespace {

using Trace = std::vector<std::string>;

class DataControlSQLite : public DataControlTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    DataControlTest::SetUp();
    if (IsSkipped()) return;
    LoadSQLitePlugin();
    direct.Execute(
        "create table people (name text unique, paid text, city text);"
        "insert into people values ('Ann', 'T', 'Oslo'), ('Bob', 'false', 'Rome'), ('Cid', '1', 'Oslo');");
  }
  RuntimeObjectHeader* SQLiteData() {
    RuntimeObjectHeader* database = OpenSQLiteFile(GetParam(), path);
    EXPECT_NE(database, nullptr);
    return Data(MakeRect(10, 10, 290, 30), database);
  }

  TempFolder folder;
  std::string path = folder.path + "/people.db";
  DirectSQLite direct{path};
};

INSTANTIATE_TEST_SUITE_P(BothSources, DataControlSQLite, testing::Values("SQLite", "SQLiteTables"));

TEST_P(DataControlSQLite, EditsReachTheFileWhenTheRowChanges) {
  SQLiteData();
  RuntimeObjectHeader* edit = Edit();
  RuntimeObjectHeader* check = Check();
  OpenShown();
  EXPECT_EQ(DataControlRowCount(data_), 3);
  EXPECT_EQ(EditText(edit), "Ann");
  Type(edit, "Anna");
  DataControlMoveNext(data_);
  EXPECT_EQ(EditText(edit), "Bob");
  checkBoxValueSetter(check, 0, true);
  DataControlMoveLast(data_);
  EXPECT_EQ(EditText(edit), "Cid");
  DataControlMoveFirst(data_);
  EXPECT_EQ(EditText(edit), "Anna");
  EXPECT_EQ(direct.Select("select name, paid from people order by rowid"),
            (Rows{{"Anna", "T"}, {"Bob", "true"}, {"Cid", "1"}}));
}

TEST_P(DataControlSQLite, AUniqueConstraintKeepsTheTypedRowAndFiresNoInsert) {
  SQLiteData();
  RuntimeObjectHeader* edit = Edit();
  RuntimeObjectHeader* label = Label();
  OpenShown();
  Type(edit, "Bob");
  WindowTrace().clear();
  DataControlAddNewRecord(data_);
  EXPECT_EQ(WindowTrace(), (Trace{"Validate 0"}));
  EXPECT_EQ(EditText(edit), "Bob");
  EXPECT_NE(databaseErrorCodeGetter(reinterpret_cast<DatabaseObject*>(database_), 0), 0);
  Type(edit, "Dan");
  DataControlAddNewRecord(data_);
  EXPECT_EQ(WindowTrace(), (Trace{"Validate 0", "Validate 0", "Insert"}));
  EXPECT_EQ(EditText(edit), "");
  EXPECT_EQ(BytesOf(AsStaticText(label)->text), "");
  EXPECT_EQ(direct.Select("select name, city from people where name = 'Dan'"), (Rows{{"Dan", "Oslo"}}));
}

TEST_P(DataControlSQLite, DeletingTheLastRowsLeavesAnEmptyTable) {
  SQLiteData();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  DataControlMoveLast(data_);
  DataControlDeleteRecord(data_);
  EXPECT_EQ(EditText(edit), "Bob");
  EXPECT_EQ(direct.Select("select name from people order by rowid"), (Rows{{"Ann"}, {"Bob"}}));
  DataControlDeleteRecord(data_);
  DataControlDeleteRecord(data_);
  EXPECT_EQ(DataControlRowCount(data_), 0);
  EXPECT_EQ(States(), (std::vector<GtkStateType>{kOff, kOff, kOff, kOff}));
  EXPECT_TRUE(direct.Select("select name from people").empty());
}

// A join has no single row to locate: the DataControl counts and moves over
// the whole result, and the bound controls show the joined columns (named
// as the select list writes them, so unqualified here).
TEST_P(DataControlSQLite, AJoinIsBrowsedRowByRow) {
  direct.Execute(
      "create table pets (owner text, kind text);"
      "insert into pets values ('Cid', 'newt'), ('Ann', 'dog'), ('Cid', 'cat');");
  SQLiteData();
  SetText(&DataControlQuerySetter,
          "select name, kind from people, pets where people.name = pets.owner order by kind");
  RuntimeObjectHeader* edit = Edit();
  RuntimeObjectHeader* label = Label("kind");
  OpenShown();
  const auto shown = [&] { return EditText(edit) + " " + BytesOf(AsStaticText(label)->text); };
  EXPECT_EQ(DataControlRowCount(data_), 3);
  EXPECT_EQ(shown(), "Cid cat");
  DataControlMoveLast(data_);
  EXPECT_EQ(shown(), "Cid newt");
  DataControlMovePrev(data_);
  EXPECT_EQ(DataControlRow(data_), 2);
  EXPECT_EQ(shown(), "Ann dog");
  DataControlMoveTo(data_, 1);
  EXPECT_EQ(shown(), "Cid cat");
}

// Rows deleted under the control by SQLExecute: it said row 2 of 3 with an
// empty field, and there Update and Delete fired their events, returned with
// ErrorCode 0 and wrote nothing.
TEST_P(DataControlSQLite, RowsDeletedUnderTheControlAreCountedAgain) {
  SQLiteData();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  ASSERT_EQ(DataControlRowCount(data_), 3);
  auto* database = reinterpret_cast<DatabaseObject*>(database_);
  OwnedString purge(MakeString("delete from people where name <> 'Ann'"));
  databaseSQLExecute(database, purge.s);
  DataControlMoveNext(data_);
  EXPECT_EQ(DataControlRow(data_), 1);
  EXPECT_EQ(DataControlRowCount(data_), 1);
  EXPECT_EQ(EditText(edit), "Ann");
  WindowTrace().clear();
  DataControlDeleteRecord(data_);
  EXPECT_EQ(WindowTrace(), (Trace{"Validate 2", "Reposition 1", "Delete"}));
  EXPECT_TRUE(direct.Select("select name from people").empty());
}

// Rows deleted behind the shown row: the move back counts the rows again
// and lands on the real last row, not on a row that no longer exists.
TEST_P(DataControlSQLite, AMoveBackOverDeletedRowsLandsOnTheRealLastRow) {
  SQLiteData();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  DataControlMoveLast(data_);
  ASSERT_EQ(EditText(edit), "Cid");
  OwnedString purge(MakeString("delete from people where name <> 'Ann'"));
  databaseSQLExecute(reinterpret_cast<DatabaseObject*>(database_), purge.s);
  WindowTrace().clear();
  DataControlMovePrev(data_);
  EXPECT_EQ(DataControlRow(data_), 1);
  EXPECT_EQ(DataControlRowCount(data_), 1);
  EXPECT_EQ(EditText(edit), "Ann");
  EXPECT_EQ(WindowTrace(), (Trace{"Reposition 1"}));
}

// The shown row deleted under the control: neither Update nor Delete has a
// row to write, whatever entries the engine has, so both are refused with
// nothing written and no event fired.
TEST_P(DataControlSQLite, UpdateAndDeleteOfARowDeletedUnderTheControlAreRefused) {
  SQLiteData();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  DataControlMoveLast(data_);
  auto* database = reinterpret_cast<DatabaseObject*>(database_);
  OwnedString purge(MakeString("delete from people where name <> 'Ann'"));
  databaseSQLExecute(database, purge.s);
  Type(edit, "Zed");
  WindowTrace().clear();
  EXPECT_FALSE(DataControlUpdateRecord(data_));
  EXPECT_EQ(databaseErrorCodeGetter(database, 0), kDatabaseErrorUnwritable);
  DataControlDeleteRecord(data_);
  EXPECT_EQ(databaseErrorCodeGetter(database, 0), kDatabaseErrorUnwritable);
  EXPECT_EQ(WindowTrace(), Trace{});
  EXPECT_EQ(direct.Select("select name from people"), (Rows{{"Ann"}}));
}

// A RecordSet past its last row has no row to write or delete, whatever
// entries its engine has.
TEST_P(DataControlSQLite, ARecordSetPastItsLastRowRefusesUpdateAndDelete) {
  SQLiteData();
  auto* database = reinterpret_cast<DatabaseObject*>(database_);
  OwnedString sql(MakeString("select name from people"));
  Owned<DatabaseCursorObject> rows(databaseSQLSelect(database, sql.s));
  ASSERT_NE(rows.o, nullptr);
  while (!cursorEOFGetter(rows.o, 0)) cursorMoveNext(rows.o);
  cursorEdit(rows.o);
  Owned<DatabaseCursorFieldObject> name(cursorGetFieldByIndex(rows.o, 1));
  OwnedString value(MakeString("Zed"));
  cursorFieldStringValueSetter(name.o, 0, value.s);
  cursorUpdate(rows.o);
  EXPECT_EQ(databaseErrorCodeGetter(database, 0), kDatabaseErrorUnwritable);
  cursorDeleteRecord(rows.o);
  EXPECT_EQ(databaseErrorCodeGetter(database, 0), kDatabaseErrorUnwritable);
  EXPECT_EQ(direct.Select("select name from people order by rowid"), (Rows{{"Ann"}, {"Bob"}, {"Cid"}}));
}

}  // namespace
}  // namespace kq::test
