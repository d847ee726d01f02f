#include "database/SQLJoinCursor.h"

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseEngine.h"
#include "database/DatabaseRuntimeError.h"
#include "database/SQLChangeText.h"
#include "database/SQLCursorEntry.h"
#include "database/SQLLocalConditions.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

struct SQLJoinState {
  std::unique_ptr<SQLStatement> statement;
  int32_t hiddenCount;
  DatabaseObject* database;  // retained
  // The table cursor whose value is out until its release (retained, so that
  // the release reaches it even when the join moved on); nil when none is out.
  DatabaseCursorObject* lastSource = nullptr;
  int32_t row = 0;  // the current row from 1 since the last restart; one past the last at the end
  bool atEnd = false;  // the end stays the end until a move back or a restart
  // A table the engine would not open ends the rows of this run: the rows
  // after it are not the statement's either.
  bool refused = false;
  // An engine may close the join (or its database) from inside an entry the
  // join called: the state then lives until the outermost entry returns, and
  // the join calls nothing more.
  int32_t entered = 0;
  bool closed = false;
};

SQLJoinState* State(EngineHandle handle) { return static_cast<SQLJoinState*>(handle); }

// The release of a value handed out, sent once, to the cursor that handed it
// out, unless that cursor was closed meanwhile.
void ReleaseValueOut(SQLJoinState* state) {
  DatabaseCursorObject* source = state->lastSource;
  if (!source) return;
  state->lastSource = nullptr;
  if (source->handle && source->cursor && source->cursor->releaseValue) source->cursor->releaseValue(source->handle);
  RuntimeUnlockObject(&source->header);
}

void Dispose(SQLJoinState* state) {
  ReleaseValueOut(state);
  state->statement.reset();
  RuntimeUnlockObject(&state->database->header);
  delete state;
}

using Entered = SQLCursorEntry<SQLJoinState, &Dispose>;

TULOstring Text(const std::string& text) {
  return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingUTF8);
}

const SQLItem* ItemAt(SQLJoinState* state, int32_t column) {
  const std::vector<SQLItem>& items = state->statement->items;
  if (column < 0 || column >= static_cast<int32_t>(items.size())) return nullptr;
  return &items[static_cast<size_t>(column)];
}

void ForgetCursor(SQLFromEntry& entry) {
  if (!entry.cursor) return;
  RuntimeUnlockObject(&entry.cursor->header);
  entry.cursor = nullptr;
}

// The engine's error, kept as the database's own so that the engine's next
// call cannot clear it; one of the run-time's when the engine gives none.
void TableRefused(SQLJoinState* state, const std::string& table) {
  state->refused = true;
  DatabaseObject* database = state->database;
  int32_t code = 0;
  std::string message;
  if (!DatabaseReportedError(database, &code, &message)) {
    DatabaseSetRuntimeError(database, kDatabaseErrorNotSent, "Cannot select: the engine did not open the table " + table);
    return;
  }
  DatabaseSetRuntimeError(database, code, message);
}

// Opens the table with the condition tree of the current outer rows and
// tells the select items which of its columns they read.
bool OpenTable(SQLJoinState* state, size_t table) {
  SQLStatement& statement = *state->statement;
  SQLFromEntry& entry = statement.from[table];
  DatabaseEngineRecord* engine = state->database->engine;
  // A database closed under the join is not asked for more tables.
  if (state->closed || state->database->engineClosed || !engine || !engine->openTable) return false;
  SQLFilterNode* tree = SQLFilterTreeFor(statement, table);
  TULOstring star = StringFromLiteral("*");
  SQLSelectItem columns{nullptr, star, nullptr, nullptr, nullptr, 0, 0, 0};
  TULOstring name = Text(entry.table);
  const EngineHandle connection = state->database->handle;
  RuntimeObjectHeader* opened = engine->openTable(connection, name, &columns, tree);
  RuntimeUnlockString(name);
  RuntimeUnlockString(star);
  SQLFreeFilterTree(tree);
  if (!opened) {
    TableRefused(state, entry.table);
    return false;
  }
  // An engine that closed the database from inside the entry has freed what
  // the table's cursor names.
  if (state->closed || state->database->engineClosed || state->database->handle != connection) {
    CursorAbandon(reinterpret_cast<DatabaseCursorObject*>(opened));
    return false;
  }
  entry.cursor = reinterpret_cast<DatabaseCursorObject*>(opened);
  // The database owns the table's cursor, so that closing it closes the
  // cursor before the engine's own close.
  CursorSetOrigin(entry.cursor, state->database, nullptr);
  const int32_t count = entry.cursor->cursor ? cursorFieldCount(entry.cursor, 0) : 0;
  for (int32_t column = 0; column < count; ++column) {
    TULOstring columnName = CursorColumnName(entry.cursor, column);
    const std::string text(reinterpret_cast<const char*>(StringBytes(&columnName)), StringLength(columnName));
    RuntimeUnlockString(columnName);
    for (SQLItem& item : statement.items) {
      const std::string& owner = item.qualifier.empty() ? item.resolved : item.qualifier;
      if (!SQLSameName(owner, entry.alias) || !SQLSameName(item.column, text)) continue;
      item.source = &entry;
      item.sourceColumn = column;
    }
  }
  return true;
}

// Nested loops: the first table varies slowest. True while a row is current.
bool Advance(SQLJoinState* state, size_t table) {
  std::vector<SQLFromEntry>& from = state->statement->from;
  SQLFromEntry& entry = from[table];
  const bool last = table + 1 == from.size();
  if (!entry.cursor) {
    if (!OpenTable(state, table)) return false;
  } else {
    if (!last && Advance(state, table + 1)) return true;
    if (state->refused) return false;
    cursorMoveNext(entry.cursor);
  }
  for (;;) {
    if (cursorEOFGetter(entry.cursor, 0)) {
      ForgetCursor(entry);
      return false;
    }
    if (!SQLRowMeetsLocalConditions(*state->statement, table)) {
      cursorMoveNext(entry.cursor);
      continue;
    }
    if (last || Advance(state, table + 1)) return true;
    if (state->refused) return false;
    cursorMoveNext(entry.cursor);
  }
}

// One row on; at the end the row count goes one past the last row, once.
bool Step(SQLJoinState* state) {
  if (state->atEnd) return false;
  ++state->row;
  state->atEnd = !Advance(state, 0);
  return !state->atEnd;
}

// Starts the join again from its first row.
void Restart(SQLJoinState* state) {
  ReleaseValueOut(state);
  for (SQLFromEntry& entry : state->statement->from) ForgetCursor(entry);
  state->row = 0;
  state->atEnd = false;
  state->refused = false;
  Step(state);
}

void StepForward(SQLJoinState* state, int32_t steps) {
  for (; steps > 0 && Step(state); --steps) {
  }
}

// Rows of the whole join, counted from a restart; the join stays at its end.
int32_t CountRows(SQLJoinState* state) {
  Restart(state);
  while (Step(state)) {
  }
  return state->row - 1;
}

DatabaseCursorObject* FirstTable(SQLJoinState* state) { return state->statement->from.front().cursor; }

bool SingleTable(SQLJoinState* state) { return state->statement->from.size() == 1; }

int32_t JoinColumnCount(EngineHandle handle) {
  SQLJoinState* state = State(handle);
  return static_cast<int32_t>(state->statement->items.size()) - state->hiddenCount;
}

TULOstring JoinColumnName(EngineHandle handle, int32_t column) {
  const SQLItem* item = ItemAt(State(handle), column);
  if (!item) return nullptr;
  return Text(item->qualifier.empty() ? item->column : item->qualifier + "." + item->column);
}

// One table open answers as its cursor does. A join over several tables, or
// one whose table closed at the end, counts its whole result, then finds its
// row again.
int32_t JoinRowCount(EngineHandle handle) {
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  if (SingleTable(state) && FirstTable(state)) return RecordSetRecordCount(FirstTable(state));
  const int32_t current = state->row;
  const int32_t count = CountRows(state);
  Restart(state);
  StepForward(state, current - 1);
  return count;
}

// A value not released before the next is released first, so that each
// table cursor gets one release per value it handed out.
// A value from a table cursor that was closed during the call, or whose
// join was, reads as nil.
void JoinColumnValue(EngineHandle handle, int32_t column, const void** bytes, uint8_t* type, uint32_t* length) {
  Entered state(handle);
  ReleaseValueOut(state.get());
  *bytes = nullptr;
  *type = kDBNull;
  *length = 0;
  const SQLItem* item = ItemAt(state.get(), column);
  // A column the engine's cursor does not name reads as nil.
  if (state->closed || !item || !item->source || !item->source->cursor) return;
  DatabaseCursorObject* source = item->source->cursor;
  EngineHandle sourceHandle = source->handle;
  DatabaseCursorRecord* record = source->cursor;
  if (!sourceHandle || !record || !record->columnValue) return;
  RuntimeLockObject(&source->header);
  record->columnValue(sourceHandle, item->sourceColumn, bytes, type, length);
  const bool sourceOpen = source->handle == sourceHandle;
  if (sourceOpen && !state->closed) {
    state->lastSource = source;
    return;
  }
  if (sourceOpen && record->releaseValue) record->releaseValue(sourceHandle);
  RuntimeUnlockObject(&source->header);
  *bytes = nullptr;
  *type = kDBNull;
  *length = 0;
}

void JoinReleaseValue(EngineHandle handle) {
  Entered state(handle);
  ReleaseValueOut(state.get());
}

uint8_t JoinMoveNext(EngineHandle handle) {
  Entered state(handle);
  return Step(state.get());
}

void JoinDeleteRecord(EngineHandle handle) {
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  DatabaseCursorObject* first = FirstTable(state);
  if (SingleTable(state) && first && first->handle && first->cursor && first->cursor->deleteRecord) {
    cursorDeleteRecord(first);
    return;
  }
  DatabaseSetRuntimeError(state->database, kDatabaseErrorUnwritable, "Cannot delete: the result cannot delete its rows");
}

uint8_t JoinColumnOrigin(EngineHandle handle, int32_t column, const char** name, uint32_t* nameLength,
                         const char** condition, uint32_t* conditionLength) {
  Entered state(handle);
  const SQLItem* item = ItemAt(state.get(), column);
  if (!item || !item->source || !item->source->cursor) return 0;
  DatabaseCursorObject* source = item->source->cursor;
  if (!source->handle || !source->cursor || !source->cursor->columnOrigin) return 0;
  return source->cursor->columnOrigin(source->handle, item->sourceColumn, name, nameLength, condition,
                                      conditionLength);
}

// A table cursor that writes itself takes the changes; otherwise each is
// written where its column's origin locates it.
void JoinUpdate(EngineHandle handle, DatabaseChangeNode* changes) {
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  DatabaseCursorObject* first = FirstTable(state);
  if (!SingleTable(state) || !first || !first->handle || !first->cursor || !first->cursor->update) {
    SQLWriteLocatedChanges(state->database, handle, &JoinColumnOrigin, changes);
    return;
  }
  DatabaseChangeNode* rewritten = nullptr;
  DatabaseChangeNode** tail = &rewritten;
  for (DatabaseChangeNode* change = changes; change; change = change->next) {
    const SQLItem* item = ItemAt(state, change->column);
    *tail = new DatabaseChangeNode{nullptr, item ? item->sourceColumn : -1, change->value};
    tail = &(*tail)->next;
  }
  first->cursor->update(first->handle, rewritten);
  while (DatabaseChangeNode* node = rewritten) {
    rewritten = node->next;
    delete node;
  }
}

void JoinEdit(EngineHandle handle) {
  Entered state(handle);
  DatabaseCursorObject* first = FirstTable(state.get());
  if (first && first->cursor && first->cursor->edit) first->cursor->edit(first->handle);
}

// The end as the join found it, also after a move back that found fewer
// rows than there were: the moves back clear the RecordSet's own flag.
uint8_t JoinEOF(EngineHandle handle) {
  Entered state(handle);
  return state->closed || state->atEnd;
}

void JoinMovePrevious(EngineHandle handle) {
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  const int32_t target = state->row - 1;
  Restart(state);
  StepForward(state, target - 1);
}

void JoinMoveFirst(EngineHandle handle) {
  Entered state(handle);
  Restart(state.get());
}

void JoinMoveLast(EngineHandle handle) {
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  const int32_t count = CountRows(state);
  Restart(state);
  StepForward(state, count - 1);
}

// A join over several tables answers for the column's own table, so that a
// result can be navigated and shown whole; one table answers as its cursor
// does, the index unchanged. A table not open at the moment has no answer.
int32_t JoinColumnType(EngineHandle handle, int32_t column) {
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  if (SingleTable(state)) {
    DatabaseCursorObject* first = FirstTable(state);
    return first ? RecordSetColumnType(first, column) : -1;
  }
  const SQLItem* item = column < JoinColumnCount(handle) ? ItemAt(state, column) : nullptr;
  if (!item || !item->source || !item->source->cursor) return -1;
  return RecordSetColumnType(item->source->cursor, item->sourceColumn);
}

DatabaseCursorRecord MakeJoinRecord() {
  DatabaseCursorRecord record{};
  record.firstWord = 4;
  record.close = &SQLCursorClose<SQLJoinState, &Dispose>;
  record.columnCount = &JoinColumnCount;
  record.columnName = &JoinColumnName;
  record.rowCount = &JoinRowCount;
  record.columnValue = &JoinColumnValue;
  record.releaseValue = &JoinReleaseValue;
  record.moveNext = &JoinMoveNext;
  record.deleteRecord = &JoinDeleteRecord;
  record.columnOrigin = &JoinColumnOrigin;
  record.update = &JoinUpdate;
  record.edit = &JoinEdit;
  record.movePrevious = &JoinMovePrevious;
  record.moveFirst = &JoinMoveFirst;
  record.moveLast = &JoinMoveLast;
  record.columnType = &JoinColumnType;
  record.eof = &JoinEOF;
  return record;
}

DatabaseCursorRecord gJoinCursorRecord = MakeJoinRecord();

}  // namespace

RuntimeObjectHeader* SQLNewJoinCursor(DatabaseObject* database, std::unique_ptr<SQLStatement> statement,
                                      int32_t hiddenCount) {
  RuntimeLockObject(&database->header);
  auto* state = new SQLJoinState{std::move(statement), hiddenCount, database};
  RuntimeObjectHeader* join = TULOdbCursorFromDBCursor(state, &gJoinCursorRecord);
  // Owned by the database from the first row on: the run-time's own cursors
  // close with it, as the engine's do.
  if (join) CursorSetOrigin(reinterpret_cast<DatabaseCursorObject*>(join), database, nullptr);
  return join;
}

}  // namespace kq
