// An engine in the test process: result sets held in memory and databases
// that record what they are sent, reached only through the entry records
// as a plug-in's engine would be.
#pragma once

#include <optional>
#include <optional>
#include <string>
#include <vector>

#include "database/DatabaseEngine.h"
#include "support/OwnedString.h"

namespace kq::test {

struct FakeValue {
  uint8_t type;
  std::string bytes;
  // Set: the engine hands out nil bytes and claims this length.
  std::optional<uint32_t> nilLength = std::nullopt;
};

// Every event of every fake engine object, in order ("close cursor", ...).
inline std::vector<std::string>& FakeLog() {
  static std::vector<std::string> log;
  return log;
}

struct FakeCursor {
  std::vector<std::string> names;
  std::vector<std::vector<FakeValue>> rows;
  std::vector<std::string> origins;  // "table!column" per column; empty: unknown
  int32_t row = -1;
  int32_t handedOut = 0;  // values handed out through the column-value entry
  int32_t released = 0;
};

struct FakeDatabase {
  std::vector<std::string> executed;
};

namespace fake {

inline FakeCursor* C(EngineHandle h) { return static_cast<FakeCursor*>(h); }
inline void CloseCursor(EngineHandle) { FakeLog().push_back("close cursor"); }
inline int32_t ColumnCount(EngineHandle h) { return static_cast<int32_t>(C(h)->names.size()); }
inline TULOstring ColumnName(EngineHandle h, int32_t column) { return MakeString(C(h)->names.at(column)); }
inline int32_t RowCount(EngineHandle h) { return static_cast<int32_t>(C(h)->rows.size()); }
inline void ColumnValue(EngineHandle h, int32_t column, const void** bytes, uint8_t* type, uint32_t* length) {
  const FakeValue& value = C(h)->rows.at(C(h)->row).at(column);
  ++C(h)->handedOut;
  *bytes = value.nilLength ? nullptr : value.bytes.data();
  *type = value.type;
  *length = value.nilLength ? *value.nilLength : static_cast<uint32_t>(value.bytes.size());
}
inline void ReleaseValue(EngineHandle h) { ++C(h)->released; }
inline uint8_t MoveNext(EngineHandle h) {
  FakeCursor* c = C(h);
  if (c->row < static_cast<int32_t>(c->rows.size())) ++c->row;
  return c->row < static_cast<int32_t>(c->rows.size());
}
inline uint8_t ColumnOrigin(EngineHandle h, int32_t column, const char** name, uint32_t* nameLength,
                            const char** condition, uint32_t* conditionLength) {
  const std::string& origin = C(h)->origins.at(column);
  if (origin.empty()) return 0;
  static std::string rowCondition;
  rowCondition = "rowid=" + std::to_string(C(h)->row + 1);
  *name = origin.data();
  *nameLength = static_cast<uint32_t>(origin.size());
  *condition = rowCondition.data();
  *conditionLength = static_cast<uint32_t>(rowCondition.size());
  return 1;
}
inline int32_t ColumnType(EngineHandle h, int32_t column) {
  return column < ColumnCount(h) ? C(h)->rows.at(0).at(column).type : -1;
}

inline FakeDatabase* D(EngineHandle h) { return static_cast<FakeDatabase*>(h); }
inline void Execute(EngineHandle h, TULOstring sql) { D(h)->executed.push_back(BytesOf(sql)); }
inline void CloseDatabase(EngineHandle) { FakeLog().push_back("close database"); }

}  // namespace fake

// Every entry a read-only result set needs.
inline DatabaseCursorRecord FakeCursorRecord() {
  DatabaseCursorRecord record{};
  record.firstWord = 4;
  record.close = &fake::CloseCursor;
  record.columnCount = &fake::ColumnCount;
  record.columnName = &fake::ColumnName;
  record.rowCount = &fake::RowCount;
  record.columnValue = &fake::ColumnValue;
  record.releaseValue = &fake::ReleaseValue;
  record.moveNext = &fake::MoveNext;
  record.columnOrigin = &fake::ColumnOrigin;
  record.columnType = &fake::ColumnType;
  return record;
}

// An engine that only executes SQL text, recording it, and closes.
inline DatabaseEngineRecord RecordingEngineRecord() {
  DatabaseEngineRecord record{};
  record.firstWord = 4;
  record.close = &fake::CloseDatabase;
  record.sqlExecute = &fake::Execute;
  return record;
}

// Releases the object at the end of the scope.
template <typename Object>
struct Owned {
  Object* o;
  explicit Owned(RuntimeObjectHeader* taken) : o(reinterpret_cast<Object*>(taken)) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() {
    if (o) RuntimeUnlockObject(&o->header);
  }
};

}  // namespace kq::test
