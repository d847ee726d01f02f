// The run-time's own SELECT, for engines that open tables but take no SQL.
#pragma once

#include "database/DatabaseObjects.h"

namespace kq {

// The result set (one reference, the caller's), or nil with the statement's
// error stored on the database.
RuntimeObjectHeader* SQLRunOwnSelect(DatabaseObject* database, TULOstring sql);

}  // namespace kq
