// GROUP BY and aggregates: a result set with one row per run of equal group
// keys in its source, each plain column showing the run's first row.
#pragma once

#include "database/SQLSelectStatement.h"

namespace kq {

// Takes over the source's reference; one column per item, the item at the
// same position of the source. keyPosition is -1 when all rows form one
// group, which is there even when the source has no rows. The groups only
// move forward, each read as it is reached: a statement's result keeps them
// (SQLNewKeptCursor) or orders them. One reference for the caller.
RuntimeObjectHeader* SQLNewGroupedCursor(DatabaseCursorObject* source, const std::vector<SQLItem>& items,
                                         int32_t keyPosition);

}  // namespace kq
