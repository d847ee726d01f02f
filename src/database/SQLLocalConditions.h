// Comparisons between two columns of one table. No condition tree can carry
// them to the engine, which is handed a column and a literal only, so the
// run-time tests them itself on each row of that table.
#pragma once

#include <cstddef>

#include "database/SQLSelectStatement.h"

namespace kq {

// The table that the right-hand column of a comparison belongs to.
const std::string& SQLRightOwner(const SQLCondition& condition);

// False when the WHERE tree fails for the current row of the table at the
// index, judged by the comparisons between its own columns; every other
// comparison is left to the engine and counts as met here.
bool SQLRowMeetsLocalConditions(const SQLStatement& statement, size_t table);

}  // namespace kq
