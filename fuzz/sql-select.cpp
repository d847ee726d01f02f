// The run-time's own SELECT over any statement text, against two tables of
// an in-process engine without SQL; every result is walked to its end and
// moved around.
#include "FuzzInput.h"
#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/FakeTables.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

void Walk(DatabaseCursorObject* result, uint8_t moves) {
  int32_t rows = 0;
  for (; !cursorEOFGetter(result, 0) && rows < 1000; cursorMoveNext(result), ++rows) {
    const int32_t columns = cursorFieldCount(result, 0);
    for (int32_t c = 0; c < columns; ++c) StringRelease(CursorColumnText(result, c));
  }
  if (rows < 1000) {
    cursorMoveNext(result);
    FUZZ_CHECK(cursorEOFGetter(result, 0));
  }
  if (moves & 1) CursorMoveLast(result);
  if (moves & 2) CursorMovePrev(result);
  if (moves & 4) CursorMoveFirst(result);
  RecordSetRecordCount(result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  const uint8_t moves = input.Byte();
  kq::test::FakeTablesDatabase tables;
  // The engine's own filtering recurses; trees here may be deep.
  tables.evaluate = false;
  tables.tables["t1"] = kq::test::Table({"id", "x"}, {{"1", "p"}, {"2", "Q"}, {"3", "r"}});
  tables.tables["t2"] = kq::test::Table({"fk", "x", "v"}, {{"1", "s", "one"}, {"3", "u", "three"}});
  // The schema may name a column that the tables' cursors lack.
  if (moves & 8) tables.ghostField = "g";
  DatabaseEngineRecord engine = kq::test::FakeTablesRecord();
  auto* database = reinterpret_cast<DatabaseObject*>(TULOdbDatabaseFromDBDatabase(&tables, &engine));
  const std::string statement = input.Rest();
  OwnedString sql(StringFromBytes(statement.data(), uint32_t(statement.size()), kEncodingUTF8));
  auto* result = reinterpret_cast<DatabaseCursorObject*>(databaseSQLSelect(database, sql.s));
  const int32_t code = databaseErrorCodeGetter(database, 0);
  if (result) {
    FUZZ_CHECK(code == 0);
    Walk(result, moves);
  } else {
    FUZZ_CHECK(code == 0 || (code >= 200 && code <= 206 && code != 204));
  }
  Unlock(result);
  Unlock(database);
  for (const std::unique_ptr<kq::test::FakeCursor>& cursor : tables.opened)
    FUZZ_CHECK(cursor->released == cursor->handedOut);
  return 0;
}
