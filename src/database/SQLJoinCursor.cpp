#include "database/SQLJoinCursor.h"

#include <mutex>
#include <new>
#include <set>
#include <vector>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseEngine.h"
#include "database/DatabaseRuntimeError.h"
#include "database/DatabaseWrites.h"
#include "database/SQLChangeText.h"
#include "database/SQLCursorEntry.h"
#include "database/SQLLocalConditions.h"
#include "database/SQLRowBytes.h"
#include "database/SQLSeenRows.h"
#include "database/SQLSortedCursor.h"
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
  // The rows the join showed since its last restart, kept as they came when
  // the join is the result itself, so that a move back reads a kept row in
  // place of running the statement again; nil when the join feeds an
  // ordering or a grouping, which read it once.
  std::unique_ptr<SQLSeenRows> seen = nullptr;
  uint32_t writes = 0;  // the writes through any database when the rows kept began
  int32_t shown = 0;  // a kept row shown in place of the join's own, which is further on; 0: the join's own
  // Moved back past the first row: no row is shown until a move on or to an end.
  bool beforeFirst = false;
  // Each column's type as the tables answered while they were open.
  std::vector<int32_t> columnTypes = {};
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

// The joins that keep rows, told before each write.
std::recursive_mutex gKeepingMutex;
std::set<SQLJoinState*> gKeeping;

void Dispose(SQLJoinState* state) {
  if (state->seen) {
    std::lock_guard<std::recursive_mutex> lock(gKeepingMutex);
    gKeeping.erase(state);
  }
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

int32_t VisibleColumns(const SQLJoinState* state) {
  return static_cast<int32_t>(state->statement->items.size()) - state->hiddenCount;
}

// The join's current row kept, when it is the one the kept rows lack next.
void KeepRow(SQLJoinState* state) {
  SQLSeenRows* seen = state->seen.get();
  if (!seen || !seen->Keeping() || seen->Next() != state->row) return;
  ReleaseValueOut(state);
  std::string row;
  try {
    for (int32_t column = 0; column < VisibleColumns(state); ++column) {
      // An engine that closed the join from inside a value's entry leaves no row to keep.
      if (state->closed) return;
      const SQLItem& item = state->statement->items[static_cast<size_t>(column)];
      DatabaseCursorObject* source = item.source ? item.source->cursor : nullptr;
      if (source)
        SQLAppendCursorColumn(source, item.sourceColumn, &row);
      else
        SQLEndColumn(&row, SQLBeginColumn(&row, kDBNull));
    }
  } catch (const std::bad_alloc&) {
    // Left unkept, the row ends the keeping: the rows after it are never the next.
    return;
  }
  seen->Add(row);
}

// One row on; at the end the row count goes one past the last row, once.
bool Step(SQLJoinState* state) {
  if (state->atEnd) return false;
  ++state->row;
  state->atEnd = !Advance(state, 0);
  if (!state->atEnd) KeepRow(state);
  return !state->atEnd;
}

// Starts the join again from its first row, keeping its rows anew.
void Restart(SQLJoinState* state) {
  ReleaseValueOut(state);
  for (SQLFromEntry& entry : state->statement->from) ForgetCursor(entry);
  state->row = 0;
  state->atEnd = false;
  state->refused = false;
  state->shown = 0;
  state->writes = DatabaseWriteCount();
  if (state->seen) state->seen->StartAt(1);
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

// The row shown, from 1; one past the last at the end.
int32_t ShownRow(const SQLJoinState* state) { return state->shown ? state->shown : state->row; }

// Shows the row (from 1; the first for less): a kept one where it is kept,
// else the join's own, which starts again for a row behind it.
void ShowRow(SQLJoinState* state, int32_t row) {
  if (row < 1) row = 1;
  ReleaseValueOut(state);
  const bool ownRow = row == state->row && !state->atEnd;
  if (!ownRow && row < state->row && state->seen && state->seen->Holds(row)) {
    state->shown = row;
    return;
  }
  state->shown = 0;
  if (ownRow) return;
  if (row < state->row) Restart(state);
  StepForward(state, row - state->row);
}

// The join's own row made the one shown, for an entry that reaches the
// tables' cursors on it.
void OwnRowShown(SQLJoinState* state) {
  if (!state->shown) return;
  const int32_t row = state->shown;
  Restart(state);
  StepForward(state, row - 1);
}

// Writes through a database may change the rows kept: none is read again,
// and a kept row shown first gives way to the join's own row at its place,
// so that the write finds the row shown where the table has it. Joins are
// told before each write; one inside an entry learns at its next move.
void ForgetStaleRows(SQLJoinState* state) {
  if (!state->seen || state->writes == DatabaseWriteCount()) return;
  OwnRowShown(state);
  state->writes = DatabaseWriteCount();
  state->seen->StartAt(state->row + 1);
}


DatabaseCursorObject* FirstTable(SQLJoinState* state) { return state->statement->from.front().cursor; }

bool SingleTable(SQLJoinState* state) { return state->statement->from.size() == 1; }

int32_t JoinColumnCount(EngineHandle handle) { return VisibleColumns(State(handle)); }

TULOstring JoinColumnName(EngineHandle handle, int32_t column) {
  const SQLItem* item = ItemAt(State(handle), column);
  if (!item) return nullptr;
  return Text(item->qualifier.empty() ? item->column : item->qualifier + "." + item->column);
}

// One table open answers as its cursor does. A join over several tables, or
// one whose table closed at the end, counts its whole result, then finds its
// row again: among the rows kept, or by starting again.
int32_t JoinRowCount(EngineHandle handle) {
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  ForgetStaleRows(state);
  if (SingleTable(state) && FirstTable(state)) return RecordSetRecordCount(FirstTable(state));
  const int32_t current = ShownRow(state);
  if (!state->seen) {
    const int32_t count = CountRows(state);
    Restart(state);
    StepForward(state, current - 1);
    return count;
  }
  while (Step(state)) {
  }
  const int32_t count = state->row - 1;
  ShowRow(state, current);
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
  if (state->beforeFirst) return;
  if (state->shown) {
    if (column < VisibleColumns(state.get()) && state->seen->Values(state->shown))
      state->seen->HandOut(column, bytes, type, length);
    return;
  }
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
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  ForgetStaleRows(state);
  if (state->beforeFirst) {
    state->beforeFirst = false;
    ShowRow(state, 1);
    return !state->atEnd || state->shown;
  }
  if (!state->shown) return Step(state);
  ShowRow(state, state->shown + 1);
  return !state->atEnd || state->shown;
}

void JoinDeleteRecord(EngineHandle handle) {
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  if (state->beforeFirst) {
    DatabaseSetRuntimeError(state->database, kDatabaseErrorUnwritable, "Cannot delete: there is no current row");
    return;
  }
  OwnRowShown(state);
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
  OwnRowShown(state.get());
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
  // Before the first row there is no row to write.
  if (state->beforeFirst) return;
  OwnRowShown(state);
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
  OwnRowShown(state.get());
  DatabaseCursorObject* first = FirstTable(state.get());
  if (first && first->cursor && first->cursor->edit) first->cursor->edit(first->handle);
}

// The end as the join found it, also after a move back that found fewer
// rows than there were: the moves back clear the RecordSet's own flag.
uint8_t JoinEOF(EngineHandle handle) {
  Entered state(handle);
  return state->closed || (state->atEnd && !state->shown);
}

// Back past the first row the join stands before it, at its beginning, as an
// engine's cursor does; it stays there until it moves on.
void JoinMovePrevious(EngineHandle handle) {
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  ForgetStaleRows(state);
  if (state->beforeFirst) return;
  const int32_t row = ShownRow(state) - 1;
  if (row < 1) {
    ReleaseValueOut(state);
    state->beforeFirst = true;
    return;
  }
  ShowRow(state, row);
}

// At the beginning when moved back past the first row, and when there are no rows.
uint8_t JoinBOF(EngineHandle handle) {
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  return state->closed || state->beforeFirst || (state->atEnd && !state->shown && state->row <= 1);
}

void JoinMoveFirst(EngineHandle handle) {
  Entered state(handle);
  ForgetStaleRows(state.get());
  state->beforeFirst = false;
  ShowRow(state.get(), 1);
}

// To the end, keeping the rows on the way, and back to the last.
void JoinMoveLast(EngineHandle handle) {
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  state->beforeFirst = false;
  if (!state->seen) {
    const int32_t count = CountRows(state);
    Restart(state);
    StepForward(state, count - 1);
    return;
  }
  ForgetStaleRows(state);
  state->shown = 0;
  while (Step(state)) {
  }
  ShowRow(state, state->row - 1);
}

// A join over several tables answers for the column's own table, so that a
// result can be navigated and shown whole; one table answers as its cursor
// does, the index unchanged. A table not open at the moment has no answer.
int32_t JoinColumnType(EngineHandle handle, int32_t column) {
  Entered entered(handle);
  SQLJoinState* state = entered.get();
  int32_t type = -1;
  if (SingleTable(state)) {
    DatabaseCursorObject* first = FirstTable(state);
    type = first ? RecordSetColumnType(first, column) : -1;
  } else {
    const SQLItem* item = column < JoinColumnCount(handle) ? ItemAt(state, column) : nullptr;
    if (item && item->source && item->source->cursor)
      type = RecordSetColumnType(item->source->cursor, item->sourceColumn);
  }
  // A kept row is shown while the tables may have closed at the end: their
  // answer for the column stands.
  if (column < 0 || column >= VisibleColumns(state)) return type;
  const auto at = static_cast<size_t>(column);
  if (type != -1) {
    if (state->columnTypes.size() <= at) state->columnTypes.resize(at + 1, -1);
    state->columnTypes[at] = type;
  } else if (state->shown && at < state->columnTypes.size()) {
    type = state->columnTypes[at];
  }
  return type;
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
  record.bof = &JoinBOF;
  return record;
}

DatabaseCursorRecord gJoinCursorRecord = MakeJoinRecord();

}  // namespace

RuntimeObjectHeader* SQLNewJoinCursor(DatabaseObject* database, std::unique_ptr<SQLStatement> statement,
                                      int32_t hiddenCount, bool keepsRows) {
  RuntimeLockObject(&database->header);
  auto* state = new SQLJoinState{std::move(statement), hiddenCount, database};
  if (keepsRows) {
    state->seen = std::make_unique<SQLSeenRows>(static_cast<size_t>(VisibleColumns(state)));
    std::lock_guard<std::recursive_mutex> lock(gKeepingMutex);
    gKeeping.insert(state);
  }
  state->writes = DatabaseWriteCount();
  RuntimeObjectHeader* join = TULOdbCursorFromDBCursor(state, &gJoinCursorRecord);
  // Owned by the database from the first row on: the run-time's own cursors
  // close with it, as the engine's do.
  if (join) CursorSetOrigin(reinterpret_cast<DatabaseCursorObject*>(join), database, nullptr);
  return join;
}

void SQLJoinsBeforeWrite() {
  std::lock_guard<std::recursive_mutex> lock(gKeepingMutex);
  const std::vector<SQLJoinState*> keeping(gKeeping.begin(), gKeeping.end());
  for (SQLJoinState* state : keeping) {
    // One closed meanwhile is gone from the set; one inside an entry learns at its next move.
    if (!gKeeping.count(state) || state->entered || state->closed) continue;
    Entered entered(state);
    ForgetStaleRows(state);
  }
}

}  // namespace kq
