// Databases over SQLite files: the run-time's database classes over the
// SQLite engine plug-in (loaded as plug-ins are) against SQLite's own C API
// doing the same work on the same file, and the row cache of a
// ScrollableCursor against a std::vector.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseEngine.h"
#include "database/DatabaseQuery.h"
#include "database/DatabaseRecord.h"
#include "database/ScrollableCursor.h"
#include "plugins/PluginLibraryPosix.h"

#include "BenchRow.h"

namespace kqbench {
namespace {

// A file per size, made once: table big (id, name, grp, kilo) of `size` rows
// with names in the reverse order of the ids, grp one of 10 values and kilo
// one of 1,000 (both scattered), and tables outer and inner of
// `size` rows each for the join.
// The files go when the program ends.
struct DatabaseFiles {
  std::map<int, std::string> paths;
  ~DatabaseFiles() {
    for (const auto& entry : paths) unlink(entry.second.c_str());
  }
};

std::string DatabaseFile(int size) {
  static DatabaseFiles made;
  std::map<int, std::string>& files = made.paths;
  auto found = files.find(size);
  if (found != files.end()) return found->second;
  const std::string path = "/tmp/kqrt-bench-db-" + std::to_string(getpid()) + "-" + std::to_string(size) + ".db";
  unlink(path.c_str());
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "create table big (id integer, name text, grp integer, kilo integer);"
               "create table outer_rows (id integer); create table inner_rows (fk integer, v integer); begin",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* big = nullptr;
  sqlite3_prepare_v2(db, "insert into big values (?, ?, ?, ?)", -1, &big, nullptr);
  for (int i = 0; i < size; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "n%07d", size - i);
    sqlite3_bind_int(big, 1, i);
    sqlite3_bind_text(big, 2, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(big, 3, static_cast<int>(Scramble(static_cast<uint32_t>(i)) % 10));
    sqlite3_bind_int(big, 4, static_cast<int>(Scramble(static_cast<uint32_t>(i) + 7) % 1000));
    sqlite3_step(big);
    sqlite3_reset(big);
  }
  sqlite3_finalize(big);
  for (int i = 0; i < size && i < 1000; ++i) {
    const std::string values = std::to_string(i) + ", " + std::to_string(i * 7);
    sqlite3_exec(db, ("insert into outer_rows values (" + std::to_string(i) + ");"
                      "insert into inner_rows values (" + values + ")").c_str(),
                 nullptr, nullptr, nullptr);
  }
  sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  files[size] = path;
  return path;
}

kq::DatabaseObject* OpenThroughPlugin(const char* source, int size) {
  static const bool loaded = [] {
    std::string error;
    return kq::PluginLoadLibrary(KQRT_SQLITE_PLUGIN, nullptr, false, &error);
  }();
  if (!loaded) return nullptr;
  const std::string path = DatabaseFile(size);
  Text name(source);
  return reinterpret_cast<kq::DatabaseObject*>(
      kq::DatabaseEngineOpen(name.s, path.data(), static_cast<uint32_t>(path.size())));
}

// Every row's id and the length of its second column, folded in order.
uint64_t WalkThroughRuntime(kq::DatabaseObject* database, const std::string& sql) {
  Text text(sql, kq::kEncodingUTF8);
  auto* cursor = reinterpret_cast<kq::DatabaseCursorObject*>(kq::databaseSQLSelect(database, text.s));
  uint64_t hash = 1469598103934665603ull;
  for (; cursor && !kq::cursorEOFGetter(cursor, 0); kq::cursorMoveNext(cursor)) {
    kq::TULOstring id = kq::CursorColumnText(cursor, 0);
    kq::TULOstring second = kq::CursorColumnText(cursor, 1);
    const uint64_t pair[] = {std::strtoull(kq::StringCStringConst(&id), nullptr, 10), kq::StringLength(second)};
    hash = Fold(pair, sizeof pair, hash);
    kq::StringRelease(id);
    kq::StringRelease(second);
  }
  if (cursor) kq::RuntimeUnlockObject(&cursor->header);
  return hash;
}

KQBENCH_PEER_FUNCTION uint64_t WalkThroughSQLite(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  uint64_t hash = 1469598103934665603ull;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_column_text(statement, 1);
    const uint64_t pair[] = {std::strtoull(id, nullptr, 10), static_cast<uint64_t>(sqlite3_column_bytes(statement, 1))};
    hash = Fold(pair, sizeof pair, hash);
  }
  sqlite3_finalize(statement);
  return hash;
}

// One statement through a data source of the plug-in against SQLite itself.
Row StatementRow(const char* work, const char* peer, const char* source, std::string ours, std::string theirs,
                 double goal, double growthGoal, int size, int quickSize) {
  Side oursSide = [source, ours](int n) {
    auto database = std::shared_ptr<kq::DatabaseObject>(OpenThroughPlugin(source, n), [](kq::DatabaseObject* d) {
      if (d) kq::RuntimeUnlockObject(&d->header);
    });
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[=] { *result = database ? WalkThroughRuntime(database.get(), ours) : 0; }, [=] { return *result; }};
  };
  Side theirsSide = [theirs](int n) {
    sqlite3* opened = nullptr;
    sqlite3_open(DatabaseFile(n).c_str(), &opened);
    sqlite3_exec(opened, "pragma automatic_index = off", nullptr, nullptr, nullptr);
    auto db = std::shared_ptr<sqlite3>(opened, &sqlite3_close);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[=] { *result = WalkThroughSQLite(db.get(), theirs.c_str()); }, [=] { return *result; }};
  };
  return {work, peer, goal, growthGoal, size, quickSize, oursSide, theirsSide};
}

// The rows a statement gives through the run-time, each value of its first
// two columns read as text: a result that does not depend on their order.
uint64_t RowsThroughRuntime(kq::DatabaseObject* database, const std::string& sql) {
  Text text(sql, kq::kEncodingUTF8);
  auto* cursor = reinterpret_cast<kq::DatabaseCursorObject*>(kq::databaseSQLSelect(database, text.s));
  uint64_t rows = 0;
  for (; cursor && !kq::cursorEOFGetter(cursor, 0); kq::cursorMoveNext(cursor)) {
    kq::StringRelease(kq::CursorColumnText(cursor, 0));
    kq::StringRelease(kq::CursorColumnText(cursor, 1));
    ++rows;
  }
  if (cursor) kq::RuntimeUnlockObject(&cursor->header);
  return rows;
}

// The rows that the groups of a statement counted, its first two columns
// read as text: as many as a plain SELECT of every row gives.
uint64_t GroupedRowsThroughRuntime(kq::DatabaseObject* database, const std::string& sql) {
  Text text(sql, kq::kEncodingUTF8);
  auto* cursor = reinterpret_cast<kq::DatabaseCursorObject*>(kq::databaseSQLSelect(database, text.s));
  uint64_t rows = 0;
  for (; cursor && !kq::cursorEOFGetter(cursor, 0); kq::cursorMoveNext(cursor)) {
    kq::StringRelease(kq::CursorColumnText(cursor, 0));
    kq::TULOstring count = kq::CursorColumnText(cursor, 1);
    rows += std::strtoull(kq::StringCStringConst(&count), nullptr, 10);
    kq::StringRelease(count);
  }
  if (cursor) kq::RuntimeUnlockObject(&cursor->header);
  return rows;
}

Side RuntimeStatement(std::string sql, uint64_t (*walk)(kq::DatabaseObject*, const std::string&) = &RowsThroughRuntime) {
  return [sql, walk](int n) {
    auto database = std::shared_ptr<kq::DatabaseObject>(OpenThroughPlugin("SQLiteTables", n), [](kq::DatabaseObject* d) {
      if (d) kq::RuntimeUnlockObject(&d->header);
    });
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[=] { *result = database ? walk(database.get(), sql) : 0; }, [=] { return *result; }};
  };
}

// ORDER BY or GROUP BY through the run-time's own engine against the plain
// SELECT of the same rows through it: what ordering adds to reading.
Row OrderingRow(const char* work, const char* statement, double goal) {
  return {work, "own engine, plain SELECT of the same rows", goal, 13, 100000, 100, RuntimeStatement(statement),
          RuntimeStatement("select id, name from big")};
}

// A result walked back from its last row with MovePrevious, both columns
// read at each of as many rows as the grouped result below has groups: the
// result is the number of rows that had a key.
Side WalkedBack(std::string sql) {
  return [sql](int n) {
    auto database = std::shared_ptr<kq::DatabaseObject>(OpenThroughPlugin("SQLiteTables", n), [](kq::DatabaseObject* d) {
      if (d) kq::RuntimeUnlockObject(&d->header);
    });
    int32_t moves = 0;
    kq::DatabaseCursorObject* selected = nullptr;
    if (database) {
      Text groups("select kilo, count(*) from big group by kilo");
      auto* counted = reinterpret_cast<kq::DatabaseCursorObject*>(kq::databaseSQLSelect(database.get(), groups.s));
      for (; counted && !kq::cursorEOFGetter(counted, 0); kq::cursorMoveNext(counted)) ++moves;
      if (counted) kq::RuntimeUnlockObject(&counted->header);
      Text text(sql, kq::kEncodingUTF8);
      selected = reinterpret_cast<kq::DatabaseCursorObject*>(kq::databaseSQLSelect(database.get(), text.s));
    }
    auto cursor = std::shared_ptr<kq::DatabaseCursorObject>(selected, [](kq::DatabaseCursorObject* c) {
      if (c) kq::RuntimeUnlockObject(&c->header);
    });
    // The rows are all found before the clock, as a walk back first moves to the last.
    if (cursor) kq::CursorMoveLast(cursor.get());
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   if (!cursor) return;
                   kq::DatabaseCursorObject* rows = cursor.get();
                   uint64_t keyed = 0;
                   kq::CursorMoveLast(rows);
                   for (int32_t move = 0; move < moves; ++move) {
                     kq::TULOstring key = kq::CursorColumnText(rows, 0);
                     kq::TULOstring second = kq::CursorColumnText(rows, 1);
                     keyed += kq::StringLength(key) > 0 && kq::StringLength(second) > 0;
                     kq::StringRelease(key);
                     kq::StringRelease(second);
                     kq::CursorMovePrev(rows);
                   }
                   *result = keyed;
                 },
                 [=] { return *result; }};
  };
}

// Steps through a plain SELECT of every row, both columns read as text at
// each: back from the last row, or on from the first. The SELECT, and the
// move to the last row, come before the clock; the result is the number of
// rows that had both values.
Side Steps(const char* source, bool back) {
  return [source, back](int n) {
    auto database = std::shared_ptr<kq::DatabaseObject>(OpenThroughPlugin(source, n), [](kq::DatabaseObject* d) {
      if (d) kq::RuntimeUnlockObject(&d->header);
    });
    Text sql("select id, name from big");
    auto cursor = std::shared_ptr<kq::DatabaseCursorObject>(
        database ? reinterpret_cast<kq::DatabaseCursorObject*>(kq::databaseSQLSelect(database.get(), sql.s)) : nullptr,
        [](kq::DatabaseCursorObject* c) {
          if (c) kq::RuntimeUnlockObject(&c->header);
        });
    if (cursor && back) kq::CursorMoveLast(cursor.get());
    const int steps = n >= 2000 ? 1000 : n / 2;
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   if (!cursor) return;
                   kq::DatabaseCursorObject* rows = cursor.get();
                   uint64_t both = 0;
                   for (int step = 0; step < steps; ++step) {
                     if (back)
                       kq::CursorMovePrev(rows);
                     else
                       kq::cursorMoveNext(rows);
                     kq::TULOstring id = kq::CursorColumnText(rows, 0);
                     kq::TULOstring name = kq::CursorColumnText(rows, 1);
                     both += kq::StringLength(id) > 0 && kq::StringLength(name) > 0;
                     kq::StringRelease(id);
                     kq::StringRelease(name);
                   }
                   *result = both;
                 },
                 [=] { return *result; }};
  };
}

// A SELECT of every row moved to its last row with MoveLast, and that row's
// two columns read: the result is the last row's id.
Side MovedToLast(const char* source) {
  return [source](int n) {
    auto database = std::shared_ptr<kq::DatabaseObject>(OpenThroughPlugin(source, n), [](kq::DatabaseObject* d) {
      if (d) kq::RuntimeUnlockObject(&d->header);
    });
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   if (!database) return;
                   Text sql("select id, name from big");
                   auto* cursor =
                       reinterpret_cast<kq::DatabaseCursorObject*>(kq::databaseSQLSelect(database.get(), sql.s));
                   if (!cursor) return;
                   kq::CursorMoveLast(cursor);
                   kq::TULOstring id = kq::CursorColumnText(cursor, 0);
                   kq::TULOstring name = kq::CursorColumnText(cursor, 1);
                   *result = std::strtoull(kq::StringCStringConst(&id), nullptr, 10) + kq::StringLength(name);
                   kq::StringRelease(id);
                   kq::StringRelease(name);
                   kq::RuntimeUnlockObject(&cursor->header);
                 },
                 [=] { return *result; }};
  };
}

// The same through SQLite: the statement run to its end to count the rows,
// then again to the last row, whose columns are read, as a cursor that only
// moves forward reaches its last row.
KQBENCH_PEER_FUNCTION uint64_t LastRowThroughSQLite(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  int64_t rows = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) ++rows;
  sqlite3_reset(statement);
  uint64_t last = 0;
  for (int64_t row = 0; row < rows && sqlite3_step(statement) == SQLITE_ROW; ++row) {
    if (row + 1 < rows) continue;
    const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_column_text(statement, 1);
    last = std::strtoull(id, nullptr, 10) + static_cast<uint64_t>(sqlite3_column_bytes(statement, 1));
  }
  sqlite3_finalize(statement);
  return last;
}

Side LastRowOfSQLite() {
  return [](int n) {
    sqlite3* opened = nullptr;
    sqlite3_open(DatabaseFile(n).c_str(), &opened);
    auto db = std::shared_ptr<sqlite3>(opened, &sqlite3_close);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[=] { *result = LastRowThroughSQLite(db.get(), "select id, name from big"); },
                 [=] { return *result; }};
  };
}

// A DatabaseQuery's run: the SELECT's rows copied into its ScrollableCursor.
Side QueryCopy(std::string sql) {
  return [sql](int n) {
    auto database = std::shared_ptr<kq::DatabaseObject>(OpenThroughPlugin("SQLite", n), [](kq::DatabaseObject* d) {
      if (d) kq::RuntimeUnlockObject(&d->header);
    });
    auto query = std::shared_ptr<kq::DatabaseQueryObject>(
        reinterpret_cast<kq::DatabaseQueryObject*>(kq::ObjectDefinitionNewInstance(kq::DatabaseQueryClassDefinition())),
        [](kq::DatabaseQueryObject* q) { kq::RuntimeUnlockObject(&q->header); });
    if (database) kq::RuntimeLockObject(&database->header);
    query->database = database.get();
    query->sqlQuery = kq::StringFromBytes(sql.data(), static_cast<uint32_t>(sql.size()), kq::kEncodingUTF8);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   kq::databaseQueryRunQuery(query.get());
                   *result = static_cast<uint64_t>(kq::databaseQueryGetCount(query.get()));
                 },
                 [=] { return *result; }};
  };
}

// Every row of a SELECT through the "SQLite" source, each column read as text.
Side PlainSelectRead(std::string sql) {
  return [sql](int n) {
    auto database = std::shared_ptr<kq::DatabaseObject>(OpenThroughPlugin("SQLite", n), [](kq::DatabaseObject* d) {
      if (d) kq::RuntimeUnlockObject(&d->header);
    });
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[=] { *result = database ? RowsThroughRuntime(database.get(), sql) : 0; }, [=] { return *result; }};
  };
}

// The table's keys, one a line, in a file made before the clock, sorted by
// sort(1) in the C locale; the lines it gives back are counted.
KQBENCH_PEER_FUNCTION uint64_t LinesOfSort(const char* command) {
  FILE* sorted = popen(command, "r");
  if (!sorted) return 0;
  uint64_t lines = 0;
  char line[64];
  while (std::fgets(line, sizeof line, sorted)) lines += std::strchr(line, '\n') != nullptr;
  pclose(sorted);
  return lines;
}

Row OrderingAgainstSortRow() {
  Side theirs = [](int n) {
    const std::string path = DatabaseFile(n) + ".keys";
    if (FILE* keys = std::fopen(path.c_str(), "w")) {
      for (int i = 0; i < n; ++i) std::fprintf(keys, "n%07d\n", n - i);
      std::fclose(keys);
    }
    auto command = std::make_shared<std::string>("LC_ALL=C sort " + path);
    auto result = std::make_shared<uint64_t>(0);
    auto keysFile = std::shared_ptr<void>(nullptr, [path](void*) { unlink(path.c_str()); });
    return Trial{[command, result, keysFile] { *result = LinesOfSort(command->c_str()); }, [=] { return *result; }};
  };
  return {"\"SQLiteTables\": own engine, ORDER BY of every row's 8-letter key", "sort(1) of the same keys, C locale", 0, 13,
          100000, 100, RuntimeStatement("select name, id from big order by name"), theirs};
}

// Random rows of a ScrollableCursor over the file's rows against a
// std::vector of the same texts.
Row RandomGetRowRow() {
  Side ours = [](int size) {
    auto database = std::shared_ptr<kq::DatabaseObject>(OpenThroughPlugin("SQLite", size), [](kq::DatabaseObject* d) {
      if (d) kq::RuntimeUnlockObject(&d->header);
    });
    auto scrollable = std::shared_ptr<kq::ScrollableCursorObject>(
        reinterpret_cast<kq::ScrollableCursorObject*>(kq::ObjectDefinitionNewInstance(kq::ScrollableCursorClassDefinition())),
        [](kq::ScrollableCursorObject* s) { kq::RuntimeUnlockObject(&s->header); });
    Text sql("select id, name from big");
    auto* cursor = reinterpret_cast<kq::DatabaseCursorObject*>(kq::databaseSQLSelect(database.get(), sql.s));
    kq::scrollableCursorConstructor(scrollable.get(), cursor);
    if (cursor) kq::RuntimeUnlockObject(&cursor->header);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     const int32_t v = static_cast<int32_t>(Scramble(static_cast<uint32_t>(i)) % size) + 1;
                     auto* record = reinterpret_cast<kq::DatabaseRecordObject*>(kq::scrollableCursorGetRow(scrollable.get(), v));
                     kq::TULOstring name = kq::getDatabaseRecordIndString(record, 2);
                     *result += kq::StringLength(name) + static_cast<uint32_t>(v);
                     kq::StringRelease(name);
                     if (record) kq::RuntimeUnlockObject(&record->header);
                   }
                 },
                 [=] { return *result; }};
  };
  Side theirs = [](int size) {
    auto rows = std::make_shared<std::vector<std::vector<std::string>>>();
    for (int i = 0; i < size; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "n%07d", size - i);
      rows->push_back({std::to_string(i), name});
    }
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   for (int i = 0; i < size; ++i) {
                     const uint32_t v = Scramble(static_cast<uint32_t>(i)) % static_cast<uint32_t>(size);
                     const std::vector<std::string> row = rows->at(v);
                     *result += row.at(1).size() + v + 1;
                   }
                 },
                 [=] { return *result; }};
  };
  return {"ScrollableCursor GetRow, random rows (a DatabaseRecord each)", "std::vector<std::vector<std::string>> copy of a row",
          0, 15, 100000, 100, ours, theirs};
}

}  // namespace

std::vector<Row> DatabaseRows() {
  return {
      StatementRow("\"SQLite\" plug-in: SQLSelect and walk of every row", "sqlite3 C API: prepare, step, column_text",
                   "SQLite", "select id, name from big", "select id, name from big", 2.0, 15, 100000, 100),
      StatementRow("\"SQLiteTables\": own engine, WHERE pushed to the plug-in", "sqlite3 C API, same statement",
                   "SQLiteTables", "select id, name from big where grp = 3", "select id, name from big where grp = 3",
                   3.0, 15, 100000, 100),
      StatementRow("\"SQLiteTables\": own engine, join of 1,000 x 1,000 rows", "sqlite3 C API, nested loops in FROM order",
                   "SQLiteTables", "select outer_rows.id, inner_rows.v from outer_rows, inner_rows where outer_rows.id = inner_rows.fk",
                   "select outer_rows.id, inner_rows.v from outer_rows cross join inner_rows where outer_rows.id = inner_rows.fk",
                   0, 15, 1000, 10),
      StatementRow("\"SQLiteTables\": own engine, ORDER BY of every row", "sqlite3 C API, same ORDER BY",
                   "SQLiteTables", "select id, name from big order by name", "select id, name from big order by name", 0,
                   15, 100000, 100),
      OrderingRow("\"SQLiteTables\": own engine, ORDER BY of every row's 8-letter key", "select id, name from big order by name", 3.0),
      OrderingRow("\"SQLiteTables\": own engine, GROUP BY of every row's 8-letter key, one row a group",
                  "select name, count(*) from big group by name", 4.0),
      {"\"SQLiteTables\": own engine, GROUP BY of 1,000 groups (the rows each counted summed)",
       "own engine, plain SELECT of the same rows", 4.0, 13, 100000, 2000,
       RuntimeStatement("select kilo, count(*) from big group by kilo", &GroupedRowsThroughRuntime),
       RuntimeStatement("select id, name from big")},
      {"\"SQLiteTables\": own engine, GROUP BY of 1,000 groups walked back with MovePrevious",
       "as many rows of the ordered result (ORDER BY the same key) walked back", 2.0, 0, 100000, 2000,
       WalkedBack("select kilo, count(*) from big group by kilo"), WalkedBack("select kilo, id from big order by kilo")},
      {"DatabaseQuery RunQuery: the SELECT's rows copied into its ScrollableCursor",
       "\"SQLite\" plug-in: the same SELECT walked, both columns read as text", 3.0, 13, 100000, 100,
       QueryCopy("select id, name from big"), PlainSelectRead("select id, name from big")},
      OrderingAgainstSortRow(),
      RandomGetRowRow(),
      {"\"SQLiteTables\": own engine, 1,000 steps back with MovePrevious from the last row of a plain SELECT",
       "the same result, 1,000 steps on with MoveNext from its first row", 2.0, 0, 100000, 100,
       Steps("SQLiteTables", true), Steps("SQLiteTables", false)},
      {"\"SQLiteTables\": own engine, SQLSelect then MoveLast over every row of a plain SELECT",
       "sqlite3 C API: the statement stepped to its end, then again to its last row", 0, 0, 50000, 100,
       MovedToLast("SQLiteTables"), LastRowOfSQLite()},
      {"\"SQLite\" plug-in: 1,000 steps back with MovePrevious from the last row of a plain SELECT",
       "the same result, 1,000 steps on with MoveNext from its first row", 2.0, 0, 100000, 100, Steps("SQLite", true),
       Steps("SQLite", false)},
  };
}

}  // namespace kqbench
