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
// The same ordering read once, front to back, for a reader that only moves
// forward (the groups of a GROUP BY): the rows are not kept whole once more.
// Its rows end early when a file fails, which SQLOrderedStreamFailed tells.
RuntimeObjectHeader* SQLNewOrderedStream(DatabaseCursorObject* source, const std::vector<SQLSortKey>& keys,
                                         SQLError* error);
bool SQLOrderedStreamFailed(DatabaseCursorObject* cursor);
// The same over the source's rows in the order they come, for a source
// that moves only forward: the result moves as an ordering's does.
RuntimeObjectHeader* SQLNewKeptCursor(DatabaseCursorObject* source, int32_t hiddenCount, SQLError* error);

// The values of an ordering's current row where they lie, its visible
// columns in *count; they stay until the cursor moves. Nil for a cursor
// that is not an ordering's, or a row that cannot be read.
const SQLValueView* SQLOrderedRowValues(DatabaseCursorObject* cursor, size_t* count);

// A copy of the source's value at the column of its current row, which
// stays valid after the engine releases it; type 0 at either end.
SQLValue SQLCursorValue(DatabaseCursorObject* source, int32_t column);
// The same value appended to a row's bytes; a string handle as its encoding
// and text, as SQLCursorValue keeps it.
void SQLAppendCursorColumn(DatabaseCursorObject* source, int32_t column, std::string* row);

}  // namespace kq
