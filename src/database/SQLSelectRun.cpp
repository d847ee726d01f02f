#include "database/SQLSelectRun.h"

#include <memory>

#include "database/DatabaseCursor.h"
#include "database/SQLJoinCursor.h"
#include "database/SQLSelectValidate.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

void SQLSetError(DatabaseObject* database, const SQLError& error) {
  database->errorCode = error.code;
  RuntimeUnlockString(database->errorMessage);
  database->errorMessage =
      StringFromBytes(error.message.data(), static_cast<uint32_t>(error.message.size()), kEncodingUTF8);
}

std::string StatementText(TULOstring sql) {
  std::string text(reinterpret_cast<const char*>(StringBytes(&sql)), StringLength(sql));
  while (!text.empty() && text.back() == ';') text.pop_back();
  return text;
}

}  // namespace

RuntimeObjectHeader* SQLRunOwnSelect(DatabaseObject* database, TULOstring sql) {
  auto statement = std::make_unique<SQLStatement>();
  SQLError error;
  if (!SQLParseSelect(StatementText(sql), statement.get(), &error) ||
      !SQLValidateSelect(database, statement.get(), &error)) {
    if (error.code) SQLSetError(database, error);
    return nullptr;
  }
  for (SQLFromEntry& entry : statement->from) {
    RuntimeLockObject(&database->header);
    entry.database = database;
  }
  // Ordered and grouped results are not made yet.
  if (statement->hasAggregate || statement->grouped || !statement->keys.empty()) return nullptr;
  const int32_t hidden = statement->hiddenCount;
  RuntimeObjectHeader* result = SQLNewJoinCursor(database, std::move(statement), hidden);
  if (result) CursorSetOrigin(reinterpret_cast<DatabaseCursorObject*>(result), database, sql);
  return result;
}

}  // namespace kq
