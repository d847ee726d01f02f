// DatabaseCursor (and RecordSet): a result set with a current row, moved and
// read through the engine's cursor record, with the run-time's edit buffer.
#pragma once

#include <cstdint>

#include "database/DatabaseObjects.h"

namespace kq {

// Exported.
void databaseCursorDestructor(DatabaseCursorObject* cursor);
void cursorMoveNext(DatabaseCursorObject* cursor);
void CursorMovePrev(DatabaseCursorObject* cursor);
void CursorMoveFirst(DatabaseCursorObject* cursor);
void CursorMoveLast(DatabaseCursorObject* cursor);
bool cursorBOFGetter(DatabaseCursorObject* cursor, int32_t parameter);
bool cursorEOFGetter(DatabaseCursorObject* cursor, int32_t parameter);
int32_t cursorFieldCount(DatabaseCursorObject* cursor, int32_t parameter);
RuntimeObjectHeader* cursorGetFieldByName(DatabaseCursorObject* cursor, TULOstring name);
RuntimeObjectHeader* cursorGetFieldByIndex(DatabaseCursorObject* cursor, int32_t index);
void cursorDeleteRecord(DatabaseCursorObject* cursor);
void cursorEdit(DatabaseCursorObject* cursor);
void cursorClose(DatabaseCursorObject* cursor);
// Releases a result whose engine was closed under the call that made it,
// without a call to that engine, which has freed what the handle names.
void CursorAbandon(DatabaseCursorObject* cursor);
int32_t RecordSetRecordCount(DatabaseCursorObject* cursor);
int32_t RecordSetColumnType(DatabaseCursorObject* cursor, int32_t index);

// Keeps the statement and the database (retained) that made the cursor.
void CursorSetOrigin(DatabaseCursorObject* cursor, DatabaseObject* database, TULOstring sql);
// Drops the values set since the last move and not yet sent.
void CursorDropChanges(DatabaseCursorObject* cursor);
// The StringValue of the column (from 0) in the current row.
TULOstring CursorColumnText(DatabaseCursorObject* cursor, int32_t column);
// The column's value in the current row as an engine reads it back to the
// same value (one reference, the caller's); false for NULL or no row.
bool CursorColumnExactText(DatabaseCursorObject* cursor, int32_t column, TULOstring* text);
// The column's name as the engine gives it, else "field" and its number from 1.
TULOstring CursorColumnName(DatabaseCursorObject* cursor, int32_t column);

}  // namespace kq
