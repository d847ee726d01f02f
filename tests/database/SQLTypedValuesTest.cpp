// The run-time's own ORDER BY, GROUP BY and aggregates over a table of typed
// values, as an engine without SQL hands them out (Date, Time, TimeStamp,
// Currency, Boolean, texts of every text code, NULL), against SQLite over
// the same rows written as SQLite keeps them: dates and times as ISO text,
// Currency as a real, Boolean as 0 and 1. SQLite puts NULL first; the
// run-time puts it last, so SQLite's form orders by "is null" first.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "database/DatabaseCursor.h"
#include "database/SQLValueOrder.h"
#include "database/TypedRowsAgainstSQLite.h"

namespace kq::test {
namespace {

// Big-endian 16-bit words, as dates and times are handed out.
FakeValue Words(uint8_t type, std::initializer_list<uint16_t> words) {
  // The high byte goes first whatever the host's byte order: 2024 is 0x07E8, so the date {2024, 3,
  // 9} becomes the six bytes 07 E8 00 03 00 09.
  std::string bytes;
  for (uint16_t word : words) bytes += {static_cast<char>(word >> 8), static_cast<char>(word & 0xff)};
  return {type, bytes};
}

// The amount counts ten-thousandths, so 125000 is 12.5 and -30001 is -3.0001.
FakeValue Currency(int64_t tenThousandths) { return Raw(kDBCurrency, tenThousandths); }
// The count-and-character constructor keeps the zero byte. Built from a C string, false would come
// out with no bytes at all.
FakeValue Boolean(bool value) { return {kDBBoolean, std::string(1, value ? '\x01' : '\x00')}; }

// Holds one table in both engines, so that a test can put the same question to each and compare
// the answers. The row with id 4 is NULL in every other column, which brings NULL into each
// ordering, grouping and aggregate.
class SQLTypedValues : public TypedRowsAgainstSQLite {
 protected:
  void SetUp() override {
    LoadSQLitePlugin();
    // The position of a name is the index of its value in a row, counted from 0: g is 10. The SQL
    // column list given to HoldTwice must keep the same order.
    const std::vector<std::string> names = {"id", "d", "tm", "ts", "c", "b", "t4", "t14", "t16", "t18", "g"};
    // Each row is written twice, as typed values and as the SQL tuple of the same values, so a
    // change to one half must be made in the other too. Neighbours are close on purpose: 12.5 and
    // 12.5001 differ by the smallest Currency step, and pear and Pear only by case.
    const std::vector<TypedRow> rows = {
        {{Int(1), Words(kDBDate, {2024, 3, 9}), Words(kDBTime, {23, 5, 0}), Words(kDBTimeStamp, {2024, 3, 9, 8, 0, 0}),
          Currency(125000), Boolean(true), {kDBBytes4, "pear"}, {kDBBlob, "b"}, {kDBBytes16, "Mango"},
          handles.Text("kiwi"), {kDBBytes4, "x"}},
         "(1, '2024-03-09', '23:05:00', '2024-03-09 08:00:00', 12.5, 1, 'pear', 'b', 'Mango', 'kiwi', 'x')"},
        {{Int(2), Words(kDBDate, {1999, 12, 31}), Words(kDBTime, {0, 0, 1}), Words(kDBTimeStamp, {2024, 3, 9, 7, 59, 59}),
          Currency(-30000), Boolean(false), {kDBBytes4, "Apple"}, {kDBBlob, "a"}, {kDBBytes16, "apple"},
          handles.Text("Kiwi"), {kDBBytes4, "y"}},
         "(2, '1999-12-31', '00:00:01', '2024-03-09 07:59:59', -3, 0, 'Apple', 'a', 'apple', 'Kiwi', 'y')"},
        {{Int(3), Words(kDBDate, {2024, 1, 20}), Words(kDBTime, {12, 0, 0}), Words(kDBTimeStamp, {2023, 12, 31, 23, 0, 0}),
          Currency(125001), Boolean(true), {kDBBytes4, "apple"}, {kDBBlob, "c"}, {kDBBytes16, "Zoo"},
          handles.Text("banana"), {kDBBytes4, "x"}},
         "(3, '2024-01-20', '12:00:00', '2023-12-31 23:00:00', 12.5001, 1, 'apple', 'c', 'Zoo', 'banana', 'x')"},
        {{Int(4), Null(), Null(), Null(), Null(), Null(), Null(), Null(), Null(), Null(), Null()},
         "(4, null, null, null, null, null, null, null, null, null, null)"},
        {{Int(5), Words(kDBDate, {2024, 3, 10}), Words(kDBTime, {9, 30, 0}), Words(kDBTimeStamp, {2025, 1, 1, 0, 0, 0}),
          Currency(5000), Boolean(false), {kDBBytes4, "Pear"}, {kDBBlob, "ab"}, {kDBBytes16, "mango"},
          handles.Text("Banana"), {kDBBytes4, "y"}},
         "(5, '2024-03-10', '09:30:00', '2025-01-01 00:00:00', 0.5, 0, 'Pear', 'ab', 'mango', 'Banana', 'y')"},
        {{Int(6), Words(kDBDate, {2024, 2, 29}), Words(kDBTime, {12, 0, 30}), Words(kDBTimeStamp, {2024, 2, 29, 12, 0, 0}),
          Currency(-30001), Boolean(true), {kDBBytes4, "fig"}, {kDBBlob, "B"}, {kDBBytes16, "Fig"},
          handles.Text("cherry"), {kDBBytes4, "z"}},
         "(6, '2024-02-29', '12:00:30', '2024-02-29 12:00:00', -3.0001, 1, 'fig', 'B', 'Fig', 'cherry', 'z')"},
    };
    // Column c is declared real so that SQLite keeps the whole number -3 as a floating value like
    // the others. The date and text columns have no declared type and keep their text as written.
    HoldTwice("typed", names, "id integer, d, tm, ts, c real, b integer, t4, t14, t16, t18, g", rows);
  }
};

// Each column in both directions: the ids in the order of its values.
TEST_F(SQLTypedValues, OrderByEveryTypeMatchesSQLite) {
  // Column b is left out because its values repeat. No second key is given here, so a repeated
  // value in a listed column would leave the order of its rows to each engine.
  for (const char* column : {"d", "tm", "ts", "c", "t4", "t14", "t16", "t18"}) {
    for (const char* direction : {"", " desc"}) {
      const std::string ours = std::string("select id from typed order by ") + column + direction;
      // The direction is applied to both keys, so NULL comes last ascending and first descending.
      // For d that gives the ids 2, 3, 6, 1, 5, 4 and, with desc, 4, 5, 1, 6, 3, 2.
      const std::string theirs = std::string("select id from typed order by ") + column + " is null" + direction + ", " +
                                 column + " collate kq" + direction;
      EXPECT_EQ(SelectRows(database.o, ours), direct->Select(theirs)) << ours;
    }
  }
  // Booleans tie among themselves: the id breaks the tie.
  EXPECT_EQ(SelectRows(database.o, "select id from typed order by b, 1"),
            direct->Select("select id from typed order by b is null, b, id"));
}

TEST_F(SQLTypedValues, GroupByAndAggregatesMatchSQLite) {
  // The run-time's statement, first in each pair, has no ORDER BY: its groups are expected in the
  // order of their key, NULL last. SQLite has to be told that order. Grouped by g, sum(c) gives
  // 25.0001 for x (12.5 + 12.5001), -2.5 for y, -3.0001 for z, and then the NULL group.
  const std::vector<std::pair<std::string, std::string>> statements = {
      {"select count(*), sum(c), avg(c), min(c), max(c) from typed group by g",
       "select count(*), sum(c), avg(c), min(c), max(c) from typed group by g order by g is null, g collate kq"},
      {"select g, min(t4), max(t4), min(t18), max(t18), min(t16), max(t14) from typed group by g",
       "select g, min(t4 collate kq), max(t4 collate kq), min(t18 collate kq), max(t18 collate kq), "
       "min(t16 collate kq), max(t14 collate kq) from typed group by g order by g is null, g collate kq"},
      {"select count(*) from typed group by b", "select count(*) from typed group by b order by b is null, b"},
      {"select count(*), min(id) from typed group by t18",
       "select count(*), min(id) from typed group by t18 order by t18 is null, t18 collate kq"},
      {"select count(*), max(id) from typed group by d", "select count(*), max(id) from typed group by d order by d is null, d"},
      {"select count(*), sum(c), min(t4), max(t18) from typed",
       "select count(*), sum(c), min(t4 collate kq), max(t18 collate kq) from typed"},
  };
  for (const auto& [ours, theirs] : statements) {
    const Rows mine = SelectRows(database.o, ours);
    const Rows sqlite = direct->Select(theirs);
    // The sizes are asserted, not just expected, because the loops below index both results by the
    // counts of the first.
    ASSERT_EQ(mine.size(), sqlite.size()) << ours;
    for (size_t r = 0; r < mine.size(); ++r) {
      ASSERT_EQ(mine[r].size(), sqlite[r].size()) << ours;
      for (size_t c = 0; c < mine[r].size(); ++c) {
        // A cell counts as a number when its last character is a digit, which also covers negative
        // amounts. That holds only while the texts selected above end in letters: a date would
        // pass too, and std::stod would read just its year. The tolerance lets sums and averages
        // differ in floating rounding, yet stays far below one Currency step of 0.0001.
        const bool numeric = !sqlite[r][c].empty() && (std::isdigit(static_cast<unsigned char>(sqlite[r][c].back())));
        if (numeric && !mine[r][c].empty() && std::isdigit(static_cast<unsigned char>(mine[r][c].back())))
          EXPECT_NEAR(std::stod(mine[r][c]), std::stod(sqlite[r][c]), 1e-9) << ours << " row " << r << " column " << c;
        else
          EXPECT_EQ(mine[r][c], sqlite[r][c]) << ours << " row " << r << " column " << c;
      }
    }
  }
}

// What SQLite keeps as text the run-time hands back typed: dates stay dates
// through MIN and MAX, NULL keeps its own group apart from the empty text.
TEST_F(SQLTypedValues, ExtremesKeepTheirTypesAndNullStaysApart) {
  // The NULL row takes no part in the extremes. Since NULL sorts last, counting it would leave
  // each max empty.
  EXPECT_EQ(SelectRows(database.o, "select min(d), max(ts), max(b), min(b) from typed"),
            (Rows{{"1999-12-31", "2025-01-01 00:00:00", "true", "false"}}));
  // Row 3 is id 4 and column 10 is g. Only the run-time's table changes here, so the expected rows
  // are written out instead of asked from SQLite. Both special groups read as "", and only their
  // places tell them apart: the empty text first, NULL last.
  tables.tables["typed"].rows[3][10] = {kDBBytes4, ""};
  tables.tables["typed"].rows[2][10] = Null();
  EXPECT_EQ(SelectRows(database.o, "select g, count(*) from typed group by g"),
            (Rows{{"", "1"}, {"x", "1"}, {"y", "2"}, {"z", "1"}, {"", "1"}}));
}

// Compares values directly, without a table or a statement.
TEST(SQLValueOrder, TypedValuesCompareInTheirOwnOrder) {
  TULOstring kiwi = MakeString("kiwi");
  const std::string handle(reinterpret_cast<const char*>(&kiwi), sizeof kiwi);
  const TextEncodingCode encoding = StringEncoding(kiwi);
  // A string handle's value is kept as the bytes of its encoding code followed by the characters,
  // not as the handle itself.
  const std::string kept = std::string(reinterpret_cast<const char*>(&encoding), sizeof encoding) + "kiwi";
  auto words = [](uint8_t type, std::initializer_list<uint16_t> list) {
    const FakeValue v = Words(type, list);
    return SQLValue{v.type, v.bytes};
  };
  auto raw = [](const FakeValue& v) { return SQLValue{v.type, v.bytes}; };
  // Listed strictly ascending: numbers, texts, times, dates with timestamps, Booleans, NULL.
  // Numbers of different types compare by amount: -1.0001, -1, 0.5, 0.75, 7. A date ranks as its
  // own midnight, so 2000-01-01 comes before 00:00:01 of that day, which comes before 2000-01-02.
  const SQLValue ordered[] = {raw(Currency(-10001)), raw(Int(-1)), raw(Currency(5000)), raw(Raw<double>(kDBDouble, 0.75)),
                              raw(Currency(10000 * 7)),
                              {kDBBytes4, "Apple"}, {kDBText, "apple"}, {kDBBlob, "b"}, {kDBStringHandle, kept},
                              {kDBBytes16, "kiwi2"}, {kDBBytes15, "z"},
                              words(kDBTime, {23, 59, 59}), words(kDBDate, {2000, 1, 1}),
                              words(kDBTimeStamp, {2000, 1, 1, 0, 0, 1}), words(kDBDate, {2000, 1, 2}),
                              raw(Boolean(false)), raw(Boolean(true)), {kDBNull, ""}};
  const size_t count = sizeof ordered / sizeof ordered[0];
  // Every pair is tried both ways round and each value against itself, and the result must be
  // exactly -1, 0 or 1, not merely of the right sign.
  for (size_t i = 0; i < count; ++i)
    for (size_t j = 0; j < count; ++j)
      EXPECT_EQ(SQLCompareValues(ordered[i], ordered[j]), i < j ? -1 : (i > j ? 1 : 0)) << i << " " << j;
  // 70000 ten-thousandths equal the integer 7, so values of different types can tie.
  EXPECT_EQ(SQLCompareValues(raw(Currency(70000)), raw(Int(7))), 0);
  // The encoding code in front of the kept text must not count as characters, or these two would
  // differ.
  EXPECT_EQ(SQLCompareValues({kDBStringHandle, kept}, {kDBBytes4, "kiwi"}), 0);
  // A value of type 13 ties with NULL even though it holds a byte.
  EXPECT_EQ(SQLCompareValues({13, "x"}, {kDBNull, ""}), 0);
  RuntimeUnlockString(kiwi);
}

}  // namespace
}  // namespace kq::test
