#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseEngine.h"
#include "database/DatabaseRuntimeError.h"
#include "database/DatabaseShutdownContext.h"
#include "database/DatabaseWrites.h"
#include "database/SQLChangeText.h"
#include "database/SQLSelectRun.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {
namespace {

// The engine of an open database that has the entry; nil otherwise.
template <typename Entry>
DatabaseEngineRecord* OpenEngineWith(DatabaseObject* database, Entry DatabaseEngineRecord::*entry) {
  if (!DatabaseEnsureOpen(database) || !database->engine || !(database->engine->*entry)) return nullptr;
  return database->engine;
}

// A result set of the engine belongs to the database, so that closing the
// database closes it before the engine frees what its handle names.
RuntimeObjectHeader* OwnedByDatabase(DatabaseObject* database, RuntimeObjectHeader* result) {
  if (result) CursorSetOrigin(reinterpret_cast<DatabaseCursorObject*>(result), database, nullptr);
  return result;
}

RuntimeObjectHeader* SchemaOf(DatabaseObject* database, EngineObjectOfTextEntry DatabaseEngineRecord::*entry,
                              TULOstring table) {
  DatabaseEngineRecord* engine = OpenEngineWith(database, entry);
  return engine ? OwnedByDatabase(database, (engine->*entry)(database->handle, table)) : nullptr;
}

// The engine of a database whose connection was not closed: the engine
// frees what the handle names when it closes it.
DatabaseEngineRecord* ConnectedEngine(DatabaseObject* database) {
  return database && database->handle && !database->engineClosed ? database->engine : nullptr;
}

// Commit and rollback do not reopen a closed connection and keep the run-time's error.
void EndTransaction(DatabaseObject* database, EngineVoidEntry DatabaseEngineRecord::*entry, const char* statement) {
  if (!ConnectedEngine(database)) return;
  DatabaseNoteWrite();
  DatabaseEngineRecord* engine = database->engine;
  if (engine->*entry) {
    (engine->*entry)(database->handle);
    return;
  }
  if (!engine->sqlExecute) return;
  TULOstring text = StringFromLiteral(statement);
  engine->sqlExecute(database->handle, text);
  RuntimeUnlockString(text);
}

void ReleaseField(TULOstring* field) {
  RuntimeUnlockString(*field);
  *field = nullptr;
}

}  // namespace

void DatabaseConstructor(DatabaseObject*) {}

void databaseDestructor(DatabaseObject* database) {
  databaseClose(database);
  // A database marked closed by its plug-in is still tracked; the shutdown
  // context must not reach it once it is gone.
  DatabaseForgetDatabase(database);
  ReleaseField(&database->databaseName);
  ReleaseField(&database->host);
  ReleaseField(&database->password);
  ReleaseField(&database->userName);
  ReleaseField(&database->dataSourceName);
  ReleaseField(&database->errorMessage);
}

int32_t databaseErrorCodeGetter(DatabaseObject* database, int32_t) {
  if (!database) return 0;
  if (database->errorCode != 0) return database->errorCode;
  DatabaseEngineRecord* engine = ConnectedEngine(database);
  return engine && engine->errorCode ? engine->errorCode(database->handle) : 0;
}

bool databaseErrorGetter(DatabaseObject* database, int32_t parameter) {
  return databaseErrorCodeGetter(database, parameter) != 0;
}

TULOstring databaseErrorStringGetter(DatabaseObject* database, int32_t) {
  if (database && database->errorCode != 0) return RuntimeLockString(database->errorMessage);
  DatabaseEngineRecord* engine = ConnectedEngine(database);
  if (engine && engine->errorMessage) return engine->errorMessage(database->handle);
  return StringFromLiteral("");
}

// A statement that reaches no engine is not passed off as run.
void databaseSQLExecute(DatabaseObject* database, TULOstring sql) {
  if (!database) return;
  database->errorCode = 0;
  if (DatabaseEngineRecord* engine = OpenEngineWith(database, &DatabaseEngineRecord::sqlExecute)) {
    DatabaseNoteWrite();
    engine->sqlExecute(database->handle, sql);
    return;
  }
  DatabaseSetRuntimeError(database, kDatabaseErrorNotSent, "Cannot execute: the database is not open or takes no SQL");
}

RuntimeObjectHeader* databaseSQLSelect(DatabaseObject* database, TULOstring sql) {
  if (!database) return nullptr;
  database->errorCode = 0;
  if (!DatabaseEnsureOpen(database) || !database->engine) return nullptr;
  DatabaseEngineRecord* engine = database->engine;
  if (!engine->sqlSelect) return engine->openTable ? SQLRunOwnSelect(database, sql) : nullptr;
  // The engine may close the database from inside its entry: what it then
  // hands back names freed state, and is neither given out nor closed again.
  RuntimeLockObject(&database->header);
  EngineHandle handle = database->handle;
  RuntimeObjectHeader* result = engine->sqlSelect(handle, sql);
  const bool closedUnder = !ConnectedEngine(database) || database->handle != handle;
  if (closedUnder) {
    if (result) CursorAbandon(reinterpret_cast<DatabaseCursorObject*>(result));
    result = nullptr;
    DatabaseSetRuntimeError(database, kDatabaseErrorNotSent, kDatabaseClosedWhileRunning);
  }
  if (result) CursorSetOrigin(reinterpret_cast<DatabaseCursorObject*>(result), database, sql);
  RuntimeUnlockObject(&database->header);
  return result;
}

void databaseInsertRecord(DatabaseObject* database, TULOstring table, DatabaseRecordObject* record) {
  if (!database) return;
  database->errorCode = 0;
  if (!DatabaseEnsureOpen(database) || !database->engine) {
    DatabaseSetRuntimeError(database, kDatabaseErrorNotSent, "Cannot insert: the database is not open");
    return;
  }
  DatabaseColumnNode* columns = record ? record->columns : nullptr;
  DatabaseNoteWrite();
  if (database->engine->insertRecord) {
    database->engine->insertRecord(database->handle, table, columns);
    return;
  }
  TULOstring text = SQLInsertText(table, columns);
  databaseSQLExecute(database, text);
  RuntimeUnlockString(text);
}

RuntimeObjectHeader* databaseTableSchema(DatabaseObject* database) {
  DatabaseEngineRecord* engine = OpenEngineWith(database, &DatabaseEngineRecord::tableSchema);
  return engine ? OwnedByDatabase(database, engine->tableSchema(database->handle)) : nullptr;
}

RuntimeObjectHeader* databaseFieldSchema(DatabaseObject* database, TULOstring table) {
  return SchemaOf(database, &DatabaseEngineRecord::fieldSchema, table);
}

RuntimeObjectHeader* databaseIndexSchema(DatabaseObject* database, TULOstring table) {
  return SchemaOf(database, &DatabaseEngineRecord::indexSchema, table);
}

void databaseCommit(DatabaseObject* database) { EndTransaction(database, &DatabaseEngineRecord::commit, "commit"); }

void databaseRollback(DatabaseObject* database) {
  EndTransaction(database, &DatabaseEngineRecord::rollback, "rollback");
}

TULOstring getDatabaseProperty(DatabaseObject* database, TULOstring name) {
  DatabaseEngineRecord* engine = OpenEngineWith(database, &DatabaseEngineRecord::getProperty);
  return engine ? engine->getProperty(database->handle, name) : StringFromLiteral("");
}

void databaseClose(DatabaseObject* database) {
  if (!database || !database->open) return;
  DatabaseCloseCursorsOf(database);
  DatabaseForgetDatabase(database);
  if (!database->engine) return;
  if (database->engine->close) database->engine->close(database->handle);
  database->open = 0;
  database->engineClosed = 1;
}

bool DatabaseConnect(DatabaseObject*) { return false; }

}  // namespace kq
