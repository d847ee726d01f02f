/*
 * Runs SQL SELECT texts through the database engine against in-memory fake tables, and checks the
 * rows, the error code and message, and the conditions each table was opened with. A statement
 * goes in as a runtime string and comes back as a cursor object, or as null with the error left on
 * the shared database object. The fake tables log their openings in tables.opens, which shows what
 * part of a WHERE clause the engine was asked to test. That log and the last error carry over from
 * one statement to the next within a test, so the order of calls matters when either is compared.
 */
#include <gtest/gtest.h>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/FakeTables.h"
#include "database/FakeTablesTest.h"

namespace kq::test {
namespace {

// Fixture with three small tables that most joins here share. The id 2 of t1 has no fk in t2 and
// the id 3 has two, so an equality join gives three rows: one for 1, none for 2, two for 3. Both
// t1 and t2 have a column x, which makes a bare x ambiguous in a join.
class SQLSelectEngine : public FakeTablesTest {
 protected:
  void SetUp() override {
    tables.tables["t"] = Table({"a", "b"}, {{"1", "x"}, {"2", "y"}});
    tables.tables["t1"] = Table({"id", "x"}, {{"1", "p"}, {"2", "q"}, {"3", "r"}});
    tables.tables["t2"] = Table({"fk", "x", "v"}, {{"1", "s", "one"}, {"3", "u", "three"}, {"3", "w", "trois"}});
  }

  // Hands the caller a cursor it must release, by Owned or RuntimeUnlockObject, or null when the
  // statement is refused. The statement's own string belongs to this function and goes at its end,
  // while the cursor lives on.
  RuntimeObjectHeader* Select(const std::string& sql) {
    OwnedString text(MakeString(sql));
    return databaseSQLSelect(database.o, text.s);
  }

  // Joins the code and message with one space, so a database without an error reads "0 " with the
  // space kept. It tells of the last statement only, and must be read before another one runs.
  std::string Error() {
    OwnedString message(databaseErrorStringGetter(database.o, 0));
    return std::to_string(databaseErrorCodeGetter(database.o, 0)) + " " + BytesOf(message.s);
  }
};

// The messages are compared in full, so a change of wording breaks these cases. Some depend on the
// tables of the fixture: "order by 3" fails because t has two columns, and "select x from t1, t2"
// because both tables have an x. A bare NULL after "=" is looked up as a column name, hence
// "Unknown column: NULL".
TEST_F(SQLSelectEngine, StatementsRefusedWithTheirErrors) {
  const struct {
    const char* sql;
    const char* error;
  } cases[] = {
      {"delete from t", "200 Expected 'SELECT'"},
      {"select", "201 Invalid column/table name"},
      {"select a b from t", "200 Expecting ','"},
      {"select t.1 from t", "201 Invalid column name"},
      {"select count(a) from t", "201 Only COUNT(*) supported"},
      {"select upper(a) from t", "201 Unsupported SELECT function"},
      {"select max(a from t", "200 Expected ')'"},
      {"select * from t1 a, t2", "201 Invalid table name"},
      {"select * from t 5", "201 Invalid table name"},
      {"select * from t1 a b", "200 Expecting ','"},
      {"select * from t where a like b", "201 Quotes expected after LIKE operation"},
      {"select * from t where a is not b", "201 Invalid operator NOT"},
      {"select * from t where a is b", "201 Invalid operator b"},
      {"select * from t where a not b", "201 Invalid operator b"},
      {"select * from t where a ! 1", "201 Invalid operator !"},
      {"select * from t where upper a = 1", "200 Expected '('"},
      {"select * from t where upper(a = 1", "200 Expected ')'"},
      {"select * from t where 1 = a", "201 Invalid column/table identifier"},
      {"select * from t where z = 1", "206 Unknown column: z"},
      {"select * from t order a", "200 Expecting 'BY'"},
      {"select * from t order by a, 'b'", "201 Invalid column index"},
      {"select * from t order by 'a'", "201 Invalid ORDER BY column"},
      {"select * from t order by 0", "201 Invalid column index"},
      {"select * from t order by 3", "201 Invalid column index"},
      {"select * from t order by a group by b", "201 ORDER BY can't be used in conjunction with GROUP BY"},
      {"select a from t group by a, b", "201 Only single GROUP BY columns currently supported"},
      {"select a from t group by 'a'", "201 Invalid GROUP BY column"},
      {"select * from nothing", "202 Invalid table nothing"},
      {"select x from t1, t2", "205 Ambiguous column reference: x"},
      {"select id from t1, t2 where x = 'p'", "205 Ambiguous column reference: x"},
      // Each of these below once ran as some other statement, without an error.
      {"select * from t where a = '1' b = '2'", "200 Expecting ','"},
      {"select * from t where a > 1e", "200 Expecting ','"},
      {"select * from t where a = '1' limit 1", "200 Expecting ','"},
      {"select * from t order by a b", "200 Expecting ','"},
      {"select * from t order by a desc desc", "200 Expecting ','"},
      {"select a from t group by a b", "200 Expecting ','"},
      {"select * from t, t", "205 Ambiguous column reference: a"},
      {"select b from t, t", "205 Ambiguous column reference: b"},
      {"select T.b from t, t", "205 Ambiguous column reference: b"},
      {"select count(*) from t, t", "205 Ambiguous column reference: a"},
      {"select t1.id from t1, t1 where x = 'p'", "205 Ambiguous column reference: id"},
      {"select id from t1, t2 t1 where t1.x = 'p'", "205 Ambiguous column reference: x"},
      {"select id from t1, t2 T1", "201 Invalid table name"},
      {"select * from t where a = NULL", "206 Unknown column: NULL"},
      {"select * from t1, t2 where t1.id = zz.fk", "206 Unknown column: fk"},
      {"select * from t1, t2 where t1.id = t2.id", "206 Unknown column: id"},
      {"select * from t where a = @1", "201 Invalid column/table identifier"},
      {"select * from t where a = )", "201 Invalid column/table identifier"},
  };
  for (const auto& c : cases) {
    // Both checks are needed: a null result shows that nothing ran, and the error shows that it
    // was refused for the reason given, not for some earlier fault in the text.
    EXPECT_EQ(Select(c.sql), nullptr) << c.sql;
    EXPECT_EQ(Error(), c.error) << c.sql;
  }
}

TEST_F(SQLSelectEngine, AllColumnsOfOneTableWithTrailingSemicolonsAndAnyCase) {
  const std::vector<std::string> all{"1,x", "2,y"};
  EXPECT_EQ(JoinedRows("select * from t;;"), all);
  EXPECT_EQ(JoinedRows("SELECT * FROM t"), all);
  EXPECT_EQ(JoinedRows("Select b, A from t"), (std::vector<std::string>{"x,1", "y,2"}));
  // The statements before this one succeeded, and success leaves code 0 with an empty message.
  EXPECT_EQ(Error(), "0 ");
}

TEST_F(SQLSelectEngine, AllColumnsOfEveryTableInOrder) {
  // The star gives the columns in the order of the FROM list: id and x of t1, then fk, x and v of
  // t2. Two columns named x are no conflict here, as the star names neither.
  EXPECT_EQ(JoinedRows("select * from t1, t2 where t1.id = t2.fk"),
            (std::vector<std::string>{"1,p,1,s,one", "3,r,3,u,three", "3,r,3,w,trois"}));
  // A star for one table expands where it stands, so the three columns of t2 come before id.
  EXPECT_EQ(JoinedRows("select t2.*, id from t1, t2 where t1.id = t2.fk and t1.id = '1'"),
            (std::vector<std::string>{"1,s,one,1"}));
}

// A name that no table has, wherever it stands, is refused with its name.
TEST_F(SQLSelectEngine, ANameNoTableHasGivesNilWithItsError) {
  const struct {
    const char* sql;
    const char* error;
  } cases[] = {
      {"select a, c from t", "206 Unknown column: c"},
      {"select a from t order by zz", "206 Unknown column: zz"},
      {"select t.zz from t", "206 Unknown column: zz"},
      {"select a, count(*) from t group by zz", "206 Unknown column: zz"},
      {"select a, count(*) from t group by a order by zz desc", "206 Unknown column: zz"},
      {"select max(zz) from t", "206 Unknown column: zz"},
  };
  for (const auto& c : cases) {
    // JoinedRows turns a null result into the single row "nil", which keeps a refused statement
    // apart from one that gives no rows.
    EXPECT_EQ(JoinedRows(c.sql), std::vector<std::string>{"nil"}) << c.sql;
    EXPECT_EQ(Error(), c.error) << c.sql;
  }
}

// A quote or bracket left open is no statement, not one closed at the end.
TEST_F(SQLSelectEngine, UnterminatedQuotesAndBracketsAreRefused) {
  // In 'it'' the last two quotes are one escaped quote inside the text, so the literal is still
  // open when the statement ends.
  for (const char* sql : {"select a from t where b = 'x", "select a from t where b = \"x", "select [a from t",
                          "select a from t where b = 'it''", "select a from [t", "select a from t order by [a"}) {
    EXPECT_EQ(JoinedRows(sql), std::vector<std::string>{"nil"}) << sql;
    EXPECT_EQ(Error(), "200 Unterminated quote or bracket") << sql;
  }
  // The same forms, properly closed, are accepted: brackets round a column name and quotes round a
  // text.
  EXPECT_EQ(JoinedRows("select [a] from t where b = 'x'"), std::vector<std::string>{"1"});
}

TEST_F(SQLSelectEngine, JoinOpensInnerTablesPerOuterRowWithItsValue) {
  EXPECT_EQ(JoinedRows("select t1.id, t2.v from t1, t2 where t1.id = t2.fk"),
            (std::vector<std::string>{"1,one", "3,three", "3,trois"}));
  // A log entry is the table, a colon and the condition passed to it, with "-" where nothing can
  // be asked yet. The table t1 opens once, without a condition, since t1.id = t2.fk needs a row of
  // both. Then t2 opens once for each of the three rows of t1, with that row's id as a literal,
  // even for id 2, which finds nothing.
  EXPECT_EQ(tables.opens, (std::vector<std::string>{"t1: -", "t2: fk#0'1'", "t2: fk#0'2'", "t2: fk#0'3'"}));
}

// A statement in Latin-1 handed its literals' bytes on as they were, marked
// UTF-8: the engine met the UTF-8 text with Latin-1 bytes, and found nothing.
TEST_F(SQLSelectEngine, AStatementInAnotherEncodingComparesItsTextsInUTF8) {
  // The accented letter is the one byte E9 in Latin-1 and the two bytes C3 A9 in UTF-8. The row
  // "ete" is there to show that the accents count in the comparison.
  tables.tables["words"] = Table({"n"}, {{"\xC3\xA9t\xC3\xA9"}, {"ete"}});
  const struct {
    const char* where;
    const char* open;
  } cases[] = {{"n = '\xE9t\xE9'", "words: n#0'\xC3\xA9t\xC3\xA9'"}, {"lower(n) = '\xE9t\xE9'", "words: n#0'\xC3\xA9t\xC3\xA9'"}};
  for (const auto& [where, open] : cases) {
    SCOPED_TRACE(where);
    // Each case compares the whole log with one entry, so what the case before it left must go
    // first.
    tables.opens.clear();
    OwnedString text(MakeString(std::string("select n from words where ") + where, kEncodingLatin1));
    Owned<DatabaseCursorObject> result(databaseSQLSelect(database.o, text.s));
    ASSERT_NE(result.o, nullptr);
    ASSERT_FALSE(cursorEOFGetter(result.o, 0));
    OwnedString found(CursorColumnText(result.o, 0));
    EXPECT_EQ(BytesOf(found.s), "\xC3\xA9t\xC3\xA9");
    cursorMoveNext(result.o);
    EXPECT_TRUE(cursorEOFGetter(result.o, 0));
    EXPECT_EQ(tables.opens, std::vector<std::string>{open});
  }
}

TEST_F(SQLSelectEngine, MirroredComparisonsAndQualifiedColumns) {
  // The doubled quote reaches the engine as one. The comparison of b.fk with t1.id cannot be
  // tested while only t1 is open, so it shows as "-" beside the condition on x. No row of t1 has
  // that x, yet the result is a cursor without rows and not null.
  Owned<DatabaseCursorObject> result(Select("select * from t1, t2 b where b.fk > t1.id and t1.x = 'it''s'"));
  ASSERT_NE(result.o, nullptr);
  EXPECT_EQ(tables.opens.front(), "t1: AND - x#0'it's'");
  EXPECT_EQ(Error(), "0 ");
}

// Two columns of one table no engine is asked to compare: the run-time
// tests them on each row. An unqualified column of the other table is found
// where it is, as a qualified one would be.
TEST_F(SQLSelectEngine, ComparisonsNoEngineIsAskedAreTestedByTheRunTime) {
  // The rows tell the comparisons apart: "1" and "x" equal their b, "2" and "3" differ, and "y"
  // and "Y" differ only in case. So a = b gives p and r, while upper(a) = b gives p and s, since
  // "Y" now matches and "X" no longer equals "x".
  tables.tables["same"] = Table({"a", "b", "n"}, {{"1", "1", "p"}, {"2", "3", "q"}, {"x", "x", "r"}, {"y", "Y", "s"}});
  EXPECT_EQ(JoinedRows("select n from same where a = b"), (std::vector<std::string>{"p", "r"}));
  EXPECT_EQ(JoinedRows("select n from same where a <> b or n = b"), (std::vector<std::string>{"q", "s"}));
  EXPECT_EQ(JoinedRows("select n from same where upper(a) = b"), (std::vector<std::string>{"p", "s"}));
  EXPECT_EQ(JoinedRows("select t1.x, v from t1, t2 where id = fk"),
            (std::vector<std::string>{"p,one", "r,three", "r,trois"}));
  EXPECT_EQ(JoinedRows("select t1.x, v from t1, t2 where fk = id"),
            (std::vector<std::string>{"p,one", "r,three", "r,trois"}));
  // The last opening belongs to "fk = id", with the inner column on the left, and to the last row
  // of t1. The condition still reaches t2 as a comparison of fk with the value 3, just as "id =
  // fk" would.
  EXPECT_EQ(tables.opens.back(), "t2: fk#0'3'");
  // The names id and fk each belong to one table, but x is in both, so the search for an
  // unqualified name must refuse it and not take the first match.
  EXPECT_EQ(JoinedRows("select t1.x from t1, t2 where fk = x"), (std::vector<std::string>{"nil"}));
  EXPECT_EQ(Error(), "205 Ambiguous column reference: x");
}

TEST_F(SQLSelectEngine, AndAndOrGroupToTheRight) {
  Owned<DatabaseCursorObject> result(Select("select a from t where a = '1' or b = 'y' and a = '2'"));
  // Conditions are logged in prefix form, the joiner before its two sides. This reads a = '1' OR
  // (b = 'y' AND a = '2'). Grouping to the right is not the usual precedence: "p and q or r"
  // becomes p AND (q OR r), as the test of exponents shows.
  EXPECT_EQ(tables.opens, (std::vector<std::string>{"t: OR a#0'1' AND b#0'y' a#0'2'"}));
}

TEST_F(SQLSelectEngine, LongConditionChainsNeedNoDeepRecursion) {
  // With evaluation off the fake table does not filter, so both rows of t come back although only
  // one has a = '1'. The test is about building and passing on the condition.
  tables.evaluate = false;
  std::string sql = "select a from t where a = '1'";
  for (int i = 1; i < 100000; ++i) sql += " or a = '1'";
  EXPECT_EQ(JoinedRows(sql).size(), 2u);
  // For a condition this long the log holds the number of its nodes: 100000 comparisons and the
  // 99999 ORs that join them.
  EXPECT_EQ(tables.opens, (std::vector<std::string>{"t: 199999"}));
}

// A table the engine does not open ends the statement with nil and an
// error, wherever it stands in the join; it once read as empty, and in a
// join its rows dropped out silently.
TEST_F(SQLSelectEngine, ATableTheEngineDoesNotOpenEndsTheStatementWithItsError) {
  // Tables named here fail to open. The cases put t2 alone, inside a join, under an ORDER BY and
  // under a COUNT(*), since each must pass the failure on and not return the rows gathered so far.
  tables.unopened = {"t2"};
  for (const char* sql : {"select * from t2", "select id, v from t1, t2 where t1.id = t2.fk",
                          "select id, v from t1, t2 where t1.id = t2.fk order by v", "select count(*) from t1, t2"}) {
    EXPECT_EQ(JoinedRows(sql), (std::vector<std::string>{"nil"})) << sql;
    EXPECT_EQ(Error(), "209 Cannot select: the engine did not open the table t2") << sql;
  }
  // Once the table opens again the same database object serves the join in full, so the failure
  // leaves nothing behind.
  tables.unopened.clear();
  EXPECT_EQ(JoinedRows("select id, v from t1, t2 where t1.id = t2.fk"),
            (std::vector<std::string>{"1,one", "3,three", "3,trois"}));
}

// Each change between AND and OR nests the tree one level deeper; a run of
// one joiner reaches the engine balanced, as shallow as its length allows.
TEST_F(SQLSelectEngine, ConditionsAreNestedNoDeeperThanTheirJoinersChange) {
  std::string sql = "select a from t where a = '1' or a = '2' or a = '3' or a = '4' or b = 'x' and b = 'y'";
  Owned<DatabaseCursorObject> result(Select(sql));
  // The run of OR has five operands, the last being the AND pair. It is split into two and three:
  // (a1 OR a2) OR (a3 OR (a4 OR (b AND b))). A plain chain to the right would be one level deeper.
  EXPECT_EQ(tables.opens, (std::vector<std::string>{"t: OR OR a#0'1' a#0'2' OR a#0'3' OR a#0'4' AND b#0'x' b#0'y'"}));
  std::string alternating = "select a from t where a = '1'";
  // The joiners alternate, starting with "and" and ending with "or", so balancing cannot shorten
  // the tree and each of the 1000 joiners adds a level. This is the deepest condition accepted;
  // the "and" appended below is one more change and is refused.
  for (int i = 0; i < 1000; ++i) alternating += i % 2 ? " or a = '1'" : " and a = '1'";
  EXPECT_EQ(JoinedRows(alternating).size(), 1u);
  alternating += " and a = '1'";
  EXPECT_EQ(JoinedRows(alternating), (std::vector<std::string>{"nil"}));
  EXPECT_EQ(Error(), "201 statement too complex");
}

// A statement holds at most 32 keys, a GROUP BY key among them.
TEST_F(SQLSelectEngine, UpTo32OrderingKeysAreAccepted) {
  std::string sql = "select a, b from t order by a";
  // The first key stands in the text above, and the loop adds 31 more, for 32 in all. Names,
  // directions and column numbers are mixed, and repeated keys count each time. As a already
  // orders the two rows, the others change nothing.
  for (int i = 1; i < 32; ++i) sql += i % 2 ? ", b desc" : ", 1";
  EXPECT_EQ(JoinedRows(sql), (std::vector<std::string>{"1,x", "2,y"}));
  EXPECT_EQ(Error(), "0 ");
  EXPECT_EQ(JoinedRows(sql + ", 2"), (std::vector<std::string>{"nil"}));
  EXPECT_EQ(Error(), "201 Too many ORDER BY keys");
  std::string grouped = "select a, count(*) from t group by a order by 1";
  // GROUP BY a and ORDER BY 1 are the first two keys, so the loop starts at 2 and adds 30. One
  // more, below, makes 33 and is refused.
  for (int i = 2; i < 32; ++i) grouped += ", 2";
  EXPECT_EQ(JoinedRows(grouped), (std::vector<std::string>{"1,1", "2,1"}));
  EXPECT_EQ(JoinedRows(grouped + ", 1"), (std::vector<std::string>{"nil"}));
  EXPECT_EQ(Error(), "201 Too many ORDER BY keys");
}

TEST_F(SQLSelectEngine, AnyBytesGiveAResultOrAnError) {
  // The length 15 is given because a plain C string would end at the zero byte after "select".
  // With it the engine gets the whole text, zero byte included.
  const std::string inputs[] = {
      std::string("select \x80\xff a from t"), "select 'unterminated", "select [a from t", "select a from t where a = 'x",
      "select ,", "select * from", "select * from t where", "select * from t where a =", "select max(", "''''",
      std::string("select\0a from t", 15), "select * from t order by", "select * from t group by",
  };
  for (const std::string& sql : inputs) {
    RuntimeUnlockObject(Select(sql));
    const int32_t code = databaseErrorCodeGetter(database.o, 0);
    // No particular error is asked for, only that the code is 0 or one of the statement errors
    // from 200 to 206.
    EXPECT_TRUE(code == 0 || (code >= 200 && code <= 206)) << sql;
  }
}

TEST_F(SQLSelectEngine, MovingFirstLastAndBackWalksTheWholeJoin) {
  Owned<DatabaseCursorObject> result(Select("select t1.x, t2.x from t1, t2"));
  ASSERT_NE(result.o, nullptr);
  // Without a WHERE clause the three rows of t1 meet the three of t2, which makes 9. The last row
  // is the last of t1 with the last of t2, so one step back changes only the t2 side, from "w" to
  // "u".
  EXPECT_EQ(RecordSetRecordCount(result.o), 9);
  CursorMoveLast(result.o);
  OwnedString last(CursorColumnText(result.o, 1));
  EXPECT_EQ(BytesOf(last.s), "w");
  CursorMovePrev(result.o);
  OwnedString previous(CursorColumnText(result.o, 1));
  EXPECT_EQ(BytesOf(previous.s), "u");
  CursorMoveFirst(result.o);
  OwnedString first(CursorColumnText(result.o, 0));
  EXPECT_EQ(BytesOf(first.s), "p");
}

TEST_F(SQLSelectEngine, ColumnTypesOfAJoinComeFromEachColumnsOwnTable) {
  FakeCursor& numbers = tables.tables["n"] = Table({"k", "label"}, {{"", "a"}});
  // The cell is replaced by a 32-bit integer, given as its four raw bytes, so that k differs in
  // type from the text columns around it in the join.
  numbers.rows[0][0] = FakeValue{kDBInt32, std::string(4, '\0')};
  Owned<DatabaseCursorObject> joined(Select("select t1.x, n.k, t1.id from t1, n"));
  ASSERT_NE(joined.o, nullptr);
  // The list selects three columns, so the indexes 3 and 4 are past its end and give -1.
  const int32_t expected[] = {kDBText, kDBInt32, kDBText, -1, -1};
  for (int32_t column = 0; column < 5; ++column) {
    EXPECT_EQ(RecordSetColumnType(joined.o, column), expected[column]) << column;
  }
  Owned<DatabaseCursorObject> single(Select("select label, k from n"));
  ASSERT_NE(single.o, nullptr);
  // The list puts label first, but index 0 is answered by the table's own first column, k. A join,
  // by contrast, maps the index through the select list.
  EXPECT_EQ(RecordSetColumnType(single.o, 0), kDBInt32) << "one table: its cursor's answer, index unchanged";
}

// Keys after GROUP BY order the groups, by a column of the list or one
// that each group's first row gives.
TEST_F(SQLSelectEngine, AnOrderByAfterAGroupByOrdersTheGroups) {
  // The column b is not in the select list, so its value comes from the first row of each group:
  // "x" for 1 and "y" for 2. Descending order puts group 2 first.
  EXPECT_EQ(JoinedRows("select a, count(*) from t group by a order by b desc"),
            (std::vector<std::string>{"2,1", "1,1"}));
  EXPECT_EQ(JoinedRows("select a, count(*) from t group by a order by 1 desc"),
            (std::vector<std::string>{"2,1", "1,1"}));
  EXPECT_EQ(Error(), "0 ");
  // An ordering number counts the columns of the select list, which are two here, so 3 is refused.
  EXPECT_EQ(JoinedRows("select a, count(*) from t group by a order by 3"), (std::vector<std::string>{"nil"}));
  EXPECT_EQ(Error(), "201 Invalid column index");
}

TEST_F(SQLSelectEngine, NumbersWithExponentsReachTheEngineWhole) {
  Owned<DatabaseCursorObject> result(Select("select a from t where a > 1e3 and a < -2.5E-3 or a = 7e+2"));
  ASSERT_NE(result.o, nullptr);
  // Each number is passed on as it was written, sign, exponent and letter case included, and is
  // not turned into another form. The log writes "=" as #0, "<" as #1 and ">" as #2.
  EXPECT_EQ(tables.opens, (std::vector<std::string>{"t: AND a#2'1e3' OR a#1'-2.5E-3' a#0'7e+2'"}));
  EXPECT_EQ(Error(), "0 ");
}

// Reading the column no cursor has, first in each row, once released the
// last value to the inner table's cursor even after that cursor was freed.
TEST_F(SQLSelectEngine, ValuesAreReleasedOnceEachToTheCursorThatHandedThemOut) {
  tables.ghostField = "ghost";
  const std::vector<std::string> rows = JoinedRows("select t1.ghost, t2.v, t1.id from t1, t2");
  EXPECT_EQ(rows.size(), 9u);
  // The fourth row is the second of t1 with the first of t2. The ghost column reads as empty text
  // and does not end the statement.
  EXPECT_EQ(rows.at(3), ",one,2");
  int32_t handedOut = 0;
  for (const std::unique_ptr<FakeCursor>& cursor : tables.opened) {
    // The counts are compared for each cursor by itself. A value released to the wrong cursor
    // would leave the total right but these two numbers unequal.
    EXPECT_EQ(cursor->released, cursor->handedOut);
    handedOut += cursor->handedOut;
  }
  // Nine rows with two real values each make at least 18. The lower bound keeps the equality above
  // from passing with nothing handed out, and leaves the engine free to read a value more than
  // once.
  EXPECT_GE(handedOut, 18);
}

// Every cursor of the run-time's own results, whatever the statement made of
// it, moves back from its end to its last row, and stays at the end when
// moved on from there.
TEST_F(SQLSelectEngine, OwnCursorsMoveBackFromTheirEndToTheirLastRow) {
  // One case for each way a result is made: a join, a single table, an ordering and a grouping.
  // Each gives exactly three rows, which the fixed indexes 2, 1 and 0 below rely on.
  const struct {
    const char* sql;
    std::vector<std::string> rows;
  } cases[] = {
      {"select t1.x, t2.v from t1, t2 where t1.id = t2.fk", {"p", "r", "r"}},
      {"select x from t1", {"p", "q", "r"}},
      {"select x from t1 order by id desc", {"r", "q", "p"}},
      {"select x, count(*) from t1 group by x", {"p", "q", "r"}},
  };
  for (const auto& c : cases) {
    Owned<DatabaseCursorObject> result(Select(c.sql));
    ASSERT_NE(result.o, nullptr) << c.sql;
    auto first = [&] {
      OwnedString text(CursorColumnText(result.o, 0));
      return cursorEOFGetter(result.o, 0) ? std::string("EOF") : BytesOf(text.s);
    };
    std::vector<std::string> walked;
    for (; !cursorEOFGetter(result.o, 0); cursorMoveNext(result.o)) walked.push_back(first());
    EXPECT_EQ(walked, c.rows) << c.sql;
    cursorMoveNext(result.o);
    EXPECT_EQ(first(), "EOF") << c.sql;
    // This is the second move made at the end. A single step back must still reach the last row,
    // so moves past the end may not be counted up.
    cursorMoveNext(result.o);
    CursorMovePrev(result.o);
    EXPECT_EQ(first(), c.rows[2]) << c.sql;
    CursorMovePrev(result.o);
    EXPECT_EQ(first(), c.rows[1]) << c.sql;
    CursorMovePrev(result.o);
    EXPECT_EQ(first(), c.rows[0]) << c.sql;
    EXPECT_FALSE(cursorBOFGetter(result.o, 0)) << c.sql;
    // Past the first row: at the beginning, with no row, until a move on.
    CursorMovePrev(result.o);
    EXPECT_TRUE(cursorBOFGetter(result.o, 0)) << c.sql;
    EXPECT_EQ(first(), "") << c.sql;
    cursorMoveNext(result.o);
    EXPECT_FALSE(cursorBOFGetter(result.o, 0)) << c.sql;
    EXPECT_EQ(first(), c.rows[0]) << c.sql;
  }
}

// A "Do Until rs.BOF ... rs.MovePrevious" loop from the last row meets every
// row once and ends at the beginning, as the engines' own cursors do; MoveFirst
// and MoveLast leave the beginning, and a result without rows is at both ends.
TEST_F(SQLSelectEngine, MovingBackPastTheFirstRowReachesTheBeginning) {
  // The 300 rows alternate between two groups. The join with t, which has two rows, doubles them
  // to 600.
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 300; ++i) rows.push_back({std::to_string(i), i % 2 ? "a" : "b"});
  tables.tables["many"] = Table({"id", "g"}, rows);
  tables.tables["empty"] = Table({"id"}, {});
  const struct {
    const char* sql;
    int32_t rows;
  } cases[] = {
      {"select id from many", 300},
      {"select id from many order by id desc", 300},
      {"select g, count(*) from many group by g", 2},
      {"select many.id, t.b from many, t", 600},
  };
  for (const auto& c : cases) {
    const char* sql = c.sql;
    Owned<DatabaseCursorObject> result(Select(sql));
    ASSERT_NE(result.o, nullptr) << sql;
    EXPECT_FALSE(cursorBOFGetter(result.o, 0)) << sql;
    CursorMoveLast(result.o);
    int32_t seen = 0;
    // The loop counts the rows whose first column has text. The bound on seen stops it one row too
    // far if the beginning is never reported, so the test fails and does not hang.
    for (; !cursorBOFGetter(result.o, 0) && seen <= c.rows; CursorMovePrev(result.o)) {
      OwnedString value(CursorColumnText(result.o, 0));
      seen += StringLength(value.s) > 0;
    }
    EXPECT_EQ(seen, c.rows) << sql;
    EXPECT_TRUE(cursorBOFGetter(result.o, 0)) << sql;
    // With rows in the result, the beginning and the end are separate positions, and BOF must not
    // bring EOF with it.
    EXPECT_FALSE(cursorEOFGetter(result.o, 0)) << sql;
    CursorMovePrev(result.o);
    EXPECT_TRUE(cursorBOFGetter(result.o, 0)) << sql;
    for (void (*move)(DatabaseCursorObject*) : {&CursorMoveFirst, &CursorMoveLast}) {
      // Goes back to the beginning before each of the two moves, since the first of them has left
      // it. From the last row this takes as many steps as there are rows, which the bound allows
      // for.
      for (int32_t step = 0; step <= c.rows && !cursorBOFGetter(result.o, 0); ++step) CursorMovePrev(result.o);
      EXPECT_TRUE(cursorBOFGetter(result.o, 0)) << sql;
      move(result.o);
      EXPECT_FALSE(cursorBOFGetter(result.o, 0)) << sql;
      OwnedString value(CursorColumnText(result.o, 0));
      EXPECT_GT(StringLength(value.s), 0u) << sql;
    }
  }
  Owned<DatabaseCursorObject> none(Select("select id from empty"));
  ASSERT_NE(none.o, nullptr);
  EXPECT_TRUE(cursorBOFGetter(none.o, 0));
  EXPECT_TRUE(cursorEOFGetter(none.o, 0));
  CursorMovePrev(none.o);
  EXPECT_TRUE(cursorBOFGetter(none.o, 0));
}

TEST_F(SQLSelectEngine, JoinsCountTheirRowsFromTheirEndToo) {
  for (const char* sql : {"select x from t1", "select t1.x, t2.v from t1, t2 where t1.id = t2.fk"}) {
    Owned<DatabaseCursorObject> result(Select(sql));
    ASSERT_NE(result.o, nullptr);
    while (!cursorEOFGetter(result.o, 0)) cursorMoveNext(result.o);
    EXPECT_EQ(RecordSetRecordCount(result.o), 3) << sql;
    EXPECT_TRUE(cursorEOFGetter(result.o, 0)) << sql;
    CursorMovePrev(result.o);
    EXPECT_FALSE(cursorEOFGetter(result.o, 0)) << sql;
  }
}

// COUNT(*) reads no column: tables that share a column name, as every table
// with an "id" does, are counted without any column being ambiguous.
TEST_F(SQLSelectEngine, CountOverTablesSharingAColumnName) {
  tables.tables["acc"] = Table({"id", "name"}, {{"1", "cash"}, {"2", "bank"}, {"3", "loans"}});
  // The column acc has the same name as the table it points to, so line.acc and acc.id must be
  // told apart by their qualifier. Account 1 has two lines and account 2 one, while account 3 has
  // none and so is missing from the groups.
  tables.tables["line"] = Table({"id", "acc", "amount"}, {{"1", "1", "5"}, {"2", "2", "7"}, {"3", "1", "9"}});
  EXPECT_EQ(JoinedRows("select count(*) from line, acc where line.acc = acc.id"), std::vector<std::string>{"3"});
  EXPECT_EQ(JoinedRows("select acc.name, count(*) from acc, line where line.acc = acc.id group by acc.name"),
            (std::vector<std::string>{"bank,1", "cash,2"}));
  EXPECT_EQ(JoinedRows("select count(*), max(line.amount) from acc, line where line.acc = acc.id and acc.id = '1'"),
            std::vector<std::string>{"2,9"});
  EXPECT_EQ(Error(), "0 ");
  // Here id is read for the list, and both tables have it, so the statement is refused although
  // the count alone would pass.
  EXPECT_EQ(JoinedRows("select id, count(*) from acc, line group by name"), std::vector<std::string>{"nil"});
  EXPECT_EQ(Error(), "205 Ambiguous column reference: id");
}

// A step back shows a row the result kept as it went, not one of the
// statement run again: no table opens anew, however the result moves back,
// first or last, or counts its rows.
TEST_F(SQLSelectEngine, StepsBackReadKeptRowsWithoutOpeningTheTablesAgain) {
  Owned<DatabaseCursorObject> result(Select("select t1.x, t2.v from t1, t2 where t1.id = t2.fk"));
  ASSERT_NE(result.o, nullptr);
  auto row = [&] { return cursorEOFGetter(result.o, 0) ? std::string("EOF") : JoinedRow(result.o); };
  std::vector<std::string> walked;
  for (; !cursorEOFGetter(result.o, 0); cursorMoveNext(result.o)) walked.push_back(row());
  EXPECT_EQ(walked, (std::vector<std::string>{"p,one", "r,three", "r,trois"}));
  // Taken after the walk to the end, when the join has opened all it needs. The check at the end
  // of the test compares with this number.
  const size_t opens = tables.opens.size();
  std::vector<std::string> back;
  // Three rows take three steps back from the end, and the fourth reaches the beginning, where the
  // two empty columns join to ",".
  for (int step = 0; step < 4; ++step) {
    CursorMovePrev(result.o);
    back.push_back(row());
  }
  // The fourth step goes past the first row, to the beginning.
  EXPECT_EQ(back, (std::vector<std::string>{"r,trois", "r,three", "p,one", ","}));
  cursorMoveNext(result.o);
  EXPECT_EQ(row(), "p,one");
  CursorMoveLast(result.o);
  EXPECT_EQ(row(), "r,trois");
  CursorMoveFirst(result.o);
  EXPECT_EQ(row(), "p,one");
  EXPECT_EQ(RecordSetRecordCount(result.o), 3);
  EXPECT_EQ(row(), "p,one");
  cursorMoveNext(result.o);
  cursorMoveNext(result.o);
  EXPECT_EQ(row(), "r,trois");
  cursorMoveNext(result.o);
  EXPECT_EQ(row(), "EOF");
  EXPECT_EQ(tables.opens.size(), opens);
}

// Packs the raw bytes of the double into the value, so the engine gets the exact number and not a
// text of it.
FakeValue Number(double value) { return {kDBDouble, std::string(reinterpret_cast<const char*>(&value), sizeof value)}; }

// The engine compares the outer row's value itself, not its display text;
// NULL compares equal to nothing, under every operator.
TEST_F(SQLSelectEngine, JoinConditionsCarryTheOuterValueExactly) {
  FakeCursor& outer = tables.tables["o"] = FakeCursor{{"k"}, {}, {""}};
  // The sum 0.1 + 0.2 is not the double nearest to 0.3, so a value rounded for display would show
  // in the log. NULL and the empty text follow as two separate cases, since neither has characters
  // to show.
  outer.rows = {{Number(0.1 + 0.2)}, {Number(12345.678901234)}, {{kDBNull, ""}}, {{kDBText, ""}}};
  tables.tables["i"] = Table({"k"}, {});
  Owned<DatabaseCursorObject> result(Select("select o.k from o, i where o.k = i.k or i.k > o.k"));
  // The table i has no rows, so the search for a first joined row runs through all four rows of o
  // within the select itself, before any move. For the NULL row each comparison is replaced by a
  // pair joined with AND that carries no value, whereas the empty text keeps the operators #0 and
  // #2.
  EXPECT_EQ(tables.opens, (std::vector<std::string>{
                              "o: OR - -",
                              "i: OR k#0'0.30000000000000004' k#2'0.30000000000000004'",
                              "i: OR k#0'12345.678901234' k#2'12345.678901234'",
                              "i: OR AND k#8 k#9 AND k#8 k#9",
                              "i: OR k#0 k#2",  // the empty text
                          }));
}

}  // namespace
}  // namespace kq::test
