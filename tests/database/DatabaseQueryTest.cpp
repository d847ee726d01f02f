/*
 * Runs queries against an engine whose select entry, SelectRows, notes each statement with its
 * encoding and hands back the rows of gRows. The entry has no access to the fixture, so notes and
 * rows are globals, and SetUp renews the statements and the rows. It also gives the query a
 * database and a statement that holds %1 twice. The tests read from gSelected what was sent and
 * how often, and from the count and the rows what the query kept.
 */
#include "database/DatabaseQuery.h"

#include <gtest/gtest.h>

#include "database/DatabaseRecord.h"
#include "database/FakeEngine.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq::test {
namespace {

std::vector<std::string> gSelected;
std::vector<TextEncodingCode> gSelectedEncodings;
FakeCursor gRows;
DatabaseCursorRecord gRowsRecord = FakeCursorRecord();

RuntimeObjectHeader* SelectRows(EngineHandle, TULOstring sql) {
  gSelected.push_back(BytesOf(sql));
  gSelectedEncodings.push_back(StringEncoding(sql));
  // One cursor serves every run, so it is put back before its first row; otherwise a second run
  // would start where the first one stopped reading.
  gRows.row = -1;
  return TULOdbCursorFromDBCursor(&gRows, &gRowsRecord);
}

class DatabaseQueryRuns : public testing::Test {
 protected:
  FakeDatabase executed;
  DatabaseEngineRecord engine = RecordingEngineRecord();
  Owned<DatabaseObject> database{TULOdbDatabaseFromDBDatabase(&executed, &engine)};
  Owned<DatabaseQueryObject> query{ObjectDefinitionNewInstance(DatabaseQueryClassDefinition())};

  void SetUp() override {
    gSelected.clear();
    gRows = FakeCursor{{"a"}, {{{kDBText, "first"}}, {{kDBText, "second"}}}, {""}};
    engine.sqlSelect = &SelectRows;
    // The query's pointer needs a hold of its own beside the fixture's, since each side lets go
    // separately.
    RuntimeLockObject(&database.o->header);
    query.o->database = database.o;
    query.o->sqlQuery = MakeString("select a from t where id = %1 or %1 = 0");
  }
};

TEST_F(DatabaseQueryRuns, TheParameterReplacesEveryMarkUnquoted) {
  OwnedString parameter(MakeString("42"));
  // Setting the parameter also runs the query: the statement is noted without any call to run it.
  databaseQuerySetParameter(query.o, parameter.s);
  EXPECT_EQ(gSelected, std::vector<std::string>{"select a from t where id = 42 or 42 = 0"});
  EXPECT_EQ(databaseQueryGetCount(query.o), 2);
}

// A parameter of another encoding than the statement's joins it converted:
// its bytes went in as they were, under the statement's encoding.
TEST_F(DatabaseQueryRuns, AParameterOfAnotherEncodingIsConverted) {
  // SetUp doesn't empty this list, so entries of earlier tests are dropped here before the
  // comparison.
  gSelectedEncodings.clear();
  RuntimeUnlockString(query.o->sqlQuery);
  query.o->sqlQuery = MakeString("select a from t where name = '%1'", kEncodingLatin1);
  OwnedString parameter(MakeString("Ren\xC3\xA9", kEncodingUTF8));
  databaseQuerySetParameter(query.o, parameter.s);
  EXPECT_EQ(gSelected, std::vector<std::string>{"select a from t where name = 'Ren\xC3\xA9'"});
  EXPECT_EQ(gSelectedEncodings, std::vector<TextEncodingCode>{kEncodingUTF8});
  // A second parameter still finds %1, so the query keeps its statement with the marks and
  // substitutes into a copy. With both sides in Latin-1 nothing is converted: the last letter
  // stays the single byte E9, where UTF-8 above had C3 A9.
  OwnedString latin(MakeString("Ren\xE9", kEncodingLatin1));
  databaseQuerySetParameter(query.o, latin.s);
  EXPECT_EQ(gSelected.back(), "select a from t where name = 'Ren\xE9'");
  EXPECT_EQ(gSelectedEncodings.back(), kEncodingLatin1);
}

TEST_F(DatabaseQueryRuns, CountingAQueryNeverRunRunsItOnce) {
  EXPECT_EQ(databaseQueryGetCount(query.o), 2);
  EXPECT_EQ(databaseQueryGetCount(query.o), 2);
  // Without a parameter both marks become empty text, hence the double spaces. Two counts send one
  // statement, as the second is answered from the kept result.
  EXPECT_EQ(gSelected, std::vector<std::string>{"select a from t where id =  or  = 0"});
  EXPECT_EQ(query.o->ran, 1);
  EXPECT_EQ(query.o->notificationsHeld, 0);
}

TEST_F(DatabaseQueryRuns, RowsCountFromOneAndOutliveARerun) {
  // Asking for a row doesn't start a run, unlike asking for the count.
  EXPECT_EQ(databaseQueryGetRow(query.o, 1), nullptr) << "no result before a run";
  databaseQueryRunQuery(query.o);
  EXPECT_EQ(databaseQueryGetRow(query.o, 0), nullptr);
  EXPECT_EQ(databaseQueryGetRow(query.o, 3), nullptr);
  Owned<DatabaseRecordObject> row(databaseQueryGetRow(query.o, 2));
  // This run replaces the result the row came from; the record must own its values to still read
  // "second" afterwards.
  databaseQueryRunQuery(query.o);
  OwnedString text(getDatabaseRecordIndString(row.o, 1));
  EXPECT_EQ(BytesOf(text.s), "second");
}

TEST_F(DatabaseQueryRuns, WithoutDatabaseOrStatementTheResultIsEmpty) {
  // The query's hold is given back before the pointer is cleared, which keeps the holds balanced;
  // the fixture's own hold keeps the database alive.
  RuntimeUnlockObject(&query.o->database->header);
  query.o->database = nullptr;
  databaseQueryRunQuery(query.o);
  EXPECT_EQ(databaseQueryGetCount(query.o), 0);
  EXPECT_EQ(databaseQueryGetRow(query.o, 1), nullptr);
  EXPECT_TRUE(gSelected.empty());
}

}  // namespace
}  // namespace kq::test
