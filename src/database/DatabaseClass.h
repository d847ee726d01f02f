// The Database class: a connection to an engine, with the run-time's error
// state and the fallbacks for entries the engine lacks.
#pragma once

#include <cstdint>

#include "database/DatabaseObjects.h"

namespace kq {

// Exported.
void DatabaseConstructor(DatabaseObject* database);
void databaseDestructor(DatabaseObject* database);
bool databaseErrorGetter(DatabaseObject* database, int32_t parameter);
int32_t databaseErrorCodeGetter(DatabaseObject* database, int32_t parameter);
TULOstring databaseErrorStringGetter(DatabaseObject* database, int32_t parameter);
void databaseSQLExecute(DatabaseObject* database, TULOstring sql);
RuntimeObjectHeader* databaseSQLSelect(DatabaseObject* database, TULOstring sql);
void databaseInsertRecord(DatabaseObject* database, TULOstring table, DatabaseRecordObject* record);
RuntimeObjectHeader* databaseTableSchema(DatabaseObject* database);
RuntimeObjectHeader* databaseFieldSchema(DatabaseObject* database, TULOstring table);
RuntimeObjectHeader* databaseIndexSchema(DatabaseObject* database, TULOstring table);
void databaseCommit(DatabaseObject* database);
void databaseRollback(DatabaseObject* database);
TULOstring getDatabaseProperty(DatabaseObject* database, TULOstring name);
void databaseClose(DatabaseObject* database);
bool DatabaseConnect(DatabaseObject* database);

}  // namespace kq
