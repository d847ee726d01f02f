#include "database/SQLChangeText.h"

#include <cstring>
#include <string>
#include <vector>

#include "database/DatabaseClass.h"
#include "database/DatabaseRuntimeError.h"
#include "database/SQLSelectStatement.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

std::string BytesOf(TULOstring s) {
  return s ? std::string(reinterpret_cast<const char*>(StringBytes(&s)), StringLength(s)) : std::string();
}

std::string Doubled(const std::string& text) {
  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '\'') doubled += '\'';
  }
  return doubled;
}

std::string Quoted(TULOstring value) { return "'" + Doubled(BytesOf(value)) + "'"; }

TULOstring Text(const std::string& text) { return StringFromBytes(text.data(), text.size(), kEncodingUTF8); }

bool IsNumberType(int32_t type) { return type == kDBInt32 || type == kDBInt64 || type == kDBDouble; }

char* CopyOf(const char* bytes, uint32_t length) {
  char* copy = new char[length ? length : 1];
  if (length) std::memcpy(copy, bytes, length);
  return copy;
}

// The located changes, oldest first; changes the engine cannot locate are
// left out, and *whole tells whether there were any.
DatabaseUpdateNode* LocatedChanges(EngineHandle handle, CursorColumnOriginEntry origin,
                                   const DatabaseChangeNode* changes, bool* whole) {
  DatabaseUpdateNode* updates = nullptr;
  *whole = origin != nullptr;
  if (!origin) return nullptr;
  for (const DatabaseChangeNode* change = changes; change; change = change->next) {
    const char* name = nullptr;
    const char* condition = nullptr;
    uint32_t nameLength = 0, conditionLength = 0;
    if (!origin(handle, change->column, &name, &nameLength, &condition, &conditionLength) ||
        (!name && nameLength) || (!condition && conditionLength)) {
      *whole = false;
      continue;
    }
    updates = new DatabaseUpdateNode{updates,         CopyOf(name, nameLength),           nameLength,
                                     CopyOf(condition, conditionLength), conditionLength, RuntimeLockString(change->value)};
  }
  return updates;
}

void FreeUpdates(DatabaseUpdateNode* updates) {
  while (DatabaseUpdateNode* node = updates) {
    updates = node->next;
    delete[] node->qualifiedName;
    delete[] node->condition;
    RuntimeUnlockString(node->value);
    delete node;
  }
}

struct StatementGroup {
  std::string table;
  std::string condition;
  std::string assignments;
};

// One UPDATE per table and row, newest group first.
void SendStatements(DatabaseObject* database, const DatabaseUpdateNode* updates) {
  std::vector<StatementGroup> groups;  // oldest first
  for (const DatabaseUpdateNode* node = updates; node; node = node->next) {
    const std::string qualified(node->qualifiedName, node->qualifiedNameLength);
    const size_t bang = qualified.find('!');
    const std::string table = qualified.substr(0, bang);
    const std::string column = bang == std::string::npos ? std::string() : qualified.substr(bang + 1);
    const std::string condition(node->condition, node->conditionLength);
    const std::string assignment =
        "[" + column + (node->value ? "] = '" + Doubled(BytesOf(node->value)) + "'" : "] = NULL");
    StatementGroup* group = nullptr;
    for (StatementGroup& candidate : groups)
      if (SQLSameName(candidate.table, table) && candidate.condition == condition) group = &candidate;
    if (group) {
      group->assignments += ", " + assignment;
      continue;
    }
    groups.push_back({table, condition, assignment});
  }
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    TULOstring statement = Text("UPDATE [" + group->table + "] SET " + group->assignments + " WHERE " + group->condition);
    databaseSQLExecute(database, statement);
    RuntimeUnlockString(statement);
  }
}

// Whether the database can take the update list: through its update-rows
// entry, or as text through its SQL-execute entry on a live connection.
bool CanWriteUpdates(DatabaseObject* database) {
  DatabaseEngineRecord* engine = database->engine;
  if (!engine || !database->handle || database->engineClosed) return false;
  return engine->updateRows || (engine->sqlExecute && database->open);
}

}  // namespace

void SQLWriteLocatedChanges(DatabaseObject* database, EngineHandle handle, CursorColumnOriginEntry origin,
                            const DatabaseChangeNode* changes) {
  bool whole = false;
  DatabaseUpdateNode* updates = LocatedChanges(handle, origin, changes, &whole);
  const bool writable = CanWriteUpdates(database);
  if (updates && writable) {
    if (database->engine->updateRows)
      database->engine->updateRows(database->handle, updates);
    else
      SendStatements(database, updates);
  }
  FreeUpdates(updates);
  // What could not be sent is not passed off as written.
  if (!whole || !writable)
    DatabaseSetRuntimeError(database, kDatabaseErrorUnwritable, "Cannot update: a changed field cannot be written to its table");
}

TULOstring SQLQuoteLiteral(TULOstring value) { return Text(Quoted(value)); }

TULOstring SQLInsertText(TULOstring table, const DatabaseColumnNode* columns) {
  std::string names, values;
  for (const DatabaseColumnNode* node = columns; node; node = node->next) {
    if (node != columns) {
      names += ",";
      values += ",";
    }
    names += BytesOf(node->name);
    values += IsNumberType(node->type) ? BytesOf(node->value) : Quoted(node->value);
  }
  return Text("insert into " + BytesOf(table) + "(" + names + ") values (" + values + ")");
}

// The run-time's error is cleared first, so that it tells of this update only.
void cursorUpdate(DatabaseCursorObject* cursor) {
  if (!cursor || !cursor->editing) return;
  if (cursor->changes && cursor->cursor && cursor->handle) {
    if (cursor->database) cursor->database->errorCode = 0;
    if (cursor->cursor->update)
      cursor->cursor->update(cursor->handle, cursor->changes);
    else if (cursor->database)
      SQLWriteLocatedChanges(cursor->database, cursor->handle, cursor->cursor->columnOrigin, cursor->changes);
  }
  cursor->editing = 0;
}

}  // namespace kq
