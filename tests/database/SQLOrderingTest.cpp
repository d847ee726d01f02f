#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/FakeTables.h"
#include "database/FakeTablesTest.h"
#include "database/SQLSortedCursor.h"
#include "database/SQLValueOrder.h"
#include "support/LoadDivisor.h"

namespace kq::test {
namespace {

class SQLOrdering : public FakeTablesTest {
 protected:
  void SetUp() override {
    tables.tables["t"] = Table({"g", "v", "s"}, {{"b", "10", "B"}, {"a", "", "a"}, {"b", "20", "A"}, {"a", "5", "b"}});
    tables.tables["empty"] = Table({"g", "v"}, {});
  }
};

TEST_F(SQLOrdering, KeysInOrderWithDescendingOnesReversed) {
  EXPECT_EQ(JoinedRows("select g, s from t order by 1 desc, s"),
            (std::vector<std::string>{"b,A", "b,B", "a,a", "a,b"}));
  EXPECT_EQ(JoinedRows("select s from t order by s"), (std::vector<std::string>{"A", "a", "B", "b"}));
  EXPECT_EQ(JoinedRows("select s from t order by g, v desc"), (std::vector<std::string>{"b", "a", "A", "B"}));
  EXPECT_EQ(JoinedRows("select g from empty order by g"), std::vector<std::string>{});
}

// UTF-8 texts compare by character: letters the collation ranks keep their
// places beside their base letters, and every other character comes after
// them all by code point, never among unrelated letters. Texts whose bytes
// are no UTF-8 (Mac Roman here) are weighed byte by byte; one that weighs as
// a UTF-8 text does stays a group of its own, next to it.
TEST_F(SQLOrdering, UTF8TextsOrderByCharacterAndSingleByteTextsByTheTable) {
  std::vector<std::vector<std::string>> names;
  for (const char* name : {"Adam", "Bob", "Eve", "日本", "Loans", "Zoe", "Çelik", "Émile", "Åsa", "Ødegaard", "Олег",
                           "emu", "ζeta", "Ève"})
    names.push_back({name});
  tables.tables["names"] = Table({"name"}, names);
  EXPECT_EQ(JoinedRows("select name from names order by name"),
            (std::vector<std::string>{"Adam", "Åsa", "Bob", "Çelik", "Eve", "Émile", "Ève", "emu", "Loans", "Ødegaard",
                                      "Zoe", "ζeta", "Олег", "日本"}));
  EXPECT_EQ(JoinedRows("select name from names where name <> 'Bob' order by name desc").front(), "日本");
  tables.tables["bytes"] = Table({"name"}, {{"Eve"}, {"\x83mile"}, {"Zoe"}, {"\xe6te"}, {"Adam"}, {"Émile"}, {"emu"},
                                            {"\x83mile"}});
  EXPECT_EQ(JoinedRows("select name, count(*) from bytes group by name"),
            (std::vector<std::string>{"Adam,1", "Eve,1", "\x83mile,2", "Émile,1", "\xe6te,1", "emu,1", "Zoe,1"}));
}

FakeValue Int(int32_t value) { return {kDBInt32, std::string(reinterpret_cast<const char*>(&value), sizeof value)}; }

TEST_F(SQLOrdering, GroupsFoldRunsOfEqualKeys) {
  tables.tables["nums"] = FakeCursor{{"g", "v"}, {}, {"", ""}};
  tables.tables["nums"].rows = {{{kDBText, "b"}, Int(10)}, {{kDBText, "a"}, Int(5)}, {{kDBText, "b"}, Int(20)},
                                {{kDBText, "a"}, {kDBText, "text"}}};
  // MAX ranks a text above every number, as ORDER BY does; SUM takes numbers only.
  EXPECT_EQ(JoinedRows("select g, sum(v), count(*), min(v), max(v) from nums group by g"),
            (std::vector<std::string>{"a,5,2,5,text", "b,30,2,10,20"}));
  // Without GROUP BY all rows are one group, whatever the ORDER BY, even none.
  EXPECT_EQ(JoinedRows("select count(*) from t order by g"), (std::vector<std::string>{"4"}));
  EXPECT_EQ(JoinedRows("select count(*), max(v) from empty"), (std::vector<std::string>{"0,"}));
}

// A value that is not a number takes no part, as NULL takes none: it
// weighed as the running mean, which divided the sum by every row.
TEST_F(SQLOrdering, AverageTakesNumbersOnly) {
  tables.tables["n"] = FakeCursor{{"v"}, {}, {""}};
  const double values[] = {10, 20};
  auto number = [](double v) { return FakeValue{kDBDouble, std::string(reinterpret_cast<const char*>(&v), 8)}; };
  tables.tables["n"].rows = {{number(values[0])}, {{kDBText, ""}}, {number(values[1])}};
  OwnedString text(MakeString("select avg(v) from n"));
  Owned<DatabaseCursorObject> result(databaseSQLSelect(database.o, text.s));
  ASSERT_NE(result.o, nullptr);
  const void* bytes = nullptr;
  uint8_t type = 0;
  uint32_t length = 0;
  result.o->cursor->columnValue(result.o->handle, 0, &bytes, &type, &length);
  ASSERT_EQ(type, kDBDouble);
  double average = 0;
  std::memcpy(&average, bytes, sizeof average);
  EXPECT_NEAR(average, 15.0, 1e-9);
  TULOstring name = result.o->cursor->columnName(result.o->handle, 0);
  EXPECT_EQ(name, nullptr);
}

TEST_F(SQLOrdering, GroupedResultsMoveFirstLastAndBack) {
  OwnedString text(MakeString("select g, count(*) from t group by g"));
  Owned<DatabaseCursorObject> result(databaseSQLSelect(database.o, text.s));
  ASSERT_NE(result.o, nullptr);
  CursorMoveLast(result.o);
  OwnedString last(CursorColumnText(result.o, 0));
  EXPECT_EQ(BytesOf(last.s), "b");
  CursorMovePrev(result.o);
  OwnedString previous(CursorColumnText(result.o, 0));
  EXPECT_EQ(BytesOf(previous.s), "a");
  CursorMoveFirst(result.o);
  OwnedString first(CursorColumnText(result.o, 0));
  EXPECT_EQ(BytesOf(first.s), "a");
}

// A grouped result keeps its groups: moving back reads the groups found,
// and opens no table again.
TEST_F(SQLOrdering, GroupedResultsMoveBackWithoutRunningAgain) {
  tables.tables["many"] = FakeCursor{{"g", "v"}, {}, {"", ""}};
  for (int i = 0; i < 40; ++i) tables.tables["many"].rows.push_back({{kDBText, "k" + std::to_string(i % 7)}, Int(i)});
  const std::vector<std::string> expected = JoinedRows("select g, count(*), sum(v) from many group by g");
  ASSERT_EQ(expected.size(), 7u);
  OwnedString text(MakeString("select g, count(*), sum(v) from many group by g"));
  Owned<DatabaseCursorObject> result(databaseSQLSelect(database.o, text.s));
  ASSERT_NE(result.o, nullptr);
  const size_t opens = tables.opens.size();
  for (size_t group = 0; group < expected.size(); ++group, cursorMoveNext(result.o))
    EXPECT_EQ(JoinedRow(result.o), expected[group]);
  EXPECT_TRUE(cursorEOFGetter(result.o, 0));
  for (size_t group = expected.size(); group-- > 0;) {
    CursorMovePrev(result.o);
    EXPECT_EQ(JoinedRow(result.o), expected[group]) << group;
  }
  EXPECT_FALSE(cursorBOFGetter(result.o, 0));
  CursorMovePrev(result.o);
  EXPECT_TRUE(cursorBOFGetter(result.o, 0));
  EXPECT_EQ(JoinedRow(result.o), ",,");
  CursorMoveLast(result.o);
  EXPECT_EQ(JoinedRow(result.o), expected.back());
  CursorMoveFirst(result.o);
  EXPECT_EQ(JoinedRow(result.o), expected[0]);
  cursorMoveNext(result.o);
  EXPECT_EQ(JoinedRow(result.o), expected[1]);
  EXPECT_EQ(tables.opens.size(), opens);

  // All rows one group: every move lands on it.
  OwnedString whole(MakeString("select count(*), sum(v) from many"));
  Owned<DatabaseCursorObject> one(databaseSQLSelect(database.o, whole.s));
  ASSERT_NE(one.o, nullptr);
  const size_t opensOfOne = tables.opens.size();
  cursorMoveNext(one.o);
  EXPECT_TRUE(cursorEOFGetter(one.o, 0));
  for (void (*move)(DatabaseCursorObject*) : {&CursorMovePrev, &CursorMoveLast, &CursorMoveFirst}) {
    move(one.o);
    EXPECT_FALSE(cursorEOFGetter(one.o, 0));
    OwnedString count(CursorColumnText(one.o, 0));
    OwnedString sum(CursorColumnText(one.o, 1));
    EXPECT_EQ(BytesOf(count.s) + "," + BytesOf(sum.s), "40,780");
  }
  EXPECT_EQ(tables.opens.size(), opensOfOne);
}

template <typename T>
SQLValue Typed(uint8_t type, T value) {
  return {type, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}

// Numbers before texts before NULL and the codes that read as nil, whichever comes first.
TEST(SQLValueOrder, MixedValuesCompareTheSameBothWays) {
  const SQLValue ordered[] = {Typed<int16_t>(2, 2), Typed<double>(7, 2.5), Typed<int64_t>(19, 3),
                              {5, "A"}, {15, "a"}, {5, "B"}};
  const size_t count = sizeof ordered / sizeof ordered[0];
  for (size_t i = 0; i < count; ++i)
    for (size_t j = 0; j < count; ++j)
      EXPECT_EQ(SQLCompareValues(ordered[i], ordered[j]), i < j ? -1 : (i > j ? 1 : 0)) << i << " " << j;
  const SQLValue others[] = {{0, ""}, {13, "code 13"}, {200, "x"}};
  for (const SQLValue& other : others) {
    EXPECT_EQ(SQLCompareValues(ordered[0], other), -1);
    EXPECT_EQ(SQLCompareValues(other, ordered[5]), 1);
    EXPECT_EQ(SQLCompareValues(other, others[0]), 0);
  }
}

// Whole numbers of every width, the 64-bit neighbours at both ends included,
// beside a double between them and a value too short for its code (none: 0).
TEST(SQLValueOrder, WholeNumbersCompareExactly) {
  const SQLValue ordered[] = {Typed<int64_t>(19, INT64_MIN), Typed<int64_t>(19, INT64_MIN + 1),
                              Typed<int32_t>(3, INT32_MIN), Typed<int16_t>(2, -1), {3, "ab"},
                              Typed<double>(7, 0.5), Typed<int16_t>(2, 1), Typed<int32_t>(3, INT32_MAX),
                              Typed<int64_t>(19, INT64_MAX - 1), Typed<int64_t>(19, INT64_MAX)};
  const size_t count = sizeof ordered / sizeof ordered[0];
  for (size_t i = 0; i < count; ++i)
    for (size_t j = 0; j < count; ++j)
      EXPECT_EQ(SQLCompareValues(ordered[i], ordered[j]), i < j ? -1 : (i > j ? 1 : 0)) << i << " " << j;
}

TEST_F(SQLOrdering, WideRowsAndManyColumnsAreOrdered) {
  std::vector<std::string> names;
  std::vector<std::string> row;
  for (int c = 0; c < 200; ++c) {
    names.push_back("c" + std::to_string(c));
    row.push_back(std::to_string(c));
  }
  tables.tables["wide"] = Table(names, {row, row});
  EXPECT_EQ(JoinedRows("select c199, c0 from wide order by c150").size(), 2u);
  const std::string half(400000, 'x');
  tables.tables["big"] = Table({"a", "b"}, {{half, half}, {"1", "2"}, {half, "1"}});
  EXPECT_EQ(JoinedRows("select b from big order by a, b").size(), 3u);
}

// A million 64-bit values, 8,000,000 bytes against a budget of 640,000: runs
// spilled to row caches and merged once.
TEST(SQLOrderingLoad, RowsBeyondTheMemoryBudgetAreSpilledAndInOrder) {
  const int32_t rows = LoadScaled(1000000);
  ASSERT_GT(int64_t(rows) * 8, int64_t(SQLSortBudget));
  FakeTablesDatabase tables;
  FakeCursor& big = tables.tables["big"] = FakeCursor{{"n"}, {}, {""}};
  big.rows.reserve(size_t(rows));
  uint32_t seed = 12345;
  for (int32_t i = 0; i < rows; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int64_t value = int64_t(seed >> 4) * 1000;
    big.rows.push_back({FakeValue{kDBInt64, std::string(reinterpret_cast<const char*>(&value), sizeof value)}});
  }
  DatabaseEngineRecord engine = FakeTablesRecord();
  Owned<DatabaseObject> database(TULOdbDatabaseFromDBDatabase(&tables, &engine));
  OwnedString text(MakeString("select n from big order by n desc"));
  Owned<DatabaseCursorObject> result(databaseSQLSelect(database.o, text.s));
  ASSERT_NE(result.o, nullptr);
  int32_t count = 0;
  int64_t previous = INT64_MAX;
  bool ordered = true;
  for (; !cursorEOFGetter(result.o, 0); cursorMoveNext(result.o), ++count) {
    const void* bytes = nullptr;
    uint8_t type = 0;
    uint32_t length = 0;
    result.o->cursor->columnValue(result.o->handle, 0, &bytes, &type, &length);
    int64_t value = 0;
    if (bytes && length == sizeof value) std::memcpy(&value, bytes, sizeof value);
    result.o->cursor->releaseValue(result.o->handle);
    ordered = ordered && value <= previous;
    previous = value;
  }
  EXPECT_EQ(count, rows);
  EXPECT_TRUE(ordered);
}

// Groups of rows far beyond the memory budget, whose sorted runs pass 32 and
// are merged a level up before the last merge feeds the groups: every group
// once, in the key's order, holding each of its rows; then the same groups
// ordered by their counts.
TEST(SQLOrderingLoad, GroupsOfRowsBeyondTheMemoryBudgetHoldEveryRow) {
  const int32_t rows = LoadScaled(360000);
  const int32_t keys = rows / 6;
  FakeTablesDatabase tables;
  FakeCursor& big = tables.tables["big"] = FakeCursor{{"k", "v"}, {}, {"", ""}};
  big.rows.reserve(size_t(rows));
  std::map<int32_t, std::pair<int32_t, int64_t>> expected;  // key: count, sum
  uint32_t seed = 777;
  for (int32_t i = 0; i < rows; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int32_t key = int32_t((seed >> 8) % uint32_t(keys)) - keys / 2;
    const int32_t value = i % 97;
    big.rows.push_back({FakeValue{kDBInt32, std::string(reinterpret_cast<const char*>(&key), sizeof key)},
                        FakeValue{kDBInt32, std::string(reinterpret_cast<const char*>(&value), sizeof value)}});
    ++expected[key].first;
    expected[key].second += value;
  }
  DatabaseEngineRecord engine = FakeTablesRecord();
  Owned<DatabaseObject> database(TULOdbDatabaseFromDBDatabase(&tables, &engine));
  auto numberAt = [](DatabaseCursorObject* cursor, int32_t column) {
    OwnedString text(CursorColumnText(cursor, column));
    return std::strtoll(BytesOf(text.s).c_str(), nullptr, 10);
  };
  OwnedString grouped(MakeString("select k, count(*), sum(v) from big group by k"));
  Owned<DatabaseCursorObject> result(databaseSQLSelect(database.o, grouped.s));
  ASSERT_NE(result.o, nullptr);
  auto next = expected.begin();
  int32_t wrong = 0;
  for (; !cursorEOFGetter(result.o, 0) && next != expected.end(); cursorMoveNext(result.o), ++next) {
    wrong += numberAt(result.o, 0) != next->first || numberAt(result.o, 1) != next->second.first ||
             numberAt(result.o, 2) != next->second.second;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(next, expected.end()) << "groups missing";
  EXPECT_TRUE(cursorEOFGetter(result.o, 0)) << "groups beyond the keys";

  OwnedString byCount(MakeString("select k, count(*) from big group by k order by 2 desc, 1"));
  Owned<DatabaseCursorObject> ordered(databaseSQLSelect(database.o, byCount.s));
  ASSERT_NE(ordered.o, nullptr);
  int64_t groups = 0, counted = 0, previous = INT64_MAX;
  bool inOrder = true;
  for (; !cursorEOFGetter(ordered.o, 0); cursorMoveNext(ordered.o), ++groups) {
    const int64_t count = numberAt(ordered.o, 1);
    inOrder = inOrder && count <= previous;
    previous = count;
    counted += count;
  }
  EXPECT_EQ(groups, int64_t(expected.size()));
  EXPECT_EQ(counted, rows);
  EXPECT_TRUE(inOrder);
}

}  // namespace
}  // namespace kq::test
