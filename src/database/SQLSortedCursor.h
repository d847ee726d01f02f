// ORDER BY: a result set whose rows are the source's, sorted by the keys and
// kept in a row cache.
#pragma once

#include <vector>

#include "database/DatabaseRuntimeError.h"
#include "database/SQLSelectParse.h"
#include "database/SQLValueOrder.h"

namespace kq {

// Bytes of values held in memory while sorting; more are spilled to disk.
constexpr uint32_t SQLSortBudget = 640000;

// The run-time error of a result whose rows could not be kept in its
// temporary files (a full disk, a file past 4 GiB, memory).
constexpr int32_t kSQLErrorStorage = kDatabaseErrorStorage;

// Reads the source to its end. A new RecordSet on the first row (one
// reference, the caller's) that hides the last hidden columns; nil, with the
// error set, when the rows cannot all be kept.
RuntimeObjectHeader* SQLNewOrderedCursor(DatabaseCursorObject* source, const std::vector<SQLSortKey>& keys,
                                         int32_t hiddenCount, SQLError* error);

// The values of an ordering's current row where they lie, its visible
// columns in *count; they stay until the cursor moves. Nil for a cursor
// that is not an ordering's, or a row that cannot be read.
const SQLValueView* SQLOrderedRowValues(DatabaseCursorObject* cursor, size_t* count);

// An ordering's current row (from 0; its row count at the end); -1 for a
// cursor that is not an ordering's, or that is closed.
int32_t SQLOrderedRowIndex(DatabaseCursorObject* cursor);
// Makes the row (from 0) of an ordering current, or its end for a row past
// the last; false for a cursor that is not an ordering's, or that is closed.
bool SQLOrderedMoveTo(DatabaseCursorObject* cursor, int32_t row);

// A copy of the source's value at the column of its current row, which
// stays valid after the engine releases it; type 0 at either end.
SQLValue SQLCursorValue(DatabaseCursorObject* source, int32_t column);

}  // namespace kq
