// The conditions that no engine can be handed whole, which the run-time
// tests itself on the rows. An engine is handed one column and one literal
// (or an earlier table's current value) per comparison, so a comparison
// between two columns of one table stays with the run-time; and so does
// every OR that holds one, or whose comparisons concern tables at different
// depths of the join, since an engine that saw only some of its branches
// would keep or drop rows for the wrong reason.
#pragma once

#include <cstddef>

#include "database/SQLSelectStatement.h"

namespace kq {

// The table that the right-hand column of a comparison belongs to.
const std::string& SQLRightOwner(const SQLCondition& condition);

// True when the run-time tests this operand of the WHERE's top-level AND
// chain itself; no part of it is then handed to any engine.
bool SQLConditionStaysWithRunTime(const SQLStatement& statement, const SQLCondition& operand);

// False when one of the conditions that the run-time tests itself, whose
// last table is the one at the index, fails for the current rows of that
// table and the tables before it. Every other condition is the engines'.
bool SQLRowMeetsLocalConditions(const SQLStatement& statement, size_t table);

}  // namespace kq
