// The DataControl over real SQLite files, through the plug-in's own cursors
// ("SQLite") and through the run-time's SELECT engine ("SQLiteTables"):
// what it writes is what SQLite finds in the file.
#include <gtest/gtest.h>

#include "database/DataControlTestSupport.h"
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

}  // namespace
}  // namespace kq::test
