// The two records of entry points through which a plug-in's engine serves
// databases and result sets, and the lists the run-time hands to them. The
// plug-in owns both records and compiles against these word offsets, so
// neither may move.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct DatabaseColumnNode;
struct DatabaseChangeNode;
struct DatabaseUpdateNode;

using EngineHandle = void*;
using EngineVoidEntry = void (*)(EngineHandle handle);
using EngineObjectEntry = RuntimeObjectHeader* (*)(EngineHandle handle);
using EngineObjectOfTextEntry = RuntimeObjectHeader* (*)(EngineHandle handle, TULOstring text);
using EngineTextEntry = void (*)(EngineHandle handle, TULOstring text);
using EngineStringEntry = TULOstring (*)(EngineHandle handle);
using EngineStringOfTextEntry = TULOstring (*)(EngineHandle handle, TULOstring text);
using EngineInt32Entry = int32_t (*)(EngineHandle handle);
using EngineFlagEntry = uint8_t (*)(EngineHandle handle);
using EngineInsertEntry = void (*)(EngineHandle handle, TULOstring table, DatabaseColumnNode* columns);
using EngineOpenTableEntry = RuntimeObjectHeader* (*)(EngineHandle handle, TULOstring table, void* statement,
                                                      void* condition);
using EngineUpdateRowsEntry = void (*)(EngineHandle handle, DatabaseUpdateNode* updates);

struct DatabaseEngineRecord {
  uint32_t firstWord;
  uint8_t registrationStamp;
  EngineVoidEntry close;
  EngineObjectEntry tableSchema;
  EngineObjectOfTextEntry fieldSchema;
  EngineObjectOfTextEntry sqlSelect;
  EngineTextEntry sqlExecute;
  void* unused28;
  EngineInsertEntry insertRecord;
  EngineOpenTableEntry openTable;
  EngineUpdateRowsEntry updateRows;
  void* unused44;
  EngineObjectOfTextEntry indexSchema;
  EngineInt32Entry errorCode;
  EngineStringEntry errorMessage;
  EngineVoidEntry commit;
  EngineVoidEntry rollback;
  EngineStringOfTextEntry getProperty;
};
static_assert(sizeof(DatabaseEngineRecord) == 72 && offsetof(DatabaseEngineRecord, close) == 8 &&
                  offsetof(DatabaseEngineRecord, sqlSelect) == 20 && offsetof(DatabaseEngineRecord, insertRecord) == 32 &&
                  offsetof(DatabaseEngineRecord, openTable) == 36 && offsetof(DatabaseEngineRecord, indexSchema) == 48 &&
                  offsetof(DatabaseEngineRecord, getProperty) == 68,
              "engine record");

using CursorColumnNameEntry = TULOstring (*)(EngineHandle handle, int32_t column);
using CursorColumnValueEntry = void (*)(EngineHandle handle, int32_t column, const void** bytes, uint8_t* type,
                                        uint32_t* length);
using CursorColumnOriginEntry = uint8_t (*)(EngineHandle handle, int32_t column, const char** name,
                                            uint32_t* nameLength, const char** condition, uint32_t* conditionLength);
using CursorUpdateEntry = void (*)(EngineHandle handle, DatabaseChangeNode* changes);
using CursorColumnTypeEntry = int32_t (*)(EngineHandle handle, int32_t column);

struct DatabaseCursorRecord {
  uint32_t firstWord;
  uint32_t registrationStamp;
  EngineVoidEntry close;
  EngineInt32Entry columnCount;
  CursorColumnNameEntry columnName;
  EngineInt32Entry rowCount;
  CursorColumnValueEntry columnValue;
  EngineVoidEntry releaseValue;
  EngineFlagEntry moveNext;
  EngineVoidEntry deleteRecord;
  void* unused40;
  CursorColumnOriginEntry columnOrigin;
  CursorUpdateEntry update;
  EngineVoidEntry edit;
  EngineVoidEntry movePrevious;
  EngineVoidEntry moveFirst;
  EngineVoidEntry moveLast;
  CursorColumnTypeEntry columnType;
  EngineFlagEntry bof;
  EngineFlagEntry eof;
};
static_assert(sizeof(DatabaseCursorRecord) == 80 && offsetof(DatabaseCursorRecord, columnValue) == 24 &&
                  offsetof(DatabaseCursorRecord, moveNext) == 32 && offsetof(DatabaseCursorRecord, columnOrigin) == 44 &&
                  offsetof(DatabaseCursorRecord, columnType) == 68 && offsetof(DatabaseCursorRecord, eof) == 76,
              "cursor record");

// The byte of value type that the column-value entry hands out.
enum DatabaseValueType : uint8_t {
  kDBNull = 0,
  kDBInt16 = 2,
  kDBInt32 = 3,
  kDBBytes4 = 4,
  kDBText = 5,
  kDBSingle = 6,
  kDBDouble = 7,
  kDBDate = 8,
  kDBTime = 9,
  kDBTimeStamp = 10,
  kDBCurrency = 11,
  kDBBoolean = 12,
  kDBBlob = 14,
  kDBBytes15 = 15,
  kDBBytes16 = 16,
  kDBStringHandle = 18,
  kDBInt64 = 19,
};

// A column of a DatabaseRecord, newest first.
struct DatabaseColumnNode {
  DatabaseColumnNode* next;
  TULOstring name;
  TULOstring value;
  int32_t type;
};
static_assert(sizeof(DatabaseColumnNode) == 16, "column node");

// A value set on an edited row and not yet sent, newest first; a nil value is NULL.
struct DatabaseChangeNode {
  DatabaseChangeNode* next;
  int32_t column;
  TULOstring value;
};
static_assert(sizeof(DatabaseChangeNode) == 12, "change node");

// One changed column as the engine located it: its qualified name
// ("table!column") and the condition that selects its row, both copied.
struct DatabaseUpdateNode {
  DatabaseUpdateNode* next;
  char* qualifiedName;
  uint32_t qualifiedNameLength;
  char* condition;
  uint32_t conditionLength;
  TULOstring value;
};
static_assert(sizeof(DatabaseUpdateNode) == 24, "update node");

}  // namespace kq
