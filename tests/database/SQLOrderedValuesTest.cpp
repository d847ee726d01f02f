// Values that ordering and grouping keep past the engine's release: strings
// handed out by handle, values larger than the sorting budget, and rows of
// empty values, whose own records count against the budget.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstring>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/FakeTables.h"
#include "database/SQLiteFiles.h"
#include "database/SQLSortedCursor.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq::test {
namespace {

// A table cursor that hands out the texts of its kDBStringHandle columns
// as string handles, and on release writes over the string and lets go of
// it, as an engine that reuses its buffers does.
struct HandleCursor : FakeCursor {
  TULOstring current = nullptr;
  std::vector<TULOstring> retired;  // kept, so that a stale read sees the overwritten bytes
  ~HandleCursor() {
    for (TULOstring s : retired) RuntimeUnlockString(s);
  }
};

HandleCursor* H(EngineHandle h) { return static_cast<HandleCursor*>(static_cast<FakeCursor*>(h)); }

void HandleValue(EngineHandle h, int32_t column, const void** bytes, uint8_t* type, uint32_t* length) {
  HandleCursor* cursor = H(h);
  const FakeValue& value = cursor->rows.at(cursor->row).at(column);
  if (value.type != kDBStringHandle) return fake::ColumnValue(h, column, bytes, type, length);
  cursor->current = MakeString(value.bytes);
  *bytes = &cursor->current;
  *type = kDBStringHandle;
  *length = sizeof cursor->current;
}

void HandleRelease(EngineHandle h) {
  HandleCursor* cursor = H(h);
  if (!cursor->current) return;
  std::memset(StringBytes(&cursor->current), 'X', StringLength(cursor->current));
  cursor->retired.push_back(cursor->current);
  cursor->current = nullptr;
}

struct HandleTables : FakeTablesDatabase {
  std::vector<std::unique_ptr<HandleCursor>> cursors;
};

RuntimeObjectHeader* OpenHandleTable(EngineHandle h, TULOstring name, void*, void*) {
  auto* database = static_cast<HandleTables*>(static_cast<FakeTablesDatabase*>(h));
  const FakeCursor& table = database->tables.at(BytesOf(name));
  database->cursors.push_back(std::make_unique<HandleCursor>());
  static_cast<FakeCursor&>(*database->cursors.back()) = table;
  static DatabaseCursorRecord record = [] {
    DatabaseCursorRecord made = FakeCursorRecord();
    made.columnValue = &HandleValue;
    made.releaseValue = &HandleRelease;
    return made;
  }();
  return TULOdbCursorFromDBCursor(static_cast<FakeCursor*>(database->cursors.back().get()), &record);
}

FakeValue Int(int32_t value) { return {kDBInt32, std::string(reinterpret_cast<const char*>(&value), sizeof value)}; }

// The handle itself was copied and read after the engine had let go of it.
TEST(SQLOrderedValues, StringHandlesAreReadBeforeTheEngineReleasesThem) {
  HandleTables tables;
  tables.tables["t"] = FakeCursor{{"id", "name"}, {}, {"", ""}};
  tables.tables["t"].rows = {{Int(2), {kDBStringHandle, "bob"}}, {Int(1), {kDBStringHandle, "ann"}},
                             {Int(3), {kDBStringHandle, "it's"}}};
  DatabaseEngineRecord engine = FakeTablesRecord();
  engine.openTable = &OpenHandleTable;
  Owned<DatabaseObject> database(TULOdbDatabaseFromDBDatabase(&tables, &engine));
  EXPECT_EQ(SelectRows(database.o, "select id, name from t order by id"), (Rows{{"1", "ann"}, {"2", "bob"}, {"3", "it's"}}));
  EXPECT_EQ(SelectRows(database.o, "select name, count(*) from t group by id"),
            (Rows{{"ann", "1"}, {"bob", "1"}, {"it's", "1"}}));
  EXPECT_EQ(SelectRows(database.o, "select name, count(*) from t"), (Rows{{"bob", "3"}}));
}

// A value larger than the whole budget was kept as an empty one.
TEST(SQLOrderedValues, ValuesLargerThanTheBudgetAreKept) {
  FakeTablesDatabase tables;
  const std::string large(SQLSortBudget + 60000, 'v');
  tables.tables["t"] = Table({"k", "v"}, {{"2", "small"}, {"1", large}, {"3", large + "w"}});
  DatabaseEngineRecord engine = FakeTablesRecord();
  Owned<DatabaseObject> database(TULOdbDatabaseFromDBDatabase(&tables, &engine));
  EXPECT_EQ(SelectRows(database.o, "select k, v from t order by k"),
            (Rows{{"1", large}, {"2", "small"}, {"3", large + "w"}}));
  EXPECT_EQ(SelectRows(database.o, "select v from t order by v desc"), (Rows{{large + "w"}, {large}, {"small"}}));
}

// Rows of eight empty texts, made as they are read, with the heap in use
// sampled at every row while the rows are ordered.
struct EmptyRows {
  int32_t count;
  int32_t row = -1;
  size_t base = mallinfo2().uordblks;
  size_t peak = 0;
};

EmptyRows& Empty(EngineHandle h) { return *static_cast<EmptyRows*>(h); }
int32_t EightColumns(EngineHandle) { return 8; }
TULOstring EmptyName(EngineHandle, int32_t column) { return MakeString("c" + std::to_string(column)); }
void EmptyValue(EngineHandle, int32_t, const void** bytes, uint8_t* type, uint32_t* length) {
  *bytes = "";
  *type = kDBText;
  *length = 0;
}
uint8_t NextEmptyRow(EngineHandle h) {
  EmptyRows& rows = Empty(h);
  const size_t used = mallinfo2().uordblks;
  if (used > rows.base && used - rows.base > rows.peak) rows.peak = used - rows.base;
  return ++rows.row < rows.count;
}

EmptyRows* gEmptyRows = nullptr;

RuntimeObjectHeader* OpenEmptyRows(EngineHandle, TULOstring, void*, void*) {
  static DatabaseCursorRecord record = [] {
    DatabaseCursorRecord made{};
    made.firstWord = 4;
    made.columnCount = &EightColumns;
    made.columnName = &EmptyName;
    made.columnValue = &EmptyValue;
    made.moveNext = &NextEmptyRow;
    return made;
  }();
  return TULOdbCursorFromDBCursor(gEmptyRows, &record);
}

// 200,000 rows held 50 MB: the budget counted their bytes (none) only.
TEST(SQLOrderedValues, RowsOfEmptyValuesStayWithinTheBudget) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's own heap is not what the allocator's figures count, and
  // its quarantine ran the emulated address space out here.
  GTEST_SKIP() << "heap use is measured in the plain build";
#endif
  FakeTablesDatabase tables;
  tables.tables["e"] = Table({"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7"}, {});
  DatabaseEngineRecord engine = FakeTablesRecord();
  engine.openTable = &OpenEmptyRows;
  Owned<DatabaseObject> database(TULOdbDatabaseFromDBDatabase(&tables, &engine));
  EmptyRows rows{200000};
  gEmptyRows = &rows;
  OwnedString text(MakeString("select c0, c1, c2, c3, c4, c5, c6, c7 from e order by c3"));
  Owned<DatabaseCursorObject> result(databaseSQLSelect(database.o, text.s));
  gEmptyRows = nullptr;
  ASSERT_NE(result.o, nullptr);
  int32_t count = 0;
  for (; !cursorEOFGetter(result.o, 0); cursorMoveNext(result.o)) ++count;
  EXPECT_EQ(count, rows.count);
  // The budget, the merge's blocks and the allocator's slack; the rows
  // themselves would need 50 MB.
  EXPECT_LT(rows.peak, size_t(8) << 20);
}

}  // namespace
}  // namespace kq::test
