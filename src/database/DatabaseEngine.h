// Databases and result sets that plug-ins' engines make, and opening a
// database through the data sources that plug-ins register.
#pragma once

#include <cstdint>

#include "database/DatabaseObjects.h"

namespace kq {

// Exported.
void PluginRegisterDBEngine(DatabaseEngineRecord* engine);
void PluginRegisterDBCursor(DatabaseCursorRecord* cursor);
// Nil for a nil handle; otherwise a new open Database (one reference, the caller's).
RuntimeObjectHeader* TULOdbDatabaseFromDBDatabase(EngineHandle handle, DatabaseEngineRecord* engine);
// Nil for a nil handle; otherwise a new RecordSet on its first row (one
// reference, the caller's), at EOF and BOF at once when there is none.
RuntimeObjectHeader* TULOdbCursorFromDBCursor(EngineHandle handle, DatabaseCursorRecord* cursor);
RuntimeObjectHeader* RuntimeGetDatabaseFromResource(int32_t id);

// The open Database object (one reference, the caller's) of the data source
// registered under the name, given the data; nil when none opens it.
RuntimeObjectHeader* DatabaseEngineOpen(TULOstring dataSourceName, const void* data, uint32_t size);

// Whether the database has a live connection, reopening it from its stored
// data-source name and arguments when it has none.
bool DatabaseEnsureOpen(DatabaseObject* database);

}  // namespace kq
