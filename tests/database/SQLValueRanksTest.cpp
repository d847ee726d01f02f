// One table of typed rows as an engine without SQL hands them out (doubles
// with NaN and both zeros, one text as UTF-8, Latin-1 and UTF-16 strings and
// as plain bytes, whole numbers past what a double holds exactly, NULL and a
// text among numbers), ordered, grouped and aggregated by the run-time's own
// engine and by SQLite over the same rows. SQLite keeps NaN as NULL, which
// falls at one end as NaN does here; its SUM and AVG read a text as 0 where
// here only numbers take part, so SQLite's form leaves the texts out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "database/DatabaseCursor.h"
#include "database/SQLValueOrder.h"
#include "database/TypedRowsAgainstSQLite.h"

namespace kq::test {
namespace {

FakeValue Int64(int64_t value) { return Raw(kDBInt64, value); }
FakeValue Double(double value) { return Raw(kDBDouble, value); }

const double kNaN = std::numeric_limits<double>::quiet_NaN();

class SQLValueRanks : public TypedRowsAgainstSQLite {
 protected:
  void SetUp() override {
    const std::string e = "\xC3\xA9";  // é in UTF-8
    const FakeValue utf8 = handles.Text(e, kEncodingUTF8);
    const FakeValue latin1 = handles.Text("\xE9", kEncodingLatin1);
    const FakeValue utf16 = handles.Text(std::string("\xE9\x00", 2), kEncodingUTF16);
    const int64_t big = int64_t{1} << 62;
    // id, d (the doubles), t (the texts), g (the group), v (the aggregated values)
    const std::vector<TypedRow> rows = {
        {{Int(1), Double(3), {kDBText, "e"}, Int(1), Int64(9007199254740993)}, "(1, 3.0, 'e', 1, 9007199254740993)"},
        {{Int(2), Double(kNaN), utf8, Int(1), Int64(4611686018427387904)}, "(2, null, 'é', 1, 4611686018427387904)"},
        {{Int(3), Double(1), latin1, Int(2), Int64(big)}, "(3, 1.0, 'é', 2, 4611686018427387904)"},
        {{Int(4), Double(5), {kDBText, "f"}, Int(2), Int(1)}, "(4, 5.0, 'f', 2, 1)"},
        {{Int(5), Double(kNaN), latin1, Int(2), Int64(-big)}, "(5, null, 'é', 2, -4611686018427387904)"},
        {{Int(6), Double(2), {kDBText, e}, Int(3), Null()}, "(6, 2.0, 'é', 3, null)"},
        {{Int(7), Double(4), {kDBText, "E"}, Int(3), Null()}, "(7, 4.0, 'E', 3, null)"},
        {{Int(8), Double(-0.0), utf16, Int(4), Double(-1.5)}, "(8, -0.0, 'é', 4, -1.5)"},
        {{Int(9), Double(0.0), utf8, Int(4), Null()}, "(9, 0.0, 'é', 4, null)"},
        {{Int(10), Double(6), {kDBText, "F"}, Int(4), Int(-2)}, "(10, 6.0, 'F', 4, -2)"},
        {{Int(11), Double(kNaN), {kDBText, "d"}, Int(5), {kDBText, "abc"}}, "(11, null, 'd', 5, 'abc')"},
        {{Int(12), Double(0.5), latin1, Int(5), Double(2.25)}, "(12, 0.5, 'é', 5, 2.25)"},
    };
    const std::vector<std::string> names = {"id", "d", "t", "g", "v"};
    HoldTwice("r", names, "id integer, d real, t text, g integer, v", rows);
  }
};

// A number of SQLite's as the run-time writes it may differ in its last
// digits or its form; a whole number must be the same whole number.
void ExpectSameValue(const std::string& mine, const std::string& theirs, const std::string& where) {
  if (mine == theirs) return;
  const bool whole = !theirs.empty() && theirs.find_first_not_of("-0123456789") == std::string::npos;
  char* endMine = nullptr;
  char* endTheirs = nullptr;
  const double a = std::strtod(mine.c_str(), &endMine);
  const double b = std::strtod(theirs.c_str(), &endTheirs);
  const bool numbers = !mine.empty() && !theirs.empty() && *endMine == 0 && *endTheirs == 0;
  if (whole || !numbers) {
    EXPECT_EQ(mine, theirs) << where;
  } else {
    EXPECT_NEAR(a, b, 1e-9 * std::max(1.0, std::fabs(b))) << where;
  }
}

void ExpectSameRows(const Rows& mine, const Rows& theirs, const std::string& statement) {
  ASSERT_EQ(mine.size(), theirs.size()) << statement;
  for (size_t r = 0; r < mine.size(); ++r) {
    ASSERT_EQ(mine[r].size(), theirs[r].size()) << statement;
    for (size_t c = 0; c < mine[r].size(); ++c)
      ExpectSameValue(mine[r][c], theirs[r][c], statement + " row " + std::to_string(r) + " column " + std::to_string(c));
  }
}

TEST_F(SQLValueRanks, OrderGroupsAndAggregatesMatchSQLite) {
  // SUM and AVG as the run-time takes them: numbers only, NULL when there is none.
  const std::string number = "(case when typeof(v) in ('integer', 'real') then v end)";
  const std::vector<std::pair<std::string, std::string>> statements = {
      // NaN last among the numbers, as SQLite's NULL; -0.0 and 0.0 tie and the id decides.
      {"select id from r order by d", "select id from r order by d is null, d, id"},
      {"select id from r order by d desc", "select id from r order by d is null desc, d desc, id"},
      {"select id from r order by d desc, 1 desc", "select id from r order by d is null desc, d desc, id desc"},
      // NaN is one group; so are -0.0 and 0.0.
      {"select count(*), min(id), max(id) from r group by d",
       "select count(*), min(id), max(id) from r group by d order by d is null, d"},
      // é in every encoding is one text: one group, one place.
      {"select id from r order by t", "select id from r order by t collate kq, id"},
      {"select id from r order by t desc", "select id from r order by t collate kq desc, id"},
      {"select t, count(*), min(id) from r group by t",
       "select t, count(*), min(id) from r group by t collate kq order by t collate kq"},
      {"select min(t), max(t) from r", "select min(t collate kq), max(t collate kq) from r"},
      // Aggregates per group: whole sums stay whole, NULL takes no part,
      // MIN and MAX keep their values' types and rank texts above numbers.
      {"select g, count(*), sum(v), avg(v), min(v), max(v) from r group by g",
       "select g, count(*), sum(" + number + "), sum(" + number + ") * 1.0 / count(" + number +
           "), min(v), max(v) from r group by g order by g"},
      // Past 64 bits SQLite's SUM fails; its TOTAL goes on as a double, as SUM does here.
      {"select count(*), sum(v), min(v), max(v) from r", "select count(*), total(" + number + "), min(v), max(v) from r"},
  };
  for (const auto& [ours, theirs] : statements) ExpectSameRows(SelectRows(database.o, ours), direct->Select(theirs), ours);
}

// Where SQLite has no NaN to answer with.
TEST_F(SQLValueRanks, NaNRanksAboveEveryNumberAndFormsOneGroup) {
  const Rows groups = SelectRows(database.o, "select count(*), max(d) from r group by d");
  ASSERT_EQ(groups.size(), 9u);
  EXPECT_EQ(groups.back()[0], "3");
  const std::string nan = groups.back()[1];
  EXPECT_NE(nan.find_first_of("nN"), std::string::npos) << nan;
  EXPECT_EQ(SelectRows(database.o, "select min(d), max(d) from r group by g"),
            (Rows{{"3", nan}, {"1", nan}, {"2", "4"}, {"0", "6"}, {"0.5", nan}}));
}

// MIN and MAX hand out the value found as it was handed in, and SUM of whole
// numbers a whole number while it fits, a double past that; SUM and AVG of
// no number are NULL.
TEST_F(SQLValueRanks, AggregatesHandOutTypedValues) {
  auto first = [this](const std::string& sql, int32_t column) {
    OwnedString text(MakeString(sql));
    Owned<DatabaseCursorObject> result(databaseSQLSelect(database.o, text.s));
    const void* bytes = nullptr;
    uint8_t type = 0;
    uint32_t length = 0;
    if (result.o && !cursorEOFGetter(result.o, 0))
      result.o->cursor->columnValue(result.o->handle, column, &bytes, &type, &length);
    return FakeValue{type, bytes ? std::string(static_cast<const char*>(bytes), length) : std::string()};
  };
  const std::string sql = "select max(v), min(v), sum(v), sum(d), avg(v) from r group by g";
  EXPECT_EQ(first(sql, 0).type, kDBInt64);
  EXPECT_EQ(first(sql, 0).bytes, Int64(4611686018427387904).bytes);
  EXPECT_EQ(first(sql, 1).bytes, Int64(9007199254740993).bytes);
  EXPECT_EQ(first(sql, 2).type, kDBInt64);
  EXPECT_EQ(first(sql, 2).bytes, Int64(4620693217682128897).bytes);
  EXPECT_EQ(first(sql, 3).type, kDBDouble);
  EXPECT_EQ(first(sql, 4).type, kDBDouble);
  tables.tables["wide"] = FakeCursor{{"v"}, {{Int64(INT64_MAX)}, {Int(1)}, {Int(-1)}}, {""}};
  const FakeValue past = first("select sum(v) from wide", 0);
  ASSERT_EQ(past.type, kDBDouble);
  double sum = 0;
  std::memcpy(&sum, past.bytes.data(), sizeof sum);
  EXPECT_NEAR(sum, 9223372036854775807.0, 4096.0);
  tables.tables["none"] = FakeCursor{{"v"}, {{Null()}, {{kDBText, "x"}}}, {""}};
  EXPECT_EQ(SelectRows(database.o, "select count(*), sum(v), avg(v), min(v), max(v) from none"),
            (Rows{{"2", "", "", "x", "x"}}));
  tables.tables["empty"] = FakeCursor{{"v"}, {}, {""}};
  EXPECT_EQ(SelectRows(database.o, "select count(*), sum(v), avg(v), min(v) from empty"), (Rows{{"0", "", "", ""}}));
}

}  // namespace
}  // namespace kq::test
