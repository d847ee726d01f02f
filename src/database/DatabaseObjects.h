// The instance records of the database classes. Plug-ins read the first
// field of a Database or RecordSet (the engine's handle), so the layouts stay.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/DatabaseEngineRecords.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct CursorNameMap;

struct DatabaseObject {
  RuntimeObjectHeader header;
  EngineHandle handle;
  DatabaseEngineRecord* engine;
  TULOstring dataSourceName;
  uint32_t dataSourceFirst;
  uint32_t dataSourceSecond;
  int32_t errorCode;  // the run-time's own, which outranks the engine's
  TULOstring errorMessage;
  TULOstring databaseName;
  TULOstring host;
  TULOstring password;
  TULOstring userName;
  uint8_t open;
  // Set once the engine's close entry ran: the stored handle names nothing
  // any more, whatever a plug-in later marks.
  uint8_t engineClosed;
};
static_assert(offsetof(DatabaseObject, handle) == 24 && offsetof(DatabaseObject, errorCode) == 44 &&
                  offsetof(DatabaseObject, databaseName) == 52 && offsetof(DatabaseObject, open) == 68 &&
                  offsetof(DatabaseObject, engineClosed) == 69 && sizeof(DatabaseObject) == 72,
              "Database object");

struct DatabaseCursorObject {
  RuntimeObjectHeader header;
  EngineHandle handle;
  int32_t position;  // raised by every move to the next row
  DatabaseObject* database;  // retained; set by SQLSelect
  DatabaseCursorRecord* cursor;
  uint8_t eof;
  uint8_t bof;
  uint8_t editing;
  DatabaseChangeNode* changes;
  TULOstring sqlText;
  CursorNameMap* names;  // made on first use of Field
};
static_assert(offsetof(DatabaseCursorObject, cursor) == 36 && offsetof(DatabaseCursorObject, eof) == 40 &&
                  offsetof(DatabaseCursorObject, changes) == 44 && sizeof(DatabaseCursorObject) == 56,
              "DatabaseCursor object");

struct DatabaseCursorFieldObject {
  RuntimeObjectHeader header;
  DatabaseCursorObject* owner;  // retained
  int32_t column;  // from 0
};
static_assert(sizeof(DatabaseCursorFieldObject) == 32, "DatabaseCursorField object");

struct DatabaseRecordObject {
  RuntimeObjectHeader header;
  DatabaseColumnNode* columns;
};
static_assert(sizeof(DatabaseRecordObject) == 28, "DatabaseRecord object");

ObjectDefinition* DatabaseClassDefinition();
ObjectDefinition* DatabaseCursorClassDefinition();
ObjectDefinition* DatabaseCursorFieldClassDefinition();
ObjectDefinition* RecordSetClassDefinition();
ObjectDefinition* DatabaseFieldClassDefinition();
ObjectDefinition* DatabaseRecordClassDefinition();

// Registers the database classes in their start-up order.
void RegisterDatabaseClasses();

}  // namespace kq
