#include "database/SQLGroupedCursor.h"

#include "database/DatabaseCursor.h"
#include "database/DatabaseEngine.h"
#include "database/DatabaseRuntimeError.h"
#include "database/SQLCursorEntry.h"
#include "database/SQLSortedCursor.h"
#include "database/SQLStringValues.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {
namespace {

// A value kept past its row; a value of code 18 is handed out by the handle
// of a string made again from it when first asked for.
struct KeptValue {
  SQLValue value{kDBNull, {}};
  TULOstring string = nullptr;

  void Keep(const SQLValueView& kept) {
    Release();
    value.type = kept.type;
    value.bytes.assign(kept.bytes.data(), kept.bytes.size());
  }
  void Release() {
    RuntimeUnlockString(string);
    string = nullptr;
    value = SQLValue{kDBNull, {}};
  }
};

struct GroupColumn {
  int32_t aggregate;
  int32_t position;
  KeptValue first;  // a plain column's value in the group's first row
  KeptValue extreme;  // the value MIN or MAX found so far
  int32_t count = 0;
  double value = 0;
};

struct GroupState {
  DatabaseCursorObject* source;  // retained; nil once exhausted
  std::vector<GroupColumn> columns;
  int32_t keyPosition;
  SQLGroupSourceMaker remake;
  DatabaseObject* database;  // the source's, retained; nil when it had none
  int32_t group = 0;  // the current group from 1 since the last start; one past the last at the end
  bool atEnd = false;  // the end stays the end until a move back
  // Running the statement again may close the result with its database.
  int32_t entered = 0;
  bool closed = false;
};

GroupState* State(EngineHandle handle) { return static_cast<GroupState*>(handle); }

void DropSource(GroupState* state) {
  if (state->source) RuntimeUnlockObject(&state->source->header);
  state->source = nullptr;
}

void ReleaseKeptValues(GroupState* state) {
  for (GroupColumn& column : state->columns) {
    column.first.Release();
    column.extreme.Release();
  }
}

// A source closed with its database, before or while a group is read: the
// rows read are not the group, and the failure is told as for the first
// group. The groups end there.
bool ClosedUnder(GroupState* state) {
  if (!state->source || state->source->handle) return false;
  DatabaseSetRuntimeError(state->database, kDatabaseErrorNotSent, kDatabaseClosedWhileRunning);
  DropSource(state);
  ReleaseKeptValues(state);
  state->atEnd = true;
  return true;
}

// MIN and MAX take numbers over other values, as SUM and AVG count only
// numbers; among values of one kind they go by the ordering's comparison.
// NULL takes no part.
bool Beats(int32_t aggregate, const SQLValue& value, const SQLValue& held) {
  if (SQLIsNullValue(value)) return false;
  if (SQLIsNullValue(held)) return true;
  const bool number = SQLIsNumeric(value.type);
  if (number != SQLIsNumeric(held.type)) return number;
  const int32_t order = SQLCompareValues(value, held);
  return aggregate == kSQLMin ? order < 0 : order > 0;
}

// The source's value at the position in its current row: read where it lies
// in an ordering's row, otherwise copied into the given value.
SQLValueView SourceValue(DatabaseCursorObject* source, int32_t position, SQLValue* copy) {
  size_t count = 0;
  if (const SQLValueView* row = SQLOrderedRowValues(source, &count)) {
    const bool inside = position >= 0 && static_cast<size_t>(position) < count;
    return inside ? row[position] : SQLValueView{kDBNull, {}};
  }
  *copy = SQLCursorValue(source, position);
  return SQLViewOf(*copy);
}

void Accumulate(GroupColumn& column, DatabaseCursorObject* source) {
  ++column.count;
  if (column.aggregate == kSQLCount) return;
  SQLValue read{kDBNull, {}};
  const SQLValueView view = SourceValue(source, column.position, &read);
  const SQLValue value{view.type, std::string(view.bytes)};
  if (column.aggregate == kSQLMin || column.aggregate == kSQLMax) {
    if (Beats(column.aggregate, value, column.extreme.value)) column.extreme.Keep(view);
    return;
  }
  if (!SQLIsNumeric(value.type)) return;
  const double v = static_cast<double>(SQLNumberOf(value));
  if (column.aggregate == kSQLAvg) column.value = (column.value * (column.count - 1) + v) / column.count;
  if (column.aggregate == kSQLSum) column.value += v;
}

// A number found by MIN or MAX is handed out as the other aggregates are;
// any other value as it is, NULL when the group had none.
void FinishExtreme(GroupColumn& column) {
  if (!SQLIsNumeric(column.extreme.value.type)) return;
  column.value = static_cast<double>(SQLNumberOf(column.extreme.value));
}

bool NextGroup(GroupState* state) {
  ReleaseKeptValues(state);
  for (GroupColumn& column : state->columns) {
    column.count = 0;
    column.value = 0;
  }
  if (state->atEnd || ClosedUnder(state)) return false;
  ++state->group;
  if (!state->source || cursorEOFGetter(state->source, 0)) {
    DropSource(state);
    state->atEnd = true;
    // Aggregates over no rows at all still make their one row.
    return state->keyPosition < 0 && state->group == 1;
  }
  DatabaseCursorObject* source = state->source;
  SQLValue read{kDBNull, {}};
  for (GroupColumn& column : state->columns)
    if (column.aggregate == kSQLPlain) column.first.Keep(SourceValue(source, column.position, &read));
  SQLValue key{kDBNull, {}};
  if (state->keyPosition >= 0) {
    const SQLValueView first = SourceValue(source, state->keyPosition, &read);
    key = SQLValue{first.type, std::string(first.bytes)};
  }
  while (!cursorEOFGetter(source, 0)) {
    // Keys equal as the ordering found them, which put them side by side:
    // numbers by value whatever their codes, NULL apart from every text.
    if (state->keyPosition >= 0 &&
        SQLCompareValueViews(SourceValue(source, state->keyPosition, &read), SQLViewOf(key)) != 0)
      break;
    for (GroupColumn& column : state->columns)
      if (column.aggregate != kSQLPlain) Accumulate(column, source);
    cursorMoveNext(source);
  }
  if (ClosedUnder(state)) return false;
  for (GroupColumn& column : state->columns) FinishExtreme(column);
  return true;
}

void Dispose(GroupState* state) {
  DropSource(state);
  ReleaseKeptValues(state);
  if (state->database) RuntimeUnlockObject(&state->database->header);
  delete state;
}

using Entered = SQLCursorEntry<GroupState, &Dispose>;

// Groups again from a fresh source, then steps to the given group (from 1).
// A result closed while the source was made again stays at its end.
void Reposition(GroupState* state, int32_t group) {
  DropSource(state);
  state->group = 0;
  state->atEnd = true;
  DatabaseCursorObject* fresh = state->closed ? nullptr : state->remake();
  if (state->closed) {
    if (fresh) RuntimeUnlockObject(&fresh->header);
    return;
  }
  state->source = fresh;
  state->atEnd = false;
  while (state->group < group && NextGroup(state)) {
  }
}

void HandOut(KeptValue& kept, const void** bytes, uint8_t* type, uint32_t* length) {
  if (kept.value.type == kDBStringHandle) {
    if (!kept.string) kept.string = SQLStringOfValue(SQLViewOf(kept.value));
    *bytes = &kept.string;
    *length = sizeof kept.string;
  } else {
    *bytes = kept.value.bytes.data();
    *length = static_cast<uint32_t>(kept.value.bytes.size());
  }
  *type = kept.value.type;
}

int32_t GroupColumnCount(EngineHandle handle) { return static_cast<int32_t>(State(handle)->columns.size()); }

TULOstring GroupColumnName(EngineHandle, int32_t) { return nullptr; }

void GroupColumnValue(EngineHandle handle, int32_t column, const void** bytes, uint8_t* type, uint32_t* length) {
  GroupState* state = State(handle);
  *bytes = nullptr;
  *type = kDBNull;
  *length = 0;
  if (column < 0 || column >= GroupColumnCount(handle)) return;
  GroupColumn& found = state->columns[static_cast<size_t>(column)];
  const bool extreme = found.aggregate == kSQLMin || found.aggregate == kSQLMax;
  if (found.aggregate == kSQLPlain || (extreme && !SQLIsNumeric(found.extreme.value.type))) {
    HandOut(found.aggregate == kSQLPlain ? found.first : found.extreme, bytes, type, length);
  } else if (found.aggregate == kSQLCount) {
    *bytes = &found.count;
    *type = kDBInt32;
    *length = sizeof found.count;
  } else {
    *bytes = &found.value;
    *type = kDBDouble;
    *length = sizeof found.value;
  }
}

uint8_t GroupMoveNext(EngineHandle handle) {
  Entered state(handle);
  return NextGroup(state.get());
}

void GroupMoveFirst(EngineHandle handle) {
  Entered state(handle);
  Reposition(state.get(), 1);
}

void GroupMovePrevious(EngineHandle handle) {
  Entered state(handle);
  Reposition(state.get(), state->group > 1 ? state->group - 1 : 1);
}

void GroupMoveLast(EngineHandle handle) {
  Entered state(handle);
  Reposition(state.get(), INT32_MAX);
  const int32_t count = state->group - 1;
  Reposition(state.get(), count > 1 ? count : 1);
}

DatabaseCursorRecord MakeGroupRecord() {
  DatabaseCursorRecord record{};
  record.firstWord = 4;
  record.close = &SQLCursorClose<GroupState, &Dispose>;
  record.columnCount = &GroupColumnCount;
  record.columnName = &GroupColumnName;
  record.columnValue = &GroupColumnValue;
  record.moveNext = &GroupMoveNext;
  record.movePrevious = &GroupMovePrevious;
  record.moveFirst = &GroupMoveFirst;
  record.moveLast = &GroupMoveLast;
  return record;
}

DatabaseCursorRecord gGroupCursorRecord = MakeGroupRecord();

}  // namespace

RuntimeObjectHeader* SQLNewGroupedCursor(DatabaseCursorObject* source, const std::vector<SQLItem>& items,
                                         int32_t keyPosition, SQLGroupSourceMaker remake) {
  auto* state = new GroupState{source, {}, keyPosition, std::move(remake), source->database};
  if (state->database) RuntimeLockObject(&state->database->header);
  for (size_t i = 0; i < items.size(); ++i)
    state->columns.push_back(GroupColumn{items[i].aggregate, static_cast<int32_t>(i), {}, {}});
  return TULOdbCursorFromDBCursor(state, &gGroupCursorRecord);
}

}  // namespace kq
