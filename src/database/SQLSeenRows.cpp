/*
 * Keeps rows twice over: the newest wait in a block in memory, and once that block is full all of
 * them go to a row cache together. A row's number less mFirst is its index; an index below
 * mWritten is read from the cache, a later one from the block. Each row's bytes are counted for
 * this result and in one atomic total for the process, and Forget gives both back. Values must
 * read a row before HandOut can give out its columns.
 */
#include "database/SQLSeenRows.h"

#include <atomic>
#include <new>

#include "database/DatabaseEngineRecords.h"
#include "database/SQLRowBytes.h"
#include "database/SQLStringValues.h"

namespace kq {
namespace {

std::atomic<int64_t> gSeenBytesInAll{0};

// Takes the bytes from the process's share; false when they would pass it.
bool TakeShare(int64_t bytes) {
  int64_t held = gSeenBytesInAll.load();
  do {
    // A failed exchange loads the current total into held, so the bound is tested again on fresh
    // numbers before each try.
    if (held + bytes > kSQLSeenBytesInAll) return false;
  } while (!gSeenBytesInAll.compare_exchange_weak(held, held + bytes));
  return true;
}

}  // namespace

void SQLSeenRows::Forget() {
  // Gives back what Add took; mBytes then becomes 0, so forgetting twice subtracts nothing the
  // second time.
  gSeenBytesInAll -= mBytes;
  mBytes = 0;
  RowCacheDelete(mCache);
  mCache = nullptr;
  mWritten = 0;
  std::string().swap(mBlock);
  std::vector<uint32_t>().swap(mLengths);
  std::vector<uint32_t>().swap(mStarts);
  mReader.Forget();
  mReaderRow = -1;
  mValuesRow = 0;
  mValues.clear();
  SQLReleaseStrings(&mStrings);
}

void SQLSeenRows::StartAt(int32_t first) {
  Forget();
  mFirst = first;
  mStopped = false;
}

bool SQLSeenRows::Add(std::string_view row) {
  if (mStopped) return false;
  const auto size = static_cast<int64_t>(row.size());
  // Past a bound, the rows kept stay, and no more are kept.
  if (mBytes + size > kSQLSeenBytesPerResult || !TakeShare(size)) {
    mStopped = true;
    return false;
  }
  // Counted before the row is stored, so that if storing fails Forget returns this share too.
  mBytes += size;
  bool kept = false;
  try {
    mStarts.push_back(static_cast<uint32_t>(mBlock.size()));
    mBlock.append(row.data(), row.size());
    mLengths.push_back(static_cast<uint32_t>(row.size()));
    kept = mBlock.size() < kBlockSize || WriteBlock();
  } catch (const std::bad_alloc&) {
  }
  if (!kept) {
    // A row that could not be kept leaves the rest in doubt: none stays.
    const int32_t next = Next();
    Forget();
    mFirst = next;
    mStopped = true;
  }
  return kept;
}

bool SQLSeenRows::WriteBlock() {
  if (!mCache && !(mCache = NewRowCache())) return false;
  const auto count = static_cast<int32_t>(mLengths.size());
  // Appending moves the data file under the reader.
  mReader.Forget();
  mReaderRow = -1;
  if (!RowCacheAppendRows(mCache, mBlock.data(), mLengths.data(), count)) return false;
  // The count moves from waiting to written, so Next() stays the same: 0 written and 2 waiting
  // become 2 and 0.
  mWritten += count;
  mBlock.clear();
  mLengths.clear();
  mStarts.clear();
  return true;
}

const SQLValueView* SQLSeenRows::Values(int32_t row) {
  if (!Holds(row)) return nullptr;
  if (mValuesRow == row) return mValues.data();
  mValuesRow = 0;
  SQLReleaseStrings(&mStrings);
  try {
    const int32_t at = row - mFirst;
    if (at >= mWritten) {
      const auto waiting = static_cast<size_t>(at - mWritten);
      mRowBytes.assign(mBlock, mStarts[waiting], mLengths[waiting]);
    } else {
      // Reading rows in ascending order finds the reader already in place and skips the
      // positioning.
      if (at != mReaderRow && !mReader.PlaceAt(mCache, at)) return nullptr;
      mReaderRow = -1;
      if (!mReader.Next(mColumns, &mRowBytes)) return nullptr;
      mReaderRow = at + 1;
    }
    if (!SQLRowViews(mRowBytes, mColumns, &mValues)) return nullptr;
    mStrings.assign(mValues.size(), nullptr);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  mValuesRow = row;
  return mValues.data();
}

void SQLSeenRows::HandOut(int32_t column, const void** bytes, uint8_t* type, uint32_t* length) {
  *bytes = nullptr;
  *type = kDBNull;
  *length = 0;
  if (mValuesRow == 0 || column < 0 || static_cast<size_t>(column) >= mValues.size()) return;
  const auto at = static_cast<size_t>(column);
  SQLHandOutValue(mValues[at], &mStrings[at], bytes, type, length);
}

}  // namespace kq
