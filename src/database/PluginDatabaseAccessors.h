// What plug-ins read and set of Database and RecordSet objects. A nil object
// gives nil, 0 or nothing.
#pragma once

#include <cstdint>

#include "database/DatabaseObjects.h"

namespace kq {

// Exported. The string getters return one reference, the caller's.
TULOstring TULOGetDBHost(DatabaseObject* database);
TULOstring TULOGetDBDatabaseName(DatabaseObject* database);
TULOstring TULOGetDBPassword(DatabaseObject* database);
TULOstring TULOGetDBUserName(DatabaseObject* database);
EngineHandle TULOGetCursorFromTULOdbCursor(DatabaseCursorObject* cursor);
EngineHandle TULOGetDBFromTULOdbDatabase(DatabaseObject* database);
// Makes the database an open connection of the engine, closed at exit.
void TULOConstructDBDatabase(DatabaseObject* database, EngineHandle handle, DatabaseEngineRecord* engine);
void TULOSetDBIsConnected(DatabaseObject* database, bool connected);

}  // namespace kq
