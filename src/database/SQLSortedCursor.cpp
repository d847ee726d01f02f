#include "database/SQLSortedCursor.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "database/CursorEngineValue.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseEngine.h"
#include "database/DatabaseRuntimeError.h"
#include "database/RowCache.h"
#include "database/SQLStringValues.h"
#include "kernel/application/SmallExportsLoop.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {
namespace {

struct SortedRow {
  std::vector<SQLValue> values;
  uint32_t sequence;  // in source order; equal rows put the later one first
};

// Reads a row cache's rows front to back from where it was placed, a block
// at a time: the data file moves only under it, so no row costs a seek or a
// look at the index, no field costs a call into stdio, and the file's end is
// asked once. A truncated file ends the reading.
class RowReader {
 public:
  // False when the row is out of range or the file cannot be placed there.
  bool PlaceAt(RowCache* cache, int32_t row) {
    mFile = RowCacheSeekToRow(cache, row);
    mAt = mFilled = 0;
    if (!mFile) return false;
    mPosition = RowCacheRowOffset(cache, row);
    mEnd = mFile->Length();
    return true;
  }

  bool Next(size_t columns, std::vector<SQLValue>* values) {
    values->resize(columns);
    for (SQLValue& value : *values) {
      value.type = 0;
      value.bytes.clear();
    }
    if (!mFile) return false;
    for (SQLValue& value : *values) {
      uint16_t type = 0;
      uint32_t length = 0;
      if (!ReadExactly(&type, sizeof type) || !ReadExactly(&length, sizeof length)) return false;
      if (length > mEnd - mPosition) return false;
      value.type = static_cast<uint8_t>(type);
      value.bytes.resize(length);
      if (length && !ReadExactly(value.bytes.data(), length)) return false;
    }
    return true;
  }

 private:
  // A merge holds one reader a run: blocks small beside the sorting budget.
  static constexpr uint32_t kBlockSize = 16384;

  bool ReadExactly(void* buffer, uint32_t count) {
    auto* to = static_cast<char*>(buffer);
    while (count > 0) {
      if (mAt == mFilled && !Refill()) return false;
      const uint32_t step = std::min(count, mFilled - mAt);
      std::memcpy(to, mBlock.get() + mAt, step);
      mAt += step;
      to += step;
      count -= step;
      mPosition += step;
    }
    return true;
  }

  bool Refill() {
    if (!mBlock) mBlock.reset(new char[kBlockSize]);
    uint32_t got = 0;
    mAt = mFilled = 0;
    if (!mFile->Read(mBlock.get(), kBlockSize, &got)) return false;
    mFilled = got;
    return got > 0;
  }

  DataFile* mFile = nullptr;
  std::unique_ptr<char[]> mBlock;
  uint32_t mAt = 0;
  uint32_t mFilled = 0;
  int64_t mPosition = 0;
  int64_t mEnd = 0;
};

struct SortedState {
  std::vector<TULOstring> names;
  RowCache* cache = nullptr;
  int32_t row = -1;
  int32_t hiddenCount = 0;
  // The last row read whole, and where the reader stands: walking the rows in
  // order reads each once, without seeking.
  RowReader reader;
  int32_t readerRow = -1;
  int32_t valuesRow = -1;
  std::vector<SQLValue> values;
  // The strings of the row's code-18 values, whose handles are handed out:
  // each lives until another row is read.
  std::vector<TULOstring> strings;
};

SortedState* State(EngineHandle handle) { return static_cast<SortedState*>(handle); }

// The row goes to the file in one write: each column as a 16-bit type, a
// 32-bit length and the bytes.
bool WriteRow(RowCache* cache, const std::vector<SQLValue>& values) {
  DataFile* file = RowCacheAppend(cache);
  if (!file) return false;
  std::string bytes;
  for (const SQLValue& value : values) {
    const uint16_t type = value.type;
    const auto length = static_cast<uint32_t>(value.bytes.size());
    bytes.append(reinterpret_cast<const char*>(&type), sizeof type);
    bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    bytes += value.bytes;
  }
  return file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// What a row held in memory costs the budget: its values' bytes, and the
// records that hold them, so that rows of empty values spill too.
size_t RowFootprint(const std::vector<SQLValue>& values) {
  size_t bytes = sizeof(SortedRow) + values.size() * sizeof(SQLValue);
  for (const SQLValue& value : values) bytes += value.bytes.size();
  return bytes;
}

// The rows, written to a new cache; nil when a file fails.
RowCache* WrittenRows(const std::vector<SortedRow>& rows) {
  RowCache* cache = NewRowCache();
  if (!cache) return nullptr;
  for (const SortedRow& row : rows) {
    if (!WriteRow(cache, row.values)) break;
  }
  if (RowCacheSync(cache) && RowCacheCount(cache) == static_cast<int32_t>(rows.size())) return cache;
  RowCacheDelete(cache);
  return nullptr;
}

class Sorter {
 public:
  Sorter(const std::vector<SQLSortKey>& keys, size_t columns) : mKeys(keys), mColumns(columns) {}
  ~Sorter() {
    for (const Run& run : mRuns) RowCacheDelete(run.cache);
  }
  Sorter(const Sorter&) = delete;
  Sorter& operator=(const Sorter&) = delete;

  // A row that does not fit beside the rows held is taken once they are
  // spilled. False once a file has failed: the rows can no longer be kept.
  bool Add(std::vector<SQLValue> values) {
    const size_t bytes = RowFootprint(values);
    if (mHeld + bytes > SQLSortBudget && !mRows.empty() && !Spill()) return false;
    mHeld += bytes;
    mRows.push_back({std::move(values), mSequence++});
    return true;
  }

  // The ordered rows in a new cache; nil when a file fails.
  RowCache* Finish() {
    if (mRuns.empty()) {
      SortHeld();
      return WrittenRows(mRows);
    }
    if (!mRows.empty() && !Spill()) return nullptr;
    // The smallest runs, last, first become one, so that one pass can take all.
    if (mRuns.size() > kMaxRuns && !MergeRuns(mRuns.size() - (mRuns.size() - kMaxRuns + 1))) return nullptr;
    if (mRuns.size() > 1 && !MergeRuns(0)) return nullptr;
    RowCache* cache = mRuns.front().cache;
    mRuns.clear();
    return cache;
  }

 private:
  // Runs merged at once: each holds a reader's block, and two open files.
  static constexpr size_t kMaxRuns = 32;

  // A sorted run and how many merges made it: runs of one level hold about
  // as many rows, and the levels fall from the first run to the last.
  struct Run {
    RowCache* cache;
    int32_t level;
  };

  bool Before(const SortedRow& a, const SortedRow& b) const {
    const int32_t order = SQLCompareRows(a.values, b.values, mKeys);
    return order != 0 ? order < 0 : a.sequence > b.sequence;
  }

  void SortHeld() {
    std::sort(mRows.begin(), mRows.end(), [this](const SortedRow& a, const SortedRow& b) { return Before(a, b); });
  }

  // Runs of one level are merged as soon as there are enough of them into
  // one of the next level, as a counter carries: each row is written again
  // once per level, whatever came before, and never with rows many times
  // its number, so that the cost of a row stays flat however many come;
  // the files and blocks open at once stay few.
  bool Spill() {
    SortHeld();
    RowCache* written = WrittenRows(mRows);
    if (!written) return false;
    mRuns.push_back({written, 0});
    mRows.clear();
    mHeld = 0;
    for (;;) {
      const int32_t level = mRuns.back().level;
      size_t first = mRuns.size();
      while (first > 0 && mRuns[first - 1].level == level) --first;
      if (mRuns.size() - first < kMaxRuns) return true;
      if (!MergeRuns(first)) return false;
    }
  }

  // One pass over the runs from the first given to the last, the smallest
  // head first; equal heads from the later run first, as later source rows
  // come first. They give way to one run of the next level; false when a
  // file fails, and the runs are gone.
  bool MergeRuns(size_t first) {
    struct Head {
      SortedRow row;
      size_t run;
    };
    auto after = [this](const Head& a, const Head& b) {
      const int32_t order = SQLCompareRows(a.row.values, b.row.values, mKeys);
      return order != 0 ? order > 0 : a.run < b.run;
    };
    std::vector<Head> heads;  // a heap whose top is the row to write next
    const size_t count = mRuns.size() - first;
    std::vector<RowReader> readers(count);
    std::vector<int32_t> unread(count);
    int64_t expected = 0;
    bool whole = true;
    int32_t level = 0;
    for (size_t run = 0; run < count; ++run) {
      RowCache* cache = mRuns[first + run].cache;
      level = std::max(level, mRuns[first + run].level + 1);
      unread[run] = RowCacheCount(cache);
      expected += unread[run];
      if (unread[run] == 0) continue;
      Head head{{{}, 0}, run};
      whole = whole && readers[run].PlaceAt(cache, 0) && readers[run].Next(mColumns, &head.row.values);
      --unread[run];
      heads.push_back(std::move(head));
    }
    std::make_heap(heads.begin(), heads.end(), after);
    RowCache* cache = whole ? NewRowCache() : nullptr;
    // The row written is read over in place by its run's next.
    while (cache && !heads.empty()) {
      std::pop_heap(heads.begin(), heads.end(), after);
      Head& head = heads.back();
      if (!WriteRow(cache, head.row.values)) break;
      if (unread[head.run] <= 0) {
        heads.pop_back();
        continue;
      }
      if (!readers[head.run].Next(mColumns, &head.row.values)) break;
      --unread[head.run];
      std::push_heap(heads.begin(), heads.end(), after);
    }
    for (size_t run = first; run < mRuns.size(); ++run) RowCacheDelete(mRuns[run].cache);
    mRuns.resize(first);
    if (cache && heads.empty() && RowCacheSync(cache) && RowCacheCount(cache) == expected) {
      mRuns.push_back({cache, level});
      return true;
    }
    RowCacheDelete(cache);
    return false;
  }

  const std::vector<SQLSortKey>& mKeys;
  size_t mColumns;
  std::vector<SortedRow> mRows;
  std::vector<Run> mRuns;
  size_t mHeld = 0;
  uint32_t mSequence = 0;
};

void ReleaseStrings(SortedState* state) {
  for (TULOstring string : state->strings) RuntimeUnlockString(string);
  state->strings.clear();
}

// The current row's values, read once for all its columns; false when it cannot be read.
bool ReadCurrentRow(SortedState* state) {
  if (state->valuesRow == state->row) return true;
  state->valuesRow = -1;
  ReleaseStrings(state);
  if (state->row != state->readerRow && !state->reader.PlaceAt(state->cache, state->row)) return false;
  state->readerRow = -1;
  if (!state->reader.Next(state->names.size(), &state->values)) return false;
  state->valuesRow = state->row;
  state->readerRow = state->row + 1;
  for (const SQLValue& value : state->values)
    state->strings.push_back(value.type == kDBStringHandle ? SQLStringOfValue(value) : nullptr);
  return true;
}

void SortedClose(EngineHandle handle) {
  SortedState* state = State(handle);
  RowCacheDelete(state->cache);
  ReleaseStrings(state);
  for (TULOstring name : state->names) RuntimeUnlockString(name);
  delete state;
}

int32_t SortedColumnCount(EngineHandle handle) {
  SortedState* state = State(handle);
  return static_cast<int32_t>(state->names.size()) - state->hiddenCount;
}

TULOstring SortedColumnName(EngineHandle handle, int32_t column) {
  SortedState* state = State(handle);
  if (column < 0 || column >= SortedColumnCount(handle)) return nullptr;
  return RuntimeLockString(state->names[static_cast<size_t>(column)]);
}

void SortedColumnValue(EngineHandle handle, int32_t column, const void** bytes, uint8_t* type, uint32_t* length) {
  SortedState* state = State(handle);
  *bytes = nullptr;
  *type = kDBNull;
  *length = 0;
  if (column < 0 || column >= SortedColumnCount(handle) || !ReadCurrentRow(state)) return;
  // The row read stays until the cursor moves and reads another.
  const SQLValue& value = state->values[static_cast<size_t>(column)];
  *type = value.type;
  if (value.type == kDBStringHandle) {
    *bytes = &state->strings[static_cast<size_t>(column)];
    *length = sizeof(TULOstring);
    return;
  }
  *bytes = value.bytes.data();
  *length = static_cast<uint32_t>(value.bytes.size());
}

// The values handed out belong to the row read.
void SortedReleaseValue(EngineHandle) {}

uint8_t SortedMoveNext(EngineHandle handle) {
  SortedState* state = State(handle);
  if (state->row < RowCacheCount(state->cache)) ++state->row;
  return state->row < RowCacheCount(state->cache);
}

void SortedMovePrevious(EngineHandle handle) {
  SortedState* state = State(handle);
  if (state->row >= 1) --state->row;
}

void SortedMoveFirst(EngineHandle handle) { State(handle)->row = 0; }

void SortedMoveLast(EngineHandle handle) {
  SortedState* state = State(handle);
  if (RowCacheCount(state->cache) > 0) state->row = RowCacheCount(state->cache) - 1;
}

DatabaseCursorRecord MakeSortedRecord() {
  DatabaseCursorRecord record{};
  record.firstWord = 4;
  record.close = &SortedClose;
  record.columnCount = &SortedColumnCount;
  record.columnName = &SortedColumnName;
  record.columnValue = &SortedColumnValue;
  record.releaseValue = &SortedReleaseValue;
  record.moveNext = &SortedMoveNext;
  record.movePrevious = &SortedMovePrevious;
  record.moveFirst = &SortedMoveFirst;
  record.moveLast = &SortedMoveLast;
  return record;
}

DatabaseCursorRecord gSortedCursorRecord = MakeSortedRecord();

}  // namespace

SQLValue SQLCursorValue(DatabaseCursorObject* source, int32_t column) {
  SQLValue value{kDBNull, {}};
  if (!source || !source->handle || source->eof || !source->cursor || !source->cursor->columnValue) return value;
  // Every value is copied before the engine may free it, whatever its size.
  return CursorUseEngineValue(source, column, [&value](const void* bytes, uint8_t type, uint32_t length) {
    if (type == kDBStringHandle) {
      SQLKeepStringHandle(bytes, length, &value);
    } else if (bytes) {
      value.type = type;
      value.bytes.assign(static_cast<const char*>(bytes), length);
    }
    return value;
  });
}

RuntimeObjectHeader* SQLNewOrderedCursor(DatabaseCursorObject* source, const std::vector<SQLSortKey>& keys,
                                         int32_t hiddenCount, SQLError* error) {
  auto state = std::make_unique<SortedState>();
  state->hiddenCount = hiddenCount;
  const int32_t columns = cursorFieldCount(source, 0);
  for (int32_t column = 0; column < columns; ++column) state->names.push_back(CursorColumnName(source, column));
  try {
    Sorter sorter(keys, state->names.size());
    bool kept = true;
    while (kept && !cursorEOFGetter(source, 0)) {
      std::vector<SQLValue> values;
      for (int32_t column = 0; column < columns; ++column) values.push_back(SQLCursorValue(source, column));
      kept = sorter.Add(std::move(values));
      cursorMoveNext(source);
      RuntimeBackgroundTask();
    }
    // A source closed under the sort (its database was closed) stopped
    // early: its rows are not the whole result.
    if (!source->handle) {
      for (TULOstring name : state->names) RuntimeUnlockString(name);
      *error = SQLError{kDatabaseErrorNotSent, kDatabaseClosedWhileRunning};
      return nullptr;
    }
    state->cache = kept ? sorter.Finish() : nullptr;
  } catch (const std::bad_alloc&) {
    state->cache = nullptr;
  }
  if (!state->cache) {
    // The rows that could not be kept are not passed off as the whole result.
    for (TULOstring name : state->names) RuntimeUnlockString(name);
    *error = SQLError{kSQLErrorStorage, kDatabaseStorageFailure};
    return nullptr;
  }
  // Owned by the source's database, as the source was, so that closing the database closes it.
  RuntimeObjectHeader* sorted = TULOdbCursorFromDBCursor(state.release(), &gSortedCursorRecord);
  if (sorted && source->database)
    CursorSetOrigin(reinterpret_cast<DatabaseCursorObject*>(sorted), source->database, nullptr);
  return sorted;
}

}  // namespace kq
