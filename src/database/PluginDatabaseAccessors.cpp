/*
 * Gives plug-ins nil-tolerant access to the fields of database and cursor objects, and lets them
 * turn a database object into an open connection. Strings come back with a reference added for the
 * caller, while engine handles come back as the bare stored value.
 */
#include "database/PluginDatabaseAccessors.h"

#include "database/DatabaseShutdownContext.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {
namespace {

TULOstring SharedField(DatabaseObject* database, TULOstring DatabaseObject::*field) {
  return database ? RuntimeLockString(database->*field) : nullptr;
}

}  // namespace

TULOstring TULOGetDBHost(DatabaseObject* database) { return SharedField(database, &DatabaseObject::host); }

TULOstring TULOGetDBDatabaseName(DatabaseObject* database) {
  return SharedField(database, &DatabaseObject::databaseName);
}

TULOstring TULOGetDBPassword(DatabaseObject* database) { return SharedField(database, &DatabaseObject::password); }

TULOstring TULOGetDBUserName(DatabaseObject* database) { return SharedField(database, &DatabaseObject::userName); }

EngineHandle TULOGetCursorFromTULOdbCursor(DatabaseCursorObject* cursor) { return cursor ? cursor->handle : nullptr; }

EngineHandle TULOGetDBFromTULOdbDatabase(DatabaseObject* database) { return database ? database->handle : nullptr; }

// Sets the connection fields first and tracks the object last, so the shutdown context finds a
// complete connection when it closes what is left open.
void TULOConstructDBDatabase(DatabaseObject* database, EngineHandle handle, DatabaseEngineRecord* engine) {
  if (!database) return;
  database->handle = handle;
  database->engine = engine;
  database->open = 1;
  database->engineClosed = 0;
  DatabaseTrackDatabase(database);
}

// Changes only the flag: the handle, the engine and the tracking stay as they were.
void TULOSetDBIsConnected(DatabaseObject* database, bool connected) {
  if (database) database->open = connected ? 1 : 0;
}

}  // namespace kq
