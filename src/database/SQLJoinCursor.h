// The run-time's own result set over the tables of a SELECT: nested loops
// over table cursors that the engine opens with a condition tree each.
#pragma once

#include <memory>

#include "database/SQLSelectStatement.h"

namespace kq {

// A new RecordSet on the join's first row (one reference, the caller's); the
// last hidden items of the select list are not shown. A join that is the
// result itself keeps the rows it shows, so that it moves back through them
// as it moves forward; one that an ordering or a grouping reads once does not.
RuntimeObjectHeader* SQLNewJoinCursor(DatabaseObject* database, std::unique_ptr<SQLStatement> statement,
                                      int32_t hiddenCount, bool keepsRows);

// Before a write through any database: each join that shows a row it kept
// goes to its own row there, so that the write finds the row where the table
// has it, and forgets the rows it kept, which the write may change.
void SQLJoinsBeforeWrite();

// The condition tree for the table at the index, from the WHERE tree and the
// current rows of the tables before it; nil when nothing concerns the table.
SQLFilterNode* SQLFilterTreeFor(const SQLStatement& statement, size_t table);

}  // namespace kq
