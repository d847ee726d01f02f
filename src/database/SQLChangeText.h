// The SQL text that writes inserted records and edited rows when the engine
// has no entry of its own for them.
#pragma once

#include "database/DatabaseObjects.h"

namespace kq {

// Exported. The value between apostrophes, each apostrophe doubled; nil gives ''.
TULOstring SQLQuoteLiteral(TULOstring value);
// Sends the cursor's pending values: through the engine's update entry, its
// database's update-rows entry, or UPDATE statements; editing ends.
void cursorUpdate(DatabaseCursorObject* cursor);

// Writes each change where the origin entry, asked with the handle, locates
// its column and row: through the database's update-rows entry, else as
// UPDATE text. A change it cannot locate, or a database that can take
// neither, leaves the run-time error set.
void SQLWriteLocatedChanges(DatabaseObject* database, EngineHandle handle, CursorColumnOriginEntry origin,
                            const DatabaseChangeNode* changes);

// "insert into TABLE(names) values (values)" in the list's order; numbers
// go unquoted. One reference, the caller's.
TULOstring SQLInsertText(TULOstring table, const DatabaseColumnNode* columns);

}  // namespace kq
