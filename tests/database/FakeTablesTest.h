// The run-time's database over the engine without SQL, with string handles
// for the tables' text values, for cases that ask its own SELECT engine
// questions and read the answers as text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/FakeTables.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/StringRecord.h"

namespace kq::test {

template <typename T>
FakeValue Raw(uint8_t type, T value) {
  return {type, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}

// String handles, as engines hand out text; they live as long as the test.
class StringHandles {
 public:
  StringHandles() = default;
  StringHandles(const StringHandles&) = delete;
  StringHandles& operator=(const StringHandles&) = delete;
  ~StringHandles() {
    for (TULOstring s : mStrings) RuntimeUnlockString(s);
  }
  FakeValue Text(const std::string& bytes, TextEncodingCode encoding = kEncodingASCII) {
    mStrings.push_back(MakeString(bytes, encoding));
    return Raw(kDBStringHandle, mStrings.back());
  }

 private:
  std::vector<TULOstring> mStrings;
};

// The cursor's current row, its columns' texts joined by ",".
inline std::string JoinedRow(DatabaseCursorObject* cursor) {
  std::string row;
  for (int32_t c = 0; c < cursorFieldCount(cursor, 0); ++c) {
    OwnedString text(CursorColumnText(cursor, c));
    row += (c ? "," : "") + BytesOf(text.s);
  }
  return row;
}

class FakeTablesTest : public testing::Test {
 protected:
  StringHandles handles;  // first: the tables' values may hold its strings until the database goes
  FakeTablesDatabase tables;
  DatabaseEngineRecord engine = FakeTablesRecord();
  Owned<DatabaseObject> database{TULOdbDatabaseFromDBDatabase(&tables, &engine)};

  // Every row of the statement's result, joined; {"nil"} where it gives none.
  std::vector<std::string> JoinedRows(const std::string& sql) {
    OwnedString text(MakeString(sql));
    Owned<DatabaseCursorObject> result(databaseSQLSelect(database.o, text.s));
    if (!result.o) return {"nil"};
    std::vector<std::string> rows;
    for (; !cursorEOFGetter(result.o, 0); cursorMoveNext(result.o)) rows.push_back(JoinedRow(result.o));
    return rows;
  }
};

}  // namespace kq::test
