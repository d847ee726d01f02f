#include "database/SQLSelectRun.h"

#include <memory>

#include "database/DatabaseCursor.h"
#include "database/DatabaseRuntimeError.h"
#include "database/SQLGroupedCursor.h"
#include "database/SQLJoinCursor.h"
#include "database/SQLSortedCursor.h"
#include "database/SQLSelectValidate.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

void SQLSetError(DatabaseObject* database, const SQLError& error) {
  DatabaseSetRuntimeError(database, error.code, error.message);
}

// The statement in UTF-8, the encoding of the names and values it hands
// to engines.
std::string StatementText(TULOstring sql) {
  TULOstring converted = ConvertStringEncoding(sql, kEncodingUTF8);
  std::string text(reinterpret_cast<const char*>(StringBytes(&converted)), StringLength(converted));
  RuntimeUnlockString(converted);
  while (!text.empty() && text.back() == ';') text.pop_back();
  return text;
}

// The parsed and checked statement, its tables given the database; nil,
// with the error set, when refused.
std::unique_ptr<SQLStatement> Prepared(DatabaseObject* database, TULOstring sql, SQLError* error) {
  auto statement = std::make_unique<SQLStatement>();
  if (!SQLParseSelect(StatementText(sql), statement.get(), error) ||
      !SQLValidateSelect(database, statement.get(), error))
    return nullptr;
  for (SQLFromEntry& entry : statement->from) {
    RuntimeLockObject(&database->header);
    entry.database = database;
  }
  return statement;
}

// The key that forms the groups: none without GROUP BY, where all rows
// make one group whatever the ORDER BY.
std::vector<SQLSortKey> GroupKeys(const SQLStatement& statement) {
  if (!statement.grouped || statement.keys.empty()) return {};
  return {statement.keys.front()};
}

// The rows a grouping folds: the whole select list, sorted by the group key
// when there is one, read once as they are sorted; nil, with the error set,
// when they cannot be sorted.
DatabaseCursorObject* GroupSource(DatabaseObject* database, std::unique_ptr<SQLStatement> statement,
                                  SQLError* error) {
  const std::vector<SQLSortKey> keys = GroupKeys(*statement);
  auto* join = reinterpret_cast<DatabaseCursorObject*>(SQLNewJoinCursor(database, std::move(statement), 0, false));
  if (!join || keys.empty()) return join;
  auto* ordered = reinterpret_cast<DatabaseCursorObject*>(SQLNewOrderedStream(join, keys, error));
  RuntimeUnlockObject(&join->header);
  return ordered;
}

// The groups kept, so that the result moves as an ordering's does, in the
// order of the keys after the group key when there are any; nil, with the
// error set, when they cannot be kept.
RuntimeObjectHeader* KeptGroups(DatabaseObject* database, RuntimeObjectHeader* groups,
                                const std::vector<SQLSortKey>& keys, int32_t hiddenCount) {
  if (!groups) return nullptr;
  SQLError error;
  auto* source = reinterpret_cast<DatabaseCursorObject*>(groups);
  // Owned by the database while they are kept, so that a close under the
  // reading closes them and fails it rather than keep a part of the groups.
  CursorSetOrigin(source, database, nullptr);
  RuntimeObjectHeader* kept = keys.empty() ? SQLNewKeptCursor(source, hiddenCount, &error)
                                           : SQLNewOrderedCursor(source, keys, hiddenCount, &error);
  RuntimeUnlockObject(groups);
  if (!kept) SQLSetError(database, error);
  return kept;
}

RuntimeObjectHeader* Grouped(DatabaseObject* database, std::unique_ptr<SQLStatement> statement) {
  const std::vector<SQLSortKey> groupKeys = GroupKeys(*statement);
  const int32_t keyPosition = groupKeys.empty() ? -1 : groupKeys.front().position;
  const std::vector<SQLSortKey> orderKeys(statement->keys.begin() + (statement->grouped ? 1 : 0),
                                          statement->grouped ? statement->keys.end() : statement->keys.begin());
  const int32_t hiddenCount = statement->hiddenCount;
  // The groups keep the hidden columns until the result that keeps them hides them.
  const std::vector<SQLItem> columns = statement->items;
  SQLError error;
  DatabaseCursorObject* source = GroupSource(database, std::move(statement), &error);
  if (!source) {
    if (error.code) SQLSetError(database, error);
    return nullptr;
  }
  // The first group is read at once: a database closed under that read
  // leaves a part of the rows, which is not passed off as the group.
  RuntimeLockObject(&source->header);
  RuntimeObjectHeader* grouped = SQLNewGroupedCursor(source, columns, keyPosition);
  const bool closedUnder = !source->handle;
  if (closedUnder) {
    RuntimeUnlockObject(&source->header);
    if (grouped) RuntimeUnlockObject(grouped);
    DatabaseSetRuntimeError(database, kDatabaseErrorNotSent, kDatabaseClosedWhileRunning);
    return nullptr;
  }
  RuntimeObjectHeader* kept = KeptGroups(database, grouped, orderKeys, hiddenCount);
  // Sorted rows that could not be read back ended the groups early: they are
  // not the whole result.
  const bool cut = SQLOrderedStreamFailed(source);
  RuntimeUnlockObject(&source->header);
  if (!cut) return kept;
  if (kept) RuntimeUnlockObject(kept);
  DatabaseSetRuntimeError(database, kSQLErrorStorage, kDatabaseStorageFailure);
  return nullptr;
}

}  // namespace

RuntimeObjectHeader* SQLRunOwnSelect(DatabaseObject* database, TULOstring sql) {
  const EngineHandle connection = database->handle;
  SQLError error;
  std::unique_ptr<SQLStatement> statement = Prepared(database, sql, &error);
  if (!statement) {
    if (error.code) SQLSetError(database, error);
    return nullptr;
  }
  RuntimeObjectHeader* result = nullptr;
  if (statement->hasAggregate || statement->grouped) {
    result = Grouped(database, std::move(statement));
  } else if (!statement->keys.empty()) {
    const std::vector<SQLSortKey> keys = statement->keys;
    const int32_t hidden = statement->hiddenCount;
    auto* join = reinterpret_cast<DatabaseCursorObject*>(SQLNewJoinCursor(database, std::move(statement), 0, false));
    if (!join) return nullptr;
    result = SQLNewOrderedCursor(join, keys, hidden, &error);
    RuntimeUnlockObject(&join->header);
    if (!result) SQLSetError(database, error);
  } else {
    const int32_t hidden = statement->hiddenCount;
    result = SQLNewJoinCursor(database, std::move(statement), hidden, true);
  }
  // A database closed while the statement ran left a part of the rows, or none.
  if (database->engineClosed || database->handle != connection) {
    if (result) RuntimeUnlockObject(result);
    DatabaseSetRuntimeError(database, kDatabaseErrorNotSent, kDatabaseClosedWhileRunning);
    return nullptr;
  }
  // A table the engine would not open left a part of the rows, or none;
  // the database's error tells which table and why.
  if (result && database->errorCode != 0) {
    RuntimeUnlockObject(result);
    return nullptr;
  }
  if (result) CursorSetOrigin(reinterpret_cast<DatabaseCursorObject*>(result), database, sql);
  return result;
}

}  // namespace kq
