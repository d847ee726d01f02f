// Values of every type code, length and byte content that an engine may hand
// out, read through every field getter, copied into a ScrollableCursor, and
// ordered and grouped by the run-time's own SELECT.
#include "FuzzInput.h"
#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/FakeTables.h"
#include "database/ScrollableCursor.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

// Code 18 hands out a string handle: its bytes are a pointer the engine
// vouches for, which random bytes cannot be.
uint8_t TypeCode(uint8_t byte) { return byte == kDBStringHandle ? uint8_t(kDBText) : byte; }

// Rows first; then, where the input goes on, each column's origin (any
// bytes, with or without "!", empty for none) and per row the columns whose
// bytes the engine hands out as nil, claiming up to 2^31 of them.
kq::test::FakeCursor Rows(FuzzInput& input) {
  kq::test::FakeCursor table{{"a", "b", "c"}, {}, {"t!a", "", "t!c"}};
  const uint32_t rows = input.Below(6);
  for (uint32_t r = 0; r < rows; ++r) {
    std::vector<kq::test::FakeValue> row;
    for (int c = 0; c < 3; ++c) {
      const uint8_t type = TypeCode(input.Byte());
      row.push_back({type, input.Text()});
    }
    table.rows.push_back(row);
  }
  if (input.Empty()) return table;
  for (std::string& origin : table.origins) origin = input.Text();
  for (std::vector<kq::test::FakeValue>& row : table.rows) {
    const uint8_t nilColumns = input.Byte();
    for (int c = 0; c < 3; ++c)
      if (nilColumns & (1 << c)) row[size_t(c)].nilLength = input.U32() % 0x80000001u;
  }
  return table;
}

void ReadEveryGetter(DatabaseCursorObject* cursor) {
  for (int32_t index = 1; index <= 3; ++index) {
    auto* field = reinterpret_cast<DatabaseCursorFieldObject*>(cursorGetFieldByIndex(cursor, index));
    StringRelease(cursorFieldStringValueGetter(field, 0));
    StringRelease(cursorFieldNativeValueGetter(field, 0));
    cursorFieldDoubleValueGetter(field, 0);
    cursorFieldIntegerValueGetter(field, 0);
    CursorFieldInt64ValueGetter(field, 0);
    CursorFieldCurrencyValueGetter(field, 0);
    CursorFieldBooleanValueGetter(field, 0);
    Unlock(cursorFieldDateValueGetter(field, 0));
    Unlock(CursorFieldValueGetter(field, 0));
    Unlock(field);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  kq::test::FakeTablesDatabase tables;
  tables.evaluate = false;
  tables.tables["t"] = Rows(input);
  DatabaseCursorRecord record = kq::test::FakeCursorRecord();
  kq::test::FakeCursor direct = tables.tables["t"];
  auto* cursor = reinterpret_cast<DatabaseCursorObject*>(TULOdbCursorFromDBCursor(&direct, &record));
  for (; !cursorEOFGetter(cursor, 0); cursorMoveNext(cursor)) ReadEveryGetter(cursor);
  Unlock(cursor);

  direct.row = -1;
  cursor = reinterpret_cast<DatabaseCursorObject*>(TULOdbCursorFromDBCursor(&direct, &record));
  auto* scrollable =
      reinterpret_cast<ScrollableCursorObject*>(ObjectDefinitionNewInstance(ScrollableCursorClassDefinition()));
  scrollableCursorConstructor(scrollable, cursor);
  FUZZ_CHECK(scrollableCursorGetCount(scrollable) == int32_t(direct.rows.size()));
  for (int32_t row = 0; row <= scrollableCursorGetCount(scrollable) + 1; ++row)
    Unlock(scrollableCursorGetRow(scrollable, row));
  Unlock(scrollable);
  Unlock(cursor);

  DatabaseEngineRecord engine = kq::test::FakeTablesRecord();
  auto* database = reinterpret_cast<DatabaseObject*>(TULOdbDatabaseFromDBDatabase(&tables, &engine));
  for (const char* statement : {"select a, b from t order by a desc, b", "select a, count(*), avg(b), sum(c), "
                                                                          "min(b), max(c) from t group by a"}) {
    OwnedString sql(StringFromBytes(statement, uint32_t(std::strlen(statement)), kEncodingASCII));
    auto* result = reinterpret_cast<DatabaseCursorObject*>(databaseSQLSelect(database, sql.s));
    FUZZ_CHECK(result != nullptr);
    int32_t rows = 0;
    for (; !cursorEOFGetter(result, 0); cursorMoveNext(result), ++rows) ReadEveryGetter(result);
    FUZZ_CHECK(rows <= int32_t(direct.rows.size()));
    Unlock(result);
  }
  Unlock(database);
  return 0;
}
