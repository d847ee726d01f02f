/*
 * Moves a result set's current row and answers questions about it through entries that the
 * plug-in's engine supplies, any of which may be absent. Calls go through RecordOf, which gives
 * nothing once the handle is nil, so a closed cursor falls back on its stored flags and on
 * defaults. Values set while editing wait in a list on the cursor until a move or close discards
 * them. Fields are made on request and hold the cursor. cursorClose tells the engine that the
 * cursor is done with; CursorAbandon ends it without that call.
 */
#include "database/CursorNameMap.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseRuntimeError.h"
#include "database/DatabaseShutdownContext.h"
#include "database/DatabaseWrites.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/ValueStrings.h"

namespace kq {
namespace {

// The record of a cursor that still has its engine handle: after Close no
// entry may be called, as the engine has freed what the handle named.
DatabaseCursorRecord* RecordOf(const DatabaseCursorObject* cursor) {
  return cursor && cursor->handle ? cursor->cursor : nullptr;
}

// The moves other than MoveNext leave BOF as it is; a closed cursor stays at its end.
void MoveBy(DatabaseCursorObject* cursor, EngineVoidEntry DatabaseCursorRecord::*entry) {
  if (!cursor || !cursor->handle) return;
  // The move entries return nothing, so the flag is cleared without an answer; cursorEOFGetter
  // refreshes it when the record has an eof entry.
  cursor->eof = 0;
  // A pending change names a column but no row, so one kept over the move would belong to whatever
  // row comes next.
  CursorDropChanges(cursor);
  DatabaseCursorRecord* record = RecordOf(cursor);
  if (record && record->*entry) (record->*entry)(cursor->handle);
}

// A cursor that the engine closed from inside the entry keeps the flags its close set.
bool FlagOf(DatabaseCursorObject* cursor, EngineFlagEntry DatabaseCursorRecord::*entry, uint8_t DatabaseCursorObject::*flag) {
  if (!cursor) return false;
  DatabaseCursorRecord* record = RecordOf(cursor);
  if (record && record->*entry) {
    const uint8_t answer = (record->*entry)(cursor->handle);
    if (cursor->handle) cursor->*flag = answer;
  }
  // Without an entry to ask, this is the flag left by the last move or close.
  return cursor->*flag != 0;
}

RuntimeObjectHeader* NewField(DatabaseCursorObject* cursor, int32_t column) {
  auto* field =
      reinterpret_cast<DatabaseCursorFieldObject*>(ObjectDefinitionNewInstance(DatabaseFieldClassDefinition()));
  // The field's owner is a plain pointer; this lock keeps the cursor alive for as long as the
  // field may use it.
  RuntimeLockObject(&cursor->header);
  field->owner = cursor;
  field->column = column;
  return &field->header;
}

CursorNameMap* BuildNameMap(DatabaseCursorObject* cursor) {
  // A cursor without columns to list still gets a map, an empty one, so cursorGetFieldByName
  // stores it and does not build again.
  CursorNameMap* map = CursorNameMapNew();
  DatabaseCursorRecord* record = RecordOf(cursor);
  if (!record || !record->columnCount) return map;
  const int32_t count = record->columnCount(cursor->handle);
  for (int32_t column = 0; column < count; ++column) {
    TULOstring name = CursorColumnName(cursor, column);
    CursorNameMapEnter(map, name, column);
    RuntimeUnlockString(name);
  }
  return map;
}

}  // namespace

void CursorDropChanges(DatabaseCursorObject* cursor) {
  while (DatabaseChangeNode* change = cursor->changes) {
    // The node leaves the list before it is deleted, so the list never starts at freed memory.
    cursor->changes = change->next;
    RuntimeUnlockString(change->value);
    delete change;
  }
}

void CursorSetOrigin(DatabaseCursorObject* cursor, DatabaseObject* database, TULOstring sql) {
  // The text may be nil, as it is for schema results, but the database must be given. The lock on
  // it keeps the database alive until cursorClose gives it back.
  RuntimeLockUnlockStrings(sql, cursor->sqlText);
  cursor->sqlText = sql;
  RuntimeLockUnlockObjects(&database->header, cursor->database ? &cursor->database->header : nullptr);
  cursor->database = database;
}

TULOstring CursorColumnName(DatabaseCursorObject* cursor, int32_t column) {
  // A closed cursor gets nil here, while an open one whose record has no columnName entry gets a
  // made-up name below.
  if (cursor && cursor->cursor && !cursor->handle) return nullptr;
  DatabaseCursorRecord* record = RecordOf(cursor);
  if (record && record->columnName) {
    TULOstring given = record->columnName(cursor->handle, column);
    TULOstring copy = StringFromBytes(StringBytes(&given), StringLength(given), StringEncoding(given));
    // The engine's string is given back here, so on either path the caller has one string to
    // release.
    RuntimeUnlockString(given);
    return copy;
  }
  TULOstring prefix = StringFromLiteral("field");
  // Columns count from 0 but names from 1: column 0 becomes "field1" and column 2 "field3".
  TULOstring number = Int32ToString(column + 1);
  TULOstring name = StringConcat(prefix, number);
  RuntimeUnlockString(prefix);
  RuntimeUnlockString(number);
  return name;
}

// Closing twice does no harm: the second pass finds the handle, database and name map already nil.
void databaseCursorDestructor(DatabaseCursorObject* cursor) { cursorClose(cursor); }

void cursorMoveNext(DatabaseCursorObject* cursor) {
  if (!cursor) return;
  if (!cursor->handle) {
    cursor->eof = 1;
    return;
  }
  CursorDropChanges(cursor);
  DatabaseCursorRecord* record = RecordOf(cursor);
  // A cursor that the engine closed from inside the move is at its end.
  const bool onRow = record && record->moveNext && record->moveNext(cursor->handle) != 0 && cursor->handle;
  cursor->eof = onRow ? 0 : 1;
  // This counts calls, not rows: walking two rows from before the first to the end takes three
  // calls and adds 3. The other moves leave it alone.
  ++cursor->position;
}

void CursorMovePrev(DatabaseCursorObject* cursor) { MoveBy(cursor, &DatabaseCursorRecord::movePrevious); }

void CursorMoveFirst(DatabaseCursorObject* cursor) { MoveBy(cursor, &DatabaseCursorRecord::moveFirst); }

void CursorMoveLast(DatabaseCursorObject* cursor) { MoveBy(cursor, &DatabaseCursorRecord::moveLast); }

bool cursorBOFGetter(DatabaseCursorObject* cursor, int32_t) {
  return FlagOf(cursor, &DatabaseCursorRecord::bof, &DatabaseCursorObject::bof);
}

bool cursorEOFGetter(DatabaseCursorObject* cursor, int32_t) {
  return FlagOf(cursor, &DatabaseCursorRecord::eof, &DatabaseCursorObject::eof);
}

int32_t cursorFieldCount(DatabaseCursorObject* cursor, int32_t) {
  // A missing record raises the assertion; a closed cursor still has its record and quietly
  // answers 0 below.
  if (!cursor || !cursor->cursor) {
    RuntimeAssert(131, 4, "dbInterface", 577, "obj and obj->defn", "Subclassing recordset is not allowed.");
    return 0;
  }
  DatabaseCursorRecord* record = RecordOf(cursor);
  return record && record->columnCount ? record->columnCount(cursor->handle) : 0;
}

RuntimeObjectHeader* cursorGetFieldByIndex(DatabaseCursorObject* cursor, int32_t index) {
  DatabaseCursorRecord* record = RecordOf(cursor);
  if (!record || !record->columnCount) return nullptr;
  // Callers count from 1: with three columns, 1 to 3 become columns 0 to 2, while 0 and 4 give
  // nil.
  if (index < 1 || index > record->columnCount(cursor->handle)) return nullptr;
  return NewField(cursor, index - 1);
}

RuntimeObjectHeader* cursorGetFieldByName(DatabaseCursorObject* cursor, TULOstring name) {
  if (!cursor || !cursor->handle) return nullptr;
  // The map is built at the first lookup by name and kept until the cursor closes.
  if (!cursor->names) cursor->names = BuildNameMap(cursor);
  const int32_t column = CursorNameMapFind(cursor->names, name);
  return column < 0 ? nullptr : NewField(cursor, column);
}

// A result that cannot delete its rows, or has no current row, says so
// through its database's error, which is cleared first so that it tells of
// this delete only.
void cursorDeleteRecord(DatabaseCursorObject* cursor) {
  DatabaseCursorRecord* record = RecordOf(cursor);
  if (!record) return;
  if (cursor->database) cursor->database->errorCode = 0;
  if (cursor->eof) {
    DatabaseSetRuntimeError(cursor->database, kDatabaseErrorUnwritable, "Cannot delete: there is no current row");
    return;
  }
  if (record->deleteRecord) {
    DatabaseNoteWrite();
    record->deleteRecord(cursor->handle);
    return;
  }
  DatabaseSetRuntimeError(cursor->database, kDatabaseErrorUnwritable, "Cannot delete: the result cannot delete its rows");
}

void cursorEdit(DatabaseCursorObject* cursor) {
  if (!cursor || !cursor->handle) return;
  // The flag is set even when the record has no edit entry, as the field setters depend on the
  // cursor being edited.
  cursor->editing = 1;
  DatabaseCursorRecord* record = RecordOf(cursor);
  if (record && record->edit) record->edit(cursor->handle);
}

// A closed cursor has no rows: it stays at both ends and edits nothing.
void cursorClose(DatabaseCursorObject* cursor) {
  if (!cursor) return;
  CursorDropChanges(cursor);
  cursor->editing = 0;
  if (cursor->handle) {
    // The cursor leaves the tracked set before the engine's close entry runs, so code reached from
    // that entry does not find it there.
    DatabaseForgetCursor(cursor);
    DatabaseCursorRecord* record = RecordOf(cursor);
    if (record && record->close) record->close(cursor->handle);
    RuntimeUnlockString(cursor->sqlText);
    cursor->sqlText = nullptr;
    // The handle is cleared only after the close entry has run, since RecordOf gives no record
    // without it.
    cursor->handle = nullptr;
    cursor->eof = 1;
    cursor->bof = 1;
  }
  DatabaseObject* database = cursor->database;
  // The pointer is cleared before the unlock, which may destroy the database. That must follow the
  // engine's close of this cursor, because destroying the database closes its connection.
  cursor->database = nullptr;
  if (database) RuntimeUnlockObject(&database->header);
  if (cursor->names) CursorNameMapDelete(cursor->names);
  cursor->names = nullptr;
}

void CursorAbandon(DatabaseCursorObject* cursor) {
  DatabaseForgetCursor(cursor);
  CursorDropChanges(cursor);
  cursor->handle = nullptr;
  cursor->eof = 1;
  cursor->bof = 1;
  // If this was the last reference, the destructor runs cursorClose, which skips the engine
  // because the handle is already nil. The caller must not use the cursor afterwards.
  RuntimeUnlockObject(&cursor->header);
}

int32_t RecordSetRecordCount(DatabaseCursorObject* cursor) {
  DatabaseCursorRecord* record = RecordOf(cursor);
  // -1 means the count is unknown, which differs from 0 for an empty result.
  return record && record->rowCount ? record->rowCount(cursor->handle) : -1;
}

int32_t RecordSetColumnType(DatabaseCursorObject* cursor, int32_t index) {
  DatabaseCursorRecord* record = RecordOf(cursor);
  // The index counts from 0 here, unlike in cursorGetFieldByIndex, where 1 is the first column.
  if (index < 0 || !record || !record->columnType) return -1;
  return record->columnType(cursor->handle, index);
}

}  // namespace kq
