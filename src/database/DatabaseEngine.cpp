/*
 * Wraps the handles that plug-in engines give out in run-time objects, and opens databases through
 * the data sources that plug-ins register. A wrapped object carries its handle with the record of
 * entries that serves it, and is tracked for shutdown. DatabaseEnsureOpen takes the same opening
 * route to give an existing object a new connection.
 */
#include "database/DatabaseEngine.h"

#include "database/DatabaseCursor.h"
#include "database/DatabaseShutdownContext.h"
#include "kernel/resources/ResourceManager.h"
#include "plugins/PluginDataSources.h"

namespace kq {

void PluginRegisterDBEngine(DatabaseEngineRecord* engine) {
  if (engine) engine->registrationStamp = 0;
}

void PluginRegisterDBCursor(DatabaseCursorRecord* cursor) {
  if (cursor) cursor->registrationStamp = 0;
}

RuntimeObjectHeader* TULOdbDatabaseFromDBDatabase(EngineHandle handle, DatabaseEngineRecord* engine) {
  if (!handle) return nullptr;
  auto* database = reinterpret_cast<DatabaseObject*>(ObjectDefinitionNewInstance(DatabaseClassDefinition()));
  database->handle = handle;
  database->engine = engine;
  database->open = 1;
  DatabaseTrackDatabase(database);
  return &database->header;
}

RuntimeObjectHeader* TULOdbCursorFromDBCursor(EngineHandle handle, DatabaseCursorRecord* record) {
  if (!handle) return nullptr;
  auto* cursor = reinterpret_cast<DatabaseCursorObject*>(ObjectDefinitionNewInstance(RecordSetClassDefinition()));
  cursor->handle = handle;
  cursor->cursor = record;
  // The handle and record must be set first: without a handle this move would only mark the end.
  cursorMoveNext(cursor);
  // With no first row EOF is 1, so BOF becomes 1 too; otherwise both are 0.
  cursor->bof = cursor->eof;
  DatabaseTrackCursor(cursor);
  return &cursor->header;
}

RuntimeObjectHeader* RuntimeGetDatabaseFromResource(int32_t id) {
  return TheResourceManager().GetDatabase(static_cast<uint16_t>(id));
}

RuntimeObjectHeader* DatabaseEngineOpen(TULOstring dataSourceName, const void* data, uint32_t size) {
  RuntimeObjectHeader* object = PluginDataSourceOpen(dataSourceName, data, size);
  if (!object) return nullptr;
  reinterpret_cast<DatabaseObject*>(object)->open = 1;
  return object;
}

bool DatabaseEnsureOpen(DatabaseObject* database) {
  if (!database) return false;
  if (database->handle && database->open && !database->engineClosed) return true;
  // This is the size of the stored data; with 0 no reopening is tried.
  if (database->dataSourceSecond == 0) return false;
  auto* fresh = reinterpret_cast<DatabaseObject*>(DatabaseEngineOpen(
      database->dataSourceName, reinterpret_cast<const void*>(database->dataSourceFirst), database->dataSourceSecond));
  if (!fresh) return false;
  database->handle = fresh->handle;
  database->engine = fresh->engine;
  fresh->handle = nullptr;
  // With no engine, databaseClose returns before the close entry, so releasing the temporary
  // object leaves the connection that was just taken over open.
  fresh->engine = nullptr;
  RuntimeUnlockObject(&fresh->header);
  database->open = 1;
  database->engineClosed = 0;
  DatabaseTrackDatabase(database);
  return true;
}

}  // namespace kq
