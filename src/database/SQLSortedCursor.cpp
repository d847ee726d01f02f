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
#include "database/RowCacheReader.h"
#include "database/RowCacheWriter.h"
#include "database/SQLRowBytes.h"
#include "database/SQLStringValues.h"
#include "kernel/application/SmallExportsLoop.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {
namespace {

struct SortedState {
  std::vector<TULOstring> names;
  RowCache* cache = nullptr;
  int32_t row = -1;
  int32_t hiddenCount = 0;
  // The last row read whole, and where the reader stands: walking the rows in
  // order reads each once, without seeking.
  RowCacheReader reader;
  int32_t readerRow = -1;
  int32_t valuesRow = -1;
  std::string rowBytes;
  std::vector<SQLValueView> values;  // into rowBytes
  // The strings of the row's code-18 values whose handles were handed out,
  // made when first asked for: each lives until another row is read.
  std::vector<TULOstring> strings;
};

SortedState* State(EngineHandle handle) { return static_cast<SortedState*>(handle); }

// A source whose current row has values to read.
bool HasRow(DatabaseCursorObject* source) {
  return source && source->handle && !source->eof && source->cursor && source->cursor->columnValue;
}

// A sorted run kept in a row cache, and how many merges made it: runs of
// one level hold about as many rows, and the levels fall from the first run
// to the last.
struct SortedRun {
  RowCache* cache;
  int32_t level;
};

// The rows of sorted runs in one order, the smallest head first; equal heads
// from the later run first, as later source rows come first. Each run's head
// is read over in place by the run's next row.
class RunMerge {
  // Whether run a's head goes after run b's.
  struct After {
    const RunMerge* merge;
    bool operator()(size_t a, size_t b) const {
      const int32_t order =
          merge->mOrder.Compare(merge->mPrefixes[a], merge->mHeads[a], merge->mPrefixes[b], merge->mHeads[b]);
      return order != 0 ? order > 0 : a < b;
    }
  };

 public:
  RunMerge(const SQLRowBytesOrder& order, size_t columns) : mOrder(order), mColumns(columns) {}

  // False when a run cannot be read.
  bool Start(const SortedRun* runs, size_t count) {
    mReaders = std::vector<RowCacheReader>(count);
    mUnread.assign(count, 0);
    mHeads.assign(count, std::string());
    mPrefixes.assign(count, SQLRowPrefix{});
    mHeap.clear();
    mWhole = true;
    for (size_t run = 0; run < count; ++run) {
      mUnread[run] = RowCacheCount(runs[run].cache);
      if (mUnread[run] == 0) continue;
      mWhole = mWhole && mReaders[run].PlaceAt(runs[run].cache, 0) && mReaders[run].Next(mColumns, &mHeads[run]);
      mPrefixes[run] = mOrder.PrefixOf(mHeads[run]);
      --mUnread[run];
      mHeap.push_back(run);
    }
    std::make_heap(mHeap.begin(), mHeap.end(), After{this});
    return mWhole;
  }

  // The next row's bytes in place of the row's given before; false at the
  // end, or when a run cannot be read (Whole tells which).
  bool Next(std::string* row) {
    if (!mWhole || mHeap.empty()) return false;
    std::pop_heap(mHeap.begin(), mHeap.end(), After{this});
    const size_t run = mHeap.back();
    row->swap(mHeads[run]);
    if (mUnread[run] <= 0) {
      mHeap.pop_back();
      return true;
    }
    if (!mReaders[run].Next(mColumns, &mHeads[run])) {
      mWhole = false;
      return true;
    }
    mPrefixes[run] = mOrder.PrefixOf(mHeads[run]);
    --mUnread[run];
    std::push_heap(mHeap.begin(), mHeap.end(), After{this});
    return true;
  }

  // Every row was read, and given out.
  bool Whole() const { return mWhole && mHeap.empty(); }

 private:
  const SQLRowBytesOrder& mOrder;
  size_t mColumns;
  std::vector<RowCacheReader> mReaders;
  std::vector<int32_t> mUnread;
  std::vector<std::string> mHeads;
  std::vector<SQLRowPrefix> mPrefixes;
  std::vector<size_t> mHeap;  // runs by their heads; the top is the run whose head goes next
  bool mWhole = true;
};

class Sorter {
 public:
  // The rows' buffer grows as they come: a small result takes little.
  Sorter(const std::vector<SQLSortKey>& keys, size_t columns) : mOrder(keys, columns), mColumns(columns) {}
  ~Sorter() {
    for (const Run& run : mRuns) RowCacheDelete(run.cache);
  }
  Sorter(const Sorter&) = delete;
  Sorter& operator=(const Sorter&) = delete;

  // The source's current row. A row that does not fit beside the rows held
  // is taken once they are spilled. False once a file has failed: the rows
  // can no longer be kept.
  bool AddFrom(DatabaseCursorObject* source) {
    size_t start = mBytes.size();
    for (size_t column = 0; column < mColumns; ++column)
      SQLAppendCursorColumn(source, static_cast<int32_t>(column), &mBytes);
    // Each row held costs its bytes and its record, so that rows of empty values spill too.
    if (mBytes.size() + (mRows.size() + 1) * sizeof(HeldRow) > SQLSortBudget && !mRows.empty()) {
      if (!Spill()) return false;
      mBytes.erase(0, start);
      start = 0;
    }
    const std::string_view row(mBytes.data() + start, mBytes.size() - start);
    mRows.push_back({mOrder.PrefixOf(row), static_cast<uint32_t>(start), static_cast<uint32_t>(row.size()), mSequence++});
    return true;
  }

  // The ordered rows in a new cache; nil when a file fails.
  RowCache* Finish() {
    if (mRuns.empty()) {
      SortHeld();
      return WrittenRows();
    }
    if (!FewRuns()) return nullptr;
    if (mRuns.size() > 1 && !MergeRuns(0)) return nullptr;
    RowCache* cache = mRuns.front().cache;
    mRuns.clear();
    return cache;
  }

  // The ordered rows to be read once, front to back, with NextRow: those
  // held are sorted where they are, and the runs spilled are merged as they
  // are read rather than written whole once more. False when a file fails.
  bool StartReading() {
    mReadFrom = 0;
    if (mRuns.empty()) {
      SortHeld();
      return true;
    }
    if (!FewRuns()) return false;
    // The rows held are all in the runs now: their room goes before the merge's blocks come.
    std::string().swap(mBytes);
    std::vector<HeldRow>().swap(mRows);
    mFinalMerge = std::make_unique<RunMerge>(mOrder, mColumns);
    return mFinalMerge->Start(mRuns.data(), mRuns.size());
  }

  // The next row's bytes in place of the row's given before; false at the
  // end, or when a file fails (ReadWhole tells which).
  bool NextRow(std::string* row) {
    if (mFinalMerge) return mFinalMerge->Next(row);
    if (mReadFrom >= mRows.size()) return false;
    const std::string_view bytes = BytesOf(mRows[mReadFrom++]);
    row->assign(bytes.data(), bytes.size());
    return true;
  }

  bool ReadWhole() const { return !mFinalMerge || mFinalMerge->Whole(); }

 private:
  // Runs merged at once: each holds a reader's block, and two open files.
  static constexpr size_t kMaxRuns = 32;

  // A row held in memory: its bytes in mBytes, and where its first key puts it.
  struct HeldRow {
    SQLRowPrefix prefix;
    uint32_t offset;
    uint32_t length;
    uint32_t sequence;  // in source order; equal rows put the later one first
  };

  using Run = SortedRun;

  // The rows held spilled, and runs merged until one pass can take them all:
  // the smallest runs, last, first become one. False when a file fails.
  bool FewRuns() {
    if (!mRows.empty() && !Spill()) return false;
    return mRuns.size() <= kMaxRuns || MergeRuns(mRuns.size() - (mRuns.size() - kMaxRuns + 1));
  }

  std::string_view BytesOf(const HeldRow& row) const { return {mBytes.data() + row.offset, row.length}; }

  bool Before(const HeldRow& a, const HeldRow& b) const {
    const int32_t order = mOrder.Compare(a.prefix, BytesOf(a), b.prefix, BytesOf(b));
    return order != 0 ? order < 0 : a.sequence > b.sequence;
  }

  void SortHeld() {
    std::sort(mRows.begin(), mRows.end(), [this](const HeldRow& a, const HeldRow& b) { return Before(a, b); });
  }

  // The rows held, in their order, written to a new cache; nil when a file fails.
  RowCache* WrittenRows() {
    RowCacheWriter writer;
    for (const HeldRow& row : mRows) {
      if (!writer.Add(BytesOf(row))) return nullptr;
    }
    return writer.Finish();
  }

  // Runs of one level are merged as soon as there are enough of them into
  // one of the next level, as a counter carries: each row is written again
  // once per level, whatever came before, and never with rows many times
  // its number, so that the cost of a row stays flat however many come;
  // the files and blocks open at once stay few. The bytes of the rows
  // written stay for the caller to let go.
  bool Spill() {
    SortHeld();
    RowCache* written = WrittenRows();
    if (!written) return false;
    mRuns.push_back({written, 0});
    mRows.clear();
    for (;;) {
      const int32_t level = mRuns.back().level;
      size_t first = mRuns.size();
      while (first > 0 && mRuns[first - 1].level == level) --first;
      if (mRuns.size() - first < kMaxRuns) return true;
      if (!MergeRuns(first)) return false;
    }
  }

  // One pass over the runs from the first given to the last, in one order.
  // They give way to one run of the next level; false when a file fails,
  // and the runs are gone.
  bool MergeRuns(size_t first) {
    int64_t expected = 0;
    int32_t level = 0;
    for (size_t run = first; run < mRuns.size(); ++run) {
      level = std::max(level, mRuns[run].level + 1);
      expected += RowCacheCount(mRuns[run].cache);
    }
    RunMerge merge(mOrder, mColumns);
    RowCacheWriter writer;
    std::string row;
    bool written = merge.Start(mRuns.data() + first, mRuns.size() - first);
    while (written && merge.Next(&row)) written = writer.Add(row);
    for (size_t run = first; run < mRuns.size(); ++run) RowCacheDelete(mRuns[run].cache);
    mRuns.resize(first);
    RowCache* cache = written && merge.Whole() ? writer.Finish() : nullptr;
    if (cache && RowCacheCount(cache) == expected) {
      mRuns.push_back({cache, level});
      return true;
    }
    RowCacheDelete(cache);
    return false;
  }

  SQLRowBytesOrder mOrder;
  size_t mColumns;
  std::string mBytes;  // the rows held, one after another
  std::vector<HeldRow> mRows;
  std::vector<Run> mRuns;
  uint32_t mSequence = 0;
  // Where StartReading left the rows to be read.
  std::unique_ptr<RunMerge> mFinalMerge;
  size_t mReadFrom = 0;
};

// Rows kept in the order they come.
class InOrder {
 public:
  explicit InOrder(size_t columns) : mColumns(columns) {}

  bool AddFrom(DatabaseCursorObject* source) {
    mRow.clear();
    for (size_t column = 0; column < mColumns; ++column)
      SQLAppendCursorColumn(source, static_cast<int32_t>(column), &mRow);
    return mWriter.Add(mRow);
  }

  RowCache* Finish() { return mWriter.Finish(); }

 private:
  size_t mColumns;
  std::string mRow;
  RowCacheWriter mWriter;
};

// The current row's values, read once for all its columns; false when it cannot be read.
bool ReadCurrentRow(SortedState* state) {
  // Before the first row there is none to read.
  if (state->row < 0) return false;
  if (state->valuesRow == state->row) return true;
  state->valuesRow = -1;
  SQLReleaseStrings(&state->strings);
  if (state->row != state->readerRow && !state->reader.PlaceAt(state->cache, state->row)) return false;
  state->readerRow = -1;
  if (!state->reader.Next(state->names.size(), &state->rowBytes)) return false;
  SQLRowViews(state->rowBytes, state->names.size(), &state->values);
  state->valuesRow = state->row;
  state->readerRow = state->row + 1;
  state->strings.assign(state->values.size(), nullptr);
  return true;
}

void SortedClose(EngineHandle handle) {
  SortedState* state = State(handle);
  RowCacheDelete(state->cache);
  SQLReleaseStrings(&state->strings);
  SQLReleaseStrings(&state->names);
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
  const auto at = static_cast<size_t>(column);
  SQLHandOutValue(state->values[at], &state->strings[at], bytes, type, length);
}

// The values handed out belong to the row read.
void SortedReleaseValue(EngineHandle) {}

uint8_t SortedMoveNext(EngineHandle handle) {
  SortedState* state = State(handle);
  if (state->row < RowCacheCount(state->cache)) ++state->row;
  return state->row < RowCacheCount(state->cache);
}

// Back past the first row the cursor stands before it, at its beginning,
// until it moves on.
void SortedMovePrevious(EngineHandle handle) {
  SortedState* state = State(handle);
  if (state->row >= 0) --state->row;
}

uint8_t SortedBOF(EngineHandle handle) { return State(handle)->row < 0; }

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
  record.bof = &SortedBOF;
  return record;
}

DatabaseCursorRecord gSortedCursorRecord = MakeSortedRecord();

// An ordering read once, front to back, as the groups of a GROUP BY read
// their rows: the rows are never written whole once more to be read back.
struct StreamState {
  std::vector<TULOstring> names;
  std::vector<SQLSortKey> keys;  // the sorter's, which it reads as it merges
  std::unique_ptr<Sorter> sorter;
  std::string rowBytes;
  std::vector<SQLValueView> values;  // into rowBytes
  std::vector<TULOstring> strings;   // as SortedState's
  bool onRow = false;
  bool failed = false;  // a row could not be read: the rows given are not all
};

StreamState* Stream(EngineHandle handle) { return static_cast<StreamState*>(handle); }

void StreamClose(EngineHandle handle) {
  StreamState* state = Stream(handle);
  SQLReleaseStrings(&state->strings);
  SQLReleaseStrings(&state->names);
  delete state;
}

int32_t StreamColumnCount(EngineHandle handle) { return static_cast<int32_t>(Stream(handle)->names.size()); }

TULOstring StreamColumnName(EngineHandle handle, int32_t column) {
  StreamState* state = Stream(handle);
  if (column < 0 || column >= StreamColumnCount(handle)) return nullptr;
  return RuntimeLockString(state->names[static_cast<size_t>(column)]);
}

void StreamColumnValue(EngineHandle handle, int32_t column, const void** bytes, uint8_t* type, uint32_t* length) {
  StreamState* state = Stream(handle);
  *bytes = nullptr;
  *type = kDBNull;
  *length = 0;
  if (column < 0 || column >= StreamColumnCount(handle) || !state->onRow) return;
  const auto at = static_cast<size_t>(column);
  SQLHandOutValue(state->values[at], &state->strings[at], bytes, type, length);
}

uint8_t StreamMoveNext(EngineHandle handle) {
  StreamState* state = Stream(handle);
  SQLReleaseStrings(&state->strings);
  if (!state->onRow && state->failed) return 0;
  try {
    const bool read = state->sorter->NextRow(&state->rowBytes);
    state->onRow = read && SQLRowViews(state->rowBytes, state->names.size(), &state->values);
    state->failed = read ? !state->onRow : !state->sorter->ReadWhole();
  } catch (const std::bad_alloc&) {
    state->onRow = false;
    state->failed = true;
  }
  if (state->onRow) state->strings.assign(state->values.size(), nullptr);
  return state->onRow;
}

DatabaseCursorRecord MakeStreamRecord() {
  DatabaseCursorRecord record{};
  record.firstWord = 4;
  record.close = &StreamClose;
  record.columnCount = &StreamColumnCount;
  record.columnName = &StreamColumnName;
  record.columnValue = &StreamColumnValue;
  record.releaseValue = &SortedReleaseValue;
  record.moveNext = &StreamMoveNext;
  return record;
}

DatabaseCursorRecord gStreamCursorRecord = MakeStreamRecord();

}  // namespace

const SQLValueView* SQLOrderedRowValues(DatabaseCursorObject* cursor, size_t* count) {
  if (HasRow(cursor) && cursor->cursor == &gStreamCursorRecord) {
    StreamState* stream = Stream(cursor->handle);
    if (!stream->onRow) return nullptr;
    *count = stream->values.size();
    return stream->values.data();
  }
  if (!HasRow(cursor) || cursor->cursor != &gSortedCursorRecord) return nullptr;
  SortedState* state = State(cursor->handle);
  if (!ReadCurrentRow(state)) return nullptr;
  *count = static_cast<size_t>(SortedColumnCount(state));
  return state->values.data();
}

void SQLAppendCursorColumn(DatabaseCursorObject* source, int32_t column, std::string* row) {
  if (!HasRow(source)) return SQLEndColumn(row, SQLBeginColumn(row, kDBNull));
  CursorUseEngineValue(source, column, [row](const void* bytes, uint8_t type, uint32_t length) {
    const bool kept = type == kDBStringHandle || bytes;
    const size_t header = SQLBeginColumn(row, kept ? type : uint8_t{kDBNull});
    if (type == kDBStringHandle) {
      SQLAppendStringHandle(bytes, length, row);
    } else if (bytes) {
      row->append(static_cast<const char*>(bytes), length);
    }
    SQLEndColumn(row, header);
    return 0;
  });
}

SQLValue SQLCursorValue(DatabaseCursorObject* source, int32_t column) {
  SQLValue value{kDBNull, {}};
  if (!HasRow(source)) return value;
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

namespace {

// The source read to its end into a keeper of its rows (a Sorter or
// InOrder, made for the column count by `make`), which `finish` hands to
// the state of a result over them; the result, on its first row, or nil with
// the error set.
template <typename State, typename MakeKeeper, typename Finish>
RuntimeObjectHeader* NewCursorOfRows(DatabaseCursorObject* source, std::unique_ptr<State> state,
                                     DatabaseCursorRecord* record, SQLError* error, MakeKeeper make, Finish finish) {
  const int32_t columns = cursorFieldCount(source, 0);
  for (int32_t column = 0; column < columns; ++column) state->names.push_back(CursorColumnName(source, column));
  bool kept = false;
  try {
    auto keeper = make(state->names.size());
    kept = true;
    while (kept && !cursorEOFGetter(source, 0)) {
      kept = keeper->AddFrom(source);
      cursorMoveNext(source);
      RuntimeBackgroundTask();
    }
    // A source closed under the reading (its database was closed) stopped
    // early: its rows are not the whole result.
    if (!source->handle) {
      SQLReleaseStrings(&state->names);
      *error = SQLError{kDatabaseErrorNotSent, kDatabaseClosedWhileRunning};
      return nullptr;
    }
    kept = kept && finish(std::move(keeper), *state);
  } catch (const std::bad_alloc&) {
    kept = false;
  }
  if (!kept) {
    // The rows that could not be kept are not passed off as the whole result.
    SQLReleaseStrings(&state->names);
    *error = SQLError{kSQLErrorStorage, kDatabaseStorageFailure};
    return nullptr;
  }
  // Owned by the source's database, as the source was, so that closing the database closes it.
  RuntimeObjectHeader* result = TULOdbCursorFromDBCursor(state.release(), record);
  if (result && source->database)
    CursorSetOrigin(reinterpret_cast<DatabaseCursorObject*>(result), source->database, nullptr);
  return result;
}

std::unique_ptr<SortedState> SortedStateHiding(int32_t hiddenCount) {
  auto state = std::make_unique<SortedState>();
  state->hiddenCount = hiddenCount;
  return state;
}

template <typename Keeper>
bool KeepInCache(std::unique_ptr<Keeper> keeper, SortedState& state) {
  state.cache = keeper->Finish();
  return state.cache != nullptr;
}

}  // namespace

RuntimeObjectHeader* SQLNewOrderedCursor(DatabaseCursorObject* source, const std::vector<SQLSortKey>& keys,
                                         int32_t hiddenCount, SQLError* error) {
  return NewCursorOfRows(
      source, SortedStateHiding(hiddenCount), &gSortedCursorRecord, error,
      [&keys](size_t columns) { return std::make_unique<Sorter>(keys, columns); }, &KeepInCache<Sorter>);
}

RuntimeObjectHeader* SQLNewOrderedStream(DatabaseCursorObject* source, const std::vector<SQLSortKey>& keys,
                                         SQLError* error) {
  auto state = std::make_unique<StreamState>();
  state->keys = keys;
  const std::vector<SQLSortKey>& kept = state->keys;
  return NewCursorOfRows(
      source, std::move(state), &gStreamCursorRecord, error,
      [&kept](size_t columns) { return std::make_unique<Sorter>(kept, columns); },
      [](std::unique_ptr<Sorter> sorter, StreamState& state) {
        state.sorter = std::move(sorter);
        return state.sorter->StartReading();
      });
}

bool SQLOrderedStreamFailed(DatabaseCursorObject* cursor) {
  return cursor && cursor->handle && cursor->cursor == &gStreamCursorRecord && Stream(cursor->handle)->failed;
}

RuntimeObjectHeader* SQLNewKeptCursor(DatabaseCursorObject* source, int32_t hiddenCount, SQLError* error) {
  return NewCursorOfRows(
      source, SortedStateHiding(hiddenCount), &gSortedCursorRecord, error,
      [](size_t columns) { return std::make_unique<InOrder>(columns); }, &KeepInCache<InOrder>);
}

}  // namespace kq
