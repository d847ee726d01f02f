// The run-time's own result set over the tables of a SELECT: nested loops
// over table cursors that the engine opens with a condition tree each.
#pragma once

#include <memory>

#include "database/SQLSelectStatement.h"

namespace kq {

// A new RecordSet on the join's first row (one reference, the caller's); the
// last hidden items of the select list are not shown.
RuntimeObjectHeader* SQLNewJoinCursor(DatabaseObject* database, std::unique_ptr<SQLStatement> statement,
                                      int32_t hiddenCount);

// The condition tree for the table at the index, from the WHERE tree and the
// current rows of the tables before it; nil when nothing concerns the table.
SQLFilterNode* SQLFilterTreeFor(const SQLStatement& statement, size_t table);

}  // namespace kq
