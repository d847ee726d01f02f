#include "database/SQLGroupedCursor.h"

#include "database/DatabaseCursor.h"
#include "database/DatabaseEngine.h"
#include "database/SQLSortedCursor.h"
#include "database/SQLStringValues.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {
namespace {

struct GroupColumn {
  int32_t aggregate;
  int32_t position;
  SQLValue first;  // a plain column's value in the group's first row
  TULOstring firstString = nullptr;  // the string of a first value of code 18, handed out by its handle
  int32_t count = 0;
  double value = 0;
  bool firstValue = true;
};

struct GroupState {
  DatabaseCursorObject* source;  // retained; nil once exhausted
  std::vector<GroupColumn> columns;
  int32_t keyPosition;
  SQLGroupSourceMaker remake;
  int32_t group = 0;  // the current group from 1 since the last start; one past the last at the end
  bool atEnd = false;  // the end stays the end until a move back
};

GroupState* State(EngineHandle handle) { return static_cast<GroupState*>(handle); }

void DropSource(GroupState* state) {
  if (state->source) RuntimeUnlockObject(&state->source->header);
  state->source = nullptr;
}

void ReleaseFirstValues(GroupState* state) {
  for (GroupColumn& column : state->columns) {
    RuntimeUnlockString(column.firstString);
    column.firstString = nullptr;
    column.first = SQLValue{kDBNull, {}};
  }
}

void Accumulate(GroupColumn& column, DatabaseCursorObject* source) {
  ++column.count;
  if (column.aggregate == kSQLCount) return;
  const SQLValue value = SQLCursorValue(source, column.position);
  if (!SQLIsNumeric(value.type)) return;
  const double v = static_cast<double>(SQLNumberOf(value));
  switch (column.aggregate) {
    case kSQLAvg: column.value = (column.value * (column.count - 1) + v) / column.count; break;
    case kSQLSum: column.value += v; break;
    case kSQLMin:
      if (column.firstValue || v < column.value) column.value = v;
      break;
    case kSQLMax:
      if (column.firstValue || v > column.value) column.value = v;
      break;
    default: break;
  }
  column.firstValue = false;
}

bool NextGroup(GroupState* state) {
  ReleaseFirstValues(state);
  for (GroupColumn& column : state->columns) {
    column.count = 0;
    column.value = 0;
    column.firstValue = true;
  }
  if (state->atEnd) return false;
  ++state->group;
  if (!state->source || cursorEOFGetter(state->source, 0)) {
    DropSource(state);
    state->atEnd = true;
    return false;
  }
  DatabaseCursorObject* source = state->source;
  for (GroupColumn& column : state->columns) {
    if (column.aggregate != kSQLPlain) continue;
    column.first = SQLCursorValue(source, column.position);
    if (column.first.type == kDBStringHandle) column.firstString = SQLStringOfValue(column.first);
  }
  const SQLValue key = state->keyPosition < 0 ? SQLValue{} : SQLCursorValue(source, state->keyPosition);
  while (!cursorEOFGetter(source, 0)) {
    // Keys equal as the ordering found them, which put them side by side:
    // numbers by value whatever their codes, NULL apart from every text.
    if (state->keyPosition >= 0 && SQLCompareValues(SQLCursorValue(source, state->keyPosition), key) != 0) break;
    for (GroupColumn& column : state->columns)
      if (column.aggregate != kSQLPlain) Accumulate(column, source);
    cursorMoveNext(source);
  }
  return true;
}

// Groups again from a fresh source, then steps to the given group (from 1).
void Reposition(GroupState* state, int32_t group) {
  DropSource(state);
  state->source = state->remake();
  state->group = 0;
  state->atEnd = false;
  while (state->group < group && NextGroup(state)) {
  }
}

void GroupClose(EngineHandle handle) {
  GroupState* state = State(handle);
  DropSource(state);
  ReleaseFirstValues(state);
  delete state;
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
  if (found.aggregate == kSQLPlain && found.first.type == kDBStringHandle) {
    *bytes = &found.firstString;
    *type = kDBStringHandle;
    *length = sizeof found.firstString;
  } else if (found.aggregate == kSQLPlain) {
    *bytes = found.first.bytes.data();
    *type = found.first.type;
    *length = static_cast<uint32_t>(found.first.bytes.size());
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

uint8_t GroupMoveNext(EngineHandle handle) { return NextGroup(State(handle)); }

void GroupMoveFirst(EngineHandle handle) { Reposition(State(handle), 1); }

void GroupMovePrevious(EngineHandle handle) {
  GroupState* state = State(handle);
  Reposition(state, state->group > 1 ? state->group - 1 : 1);
}

void GroupMoveLast(EngineHandle handle) {
  GroupState* state = State(handle);
  Reposition(state, INT32_MAX);
  const int32_t count = state->group - 1;
  Reposition(state, count > 1 ? count : 1);
}

DatabaseCursorRecord MakeGroupRecord() {
  DatabaseCursorRecord record{};
  record.firstWord = 4;
  record.close = &GroupClose;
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

RuntimeObjectHeader* SQLNewGroupedCursor(DatabaseCursorObject* source, const std::vector<SQLItem>& visibleItems,
                                         int32_t keyPosition, SQLGroupSourceMaker remake) {
  auto* state = new GroupState{source, {}, keyPosition, std::move(remake)};
  for (size_t i = 0; i < visibleItems.size(); ++i)
    state->columns.push_back(GroupColumn{visibleItems[i].aggregate, static_cast<int32_t>(i), {kDBNull, {}}});
  return TULOdbCursorFromDBCursor(state, &gGroupCursorRecord);
}

}  // namespace kq
