#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseEngine.h"
#include "database/DatabaseShutdownContext.h"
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

RuntimeObjectHeader* SchemaOf(DatabaseObject* database, EngineObjectOfTextEntry DatabaseEngineRecord::*entry,
                              TULOstring table) {
  DatabaseEngineRecord* engine = OpenEngineWith(database, entry);
  return engine ? (engine->*entry)(database->handle, table) : nullptr;
}

// Commit and rollback need no open check and keep the run-time's error.
void EndTransaction(DatabaseObject* database, EngineVoidEntry DatabaseEngineRecord::*entry, const char* statement) {
  if (!database || !database->engine) return;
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
  if (database->engine && database->engine->errorCode) return database->engine->errorCode(database->handle);
  return 0;
}

bool databaseErrorGetter(DatabaseObject* database, int32_t parameter) {
  return databaseErrorCodeGetter(database, parameter) != 0;
}

TULOstring databaseErrorStringGetter(DatabaseObject* database, int32_t) {
  if (database && database->errorCode != 0) return RuntimeLockString(database->errorMessage);
  if (database && database->engine && database->engine->errorMessage)
    return database->engine->errorMessage(database->handle);
  return StringFromLiteral("");
}

void databaseSQLExecute(DatabaseObject* database, TULOstring sql) {
  if (!database) return;
  database->errorCode = 0;
  if (DatabaseEngineRecord* engine = OpenEngineWith(database, &DatabaseEngineRecord::sqlExecute))
    engine->sqlExecute(database->handle, sql);
}

RuntimeObjectHeader* databaseSQLSelect(DatabaseObject* database, TULOstring sql) {
  if (!database) return nullptr;
  database->errorCode = 0;
  if (!DatabaseEnsureOpen(database) || !database->engine) return nullptr;
  DatabaseEngineRecord* engine = database->engine;
  if (!engine->sqlSelect) return engine->openTable ? SQLRunOwnSelect(database, sql) : nullptr;
  RuntimeObjectHeader* result = engine->sqlSelect(database->handle, sql);
  if (result) CursorSetOrigin(reinterpret_cast<DatabaseCursorObject*>(result), database, sql);
  return result;
}

void databaseInsertRecord(DatabaseObject* database, TULOstring table, DatabaseRecordObject* record) {
  if (!DatabaseEnsureOpen(database) || !database->engine) return;
  DatabaseColumnNode* columns = record ? record->columns : nullptr;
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
  return engine ? engine->tableSchema(database->handle) : nullptr;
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
}

bool DatabaseConnect(DatabaseObject*) { return false; }

}  // namespace kq
