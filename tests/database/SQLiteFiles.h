// Real SQLite files reached two ways: through the SQLite engine plug-in,
// loaded as the run-time loads any plug-in, and straight through SQLite's
// own C API to see what the plug-in left in the file.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseEngine.h"
#include "database/FakeEngine.h"
#include "database/SQLValueOrder.h"
#include "plugins/PluginLibraryPosix.h"
#include "support/TempFolder.h"

namespace kq::test {

using Rows = std::vector<std::vector<std::string>>;

// A SQLite collation ("kq" once registered) that orders texts as the
// run-time's own ORDER BY does.
inline int CollateLikeTheRuntime(void*, int lengthA, const void* a, int lengthB, const void* b) {
  const SQLValueView x{kDBText, {static_cast<const char*>(a), static_cast<size_t>(lengthA)}};
  const SQLValueView y{kDBText, {static_cast<const char*>(b), static_cast<size_t>(lengthB)}};
  return SQLCompareValueViews(x, y);
}

// Loads the plug-in once per process; its data sources stay registered.
inline void LoadSQLitePlugin() {
  static const bool loaded = [] {
    std::string error;
    const bool ok = PluginLoadLibrary(KQRT_SQLITE_PLUGIN, nullptr, false, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }();
  ASSERT_TRUE(loaded);
}

inline RuntimeObjectHeader* OpenSQLiteFile(const char* source, const std::string& path) {
  OwnedString name(MakeString(source));
  return DatabaseEngineOpen(name.s, path.data(), static_cast<uint32_t>(path.size()));
}

// Every row from the cursor's current one to its end, as value texts.
inline Rows RemainingRows(DatabaseCursorObject* cursor) {
  Rows rows;
  if (!cursor) return rows;
  const int32_t columns = cursorFieldCount(cursor, 0);
  while (!cursorEOFGetter(cursor, 0)) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int32_t column = 0; column < columns; ++column) {
      OwnedString text(CursorColumnText(cursor, column));
      row.push_back(BytesOf(text.s));
    }
    cursorMoveNext(cursor);
  }
  return rows;
}

inline Rows SelectRows(DatabaseObject* database, const std::string& sql) {
  OwnedString text(MakeString(sql));
  Owned<DatabaseCursorObject> cursor(databaseSQLSelect(database, text.s));
  return RemainingRows(cursor.o);
}

inline void Execute(DatabaseObject* database, const std::string& sql) {
  OwnedString text(MakeString(sql));
  databaseSQLExecute(database, text.s);
}

// A connection of SQLite's own to the same file.
class DirectSQLite {
 public:
  explicit DirectSQLite(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~DirectSQLite() { sqlite3_close(db_); }
  DirectSQLite(const DirectSQLite&) = delete;
  DirectSQLite& operator=(const DirectSQLite&) = delete;

  sqlite3* db() const { return db_; }

  // The rows as SQLite's own text of each value ("" for NULL); a failed
  // statement adds a test failure and gives no rows.
  Rows Select(const std::string& sql) const {
    Rows rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql;
      return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string>& row = rows.emplace_back();
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
      }
    }
    sqlite3_finalize(statement);
    return rows;
  }

  void Execute(const std::string& sql) const {
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message << " in " << sql;
    sqlite3_free(message);
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace kq::test
