// ORDER BY: a result set whose rows are the source's, sorted by the keys and
// kept in a row cache.
#pragma once

#include <vector>

#include "database/SQLValueOrder.h"

namespace kq {

// Bytes of values held in memory while sorting; more are spilled to disk.
constexpr uint32_t SQLSortBudget = 640000;

// Reads the source to its end. A new RecordSet on the first row (one
// reference, the caller's) that hides the last hidden columns.
RuntimeObjectHeader* SQLNewOrderedCursor(DatabaseCursorObject* source, const std::vector<SQLSortKey>& keys,
                                         int32_t hiddenCount);

// The source's value at the column of its current row; type 0 at either end.
SQLValue SQLCursorValue(DatabaseCursorObject* source, int32_t column);

}  // namespace kq
