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
  // The bytes' room stays for the next group's value.
  void Release() {
    RuntimeUnlockString(string);
    string = nullptr;
    value.type = kDBNull;
    value.bytes.clear();
  }
};

struct GroupColumn {
  int32_t aggregate;
  int32_t position;
  // A plain column's value in the group's first row, or the value MIN or MAX found.
  KeptValue kept{};
  int32_t count = 0;  // the group's rows, for COUNT
  // SUM and AVG take numbers only: their count, the sum of the whole ones
  // while it fits in 64 bits, and the sum of the others (and of the whole
  // ones once it does not fit).
  int32_t numbers = 0;
  int64_t whole = 0;
  bool wholeFits = true;
  bool onlyWhole = true;
  double real = 0;
  // What is handed out for SUM and AVG: the whole sum, or this.
  double result = 0;
};

struct GroupState {
  DatabaseCursorObject* source;  // retained; nil once its rows are all read
  std::vector<GroupColumn> columns;
  int32_t keyPosition;
  DatabaseObject* database;  // the source's, retained; nil when it had none
  int32_t group = 0;  // the groups read
  bool onGroup = false;  // the columns hold the current group
  // A close of the database under a read closes the result with it.
  int32_t entered = 0;
  bool closed = false;
};

GroupState* State(EngineHandle handle) { return static_cast<GroupState*>(handle); }

void DropSource(GroupState* state) {
  if (state->source) RuntimeUnlockObject(&state->source->header);
  state->source = nullptr;
}

void ReleaseKeptValues(GroupState* state) {
  for (GroupColumn& column : state->columns) column.kept.Release();
}

// A source closed with its database, before or while a group is read: the
// rows read are not the group, and the failure is told as for the first
// group. The groups end there.
bool ClosedUnder(GroupState* state) {
  if (!state->source || state->source->handle) return false;
  DatabaseSetRuntimeError(state->database, kDatabaseErrorNotSent, kDatabaseClosedWhileRunning);
  DropSource(state);
  ReleaseKeptValues(state);
  state->onGroup = false;
  return true;
}

// MIN and MAX go by the ordering's comparison, whatever the values' kinds;
// NULL takes no part.
bool Beats(int32_t aggregate, const SQLValueView& value, const SQLValue& held) {
  if (SQLIsNullValue(value)) return false;
  if (SQLIsNullValue(held)) return true;
  const int32_t order = SQLCompareValueViews(value, SQLViewOf(held));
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

// A whole number adds to the whole sum until that would pass 64 bits; from
// then on every number adds to the other sum.
void AddNumber(GroupColumn& column, const SQLValueView& value) {
  ++column.numbers;
  const bool whole = SQLIsWhole(value.type);
  column.onlyWhole = column.onlyWhole && whole;
  if (whole && column.wholeFits) {
    const int64_t v = SQLWholeOf(value);
    int64_t sum = 0;
    if (!__builtin_add_overflow(column.whole, v, &sum)) {
      column.whole = sum;
      return;
    }
    column.wholeFits = false;
    column.real += static_cast<double>(column.whole) + static_cast<double>(v);
    column.whole = 0;
    return;
  }
  column.real += static_cast<double>(SQLNumberOf(value));
}

void Accumulate(GroupColumn& column, DatabaseCursorObject* source) {
  ++column.count;
  if (column.aggregate == kSQLCount) return;
  SQLValue read{kDBNull, {}};
  const SQLValueView value = SourceValue(source, column.position, &read);
  if (column.aggregate == kSQLMin || column.aggregate == kSQLMax) {
    if (Beats(column.aggregate, value, column.kept.value)) column.kept.Keep(value);
  } else if (SQLIsNumeric(value.type)) {
    AddNumber(column, value);
  }
}

bool HandsOutWholeSum(const GroupColumn& column) {
  return column.aggregate == kSQLSum && column.onlyWhole && column.wholeFits;
}

void Finish(GroupColumn& column) {
  const double sum = static_cast<double>(column.whole) + column.real;
  if (column.aggregate == kSQLSum) column.result = sum;
  if (column.aggregate == kSQLAvg && column.numbers > 0) column.result = sum / column.numbers;
}

void ClearColumns(GroupState* state) {
  for (GroupColumn& column : state->columns) {
    column.kept.Release();
    column.count = column.numbers = 0;
    column.whole = 0;
    column.wholeFits = column.onlyWhole = true;
    column.real = column.result = 0;
  }
}

// Reads the group whose first row is the source's current row, which it
// leaves on the first row after the group. False when the source was closed
// under the read.
bool ReadGroup(GroupState* state) {
  ClearColumns(state);
  state->onGroup = false;
  DatabaseCursorObject* source = state->source;
  SQLValue read{kDBNull, {}};
  for (GroupColumn& column : state->columns)
    if (column.aggregate == kSQLPlain) column.kept.Keep(SourceValue(source, column.position, &read));
  // The group's key: a plain column's first value at its position, copied
  // only where the column at the position is an aggregate's.
  const SQLValue* key = nullptr;
  SQLValue copied{kDBNull, {}};
  if (state->keyPosition >= 0) {
    const auto position = static_cast<size_t>(state->keyPosition);
    if (position < state->columns.size() && state->columns[position].aggregate == kSQLPlain) {
      key = &state->columns[position].kept.value;
    } else {
      const SQLValueView first = SourceValue(source, state->keyPosition, &read);
      copied = SQLValue{first.type, std::string(first.bytes)};
      key = &copied;
    }
  }
  while (!cursorEOFGetter(source, 0)) {
    // Keys equal as the ordering found them, which put them side by side:
    // numbers by value whatever their codes, NULL apart from every text.
    if (key && SQLCompareValueViews(SourceValue(source, state->keyPosition, &read), SQLViewOf(*key)) != 0) break;
    for (GroupColumn& column : state->columns)
      if (column.aggregate != kSQLPlain) Accumulate(column, source);
    cursorMoveNext(source);
  }
  if (ClosedUnder(state)) return false;
  for (GroupColumn& column : state->columns) Finish(column);
  state->onGroup = true;
  return true;
}

bool NextGroup(GroupState* state) {
  state->onGroup = false;
  if (ClosedUnder(state)) return false;
  ++state->group;
  // Without a key the rows make one group, even when there are none.
  const bool rowsLeft = state->source && !cursorEOFGetter(state->source, 0);
  const bool read = (state->keyPosition < 0 ? state->group == 1 : rowsLeft) && ReadGroup(state);
  // The source goes when its rows are all read, so that its engine can let them go.
  if (state->source && cursorEOFGetter(state->source, 0)) DropSource(state);
  return read;
}

void Dispose(GroupState* state) {
  DropSource(state);
  ReleaseKeptValues(state);
  if (state->database) RuntimeUnlockObject(&state->database->header);
  delete state;
}

using Entered = SQLCursorEntry<GroupState, &Dispose>;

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

// COUNT as a 32-bit number; SUM as a 64-bit whole number while every number
// was whole and their sum fits, else as a double, as AVG; SUM and AVG of no
// number NULL; MIN, MAX and plain columns as the value found.
void GroupColumnValue(EngineHandle handle, int32_t column, const void** bytes, uint8_t* type, uint32_t* length) {
  GroupState* state = State(handle);
  *bytes = nullptr;
  *type = kDBNull;
  *length = 0;
  if (column < 0 || column >= GroupColumnCount(handle) || !state->onGroup) return;
  GroupColumn& found = state->columns[static_cast<size_t>(column)];
  switch (found.aggregate) {
    case kSQLCount:
      *bytes = &found.count;
      *type = kDBInt32;
      *length = sizeof found.count;
      return;
    case kSQLSum:
    case kSQLAvg:
      if (found.numbers == 0) return;
      if (HandsOutWholeSum(found)) {
        *bytes = &found.whole;
        *type = kDBInt64;
        *length = sizeof found.whole;
      } else {
        *bytes = &found.result;
        *type = kDBDouble;
        *length = sizeof found.result;
      }
      return;
    default:
      HandOut(found.kept, bytes, type, length);
  }
}

uint8_t GroupMoveNext(EngineHandle handle) {
  Entered state(handle);
  return NextGroup(state.get());
}

DatabaseCursorRecord MakeGroupRecord() {
  DatabaseCursorRecord record{};
  record.firstWord = 4;
  record.close = &SQLCursorClose<GroupState, &Dispose>;
  record.columnCount = &GroupColumnCount;
  record.columnName = &GroupColumnName;
  record.columnValue = &GroupColumnValue;
  record.moveNext = &GroupMoveNext;
  return record;
}

DatabaseCursorRecord gGroupCursorRecord = MakeGroupRecord();

}  // namespace

RuntimeObjectHeader* SQLNewGroupedCursor(DatabaseCursorObject* source, const std::vector<SQLItem>& items,
                                         int32_t keyPosition) {
  auto* state = new GroupState{source, {}, keyPosition, source->database};
  if (state->database) RuntimeLockObject(&state->database->header);
  for (size_t i = 0; i < items.size(); ++i)
    state->columns.push_back(GroupColumn{items[i].aggregate, static_cast<int32_t>(i)});
  return TULOdbCursorFromDBCursor(state, &gGroupCursorRecord);
}

}  // namespace kq
