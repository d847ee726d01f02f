// The rows a result that only moves forward has shown, kept as they come so
// that a move back reads a kept row instead of running the statement again.
// The rows go to a row cache a block at a time; those of the block not yet
// written are read where they wait. What one result keeps, and what all
// results of the process keep together, is bounded: a row past either bound,
// or one that cannot be kept, ends the keeping, and the result moves back as
// it did without it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/RowCache.h"
#include "database/RowCacheReader.h"
#include "database/SQLValueOrder.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Bytes of rows one result keeps, and all results together.
constexpr int64_t kSQLSeenBytesPerResult = int64_t{1} << 30;
constexpr int64_t kSQLSeenBytesInAll = int64_t{3} << 30;

class SQLSeenRows {
 public:
  explicit SQLSeenRows(size_t columns) : mColumns(columns) {}
  ~SQLSeenRows() { Forget(); }
  SQLSeenRows(const SQLSeenRows&) = delete;
  SQLSeenRows& operator=(const SQLSeenRows&) = delete;

  // Forgets every row kept; the next row added has the number given.
  void StartAt(int32_t first);
  // Keeps the row of the next number; false when it is not kept, and then
  // no row is until StartAt.
  bool Add(std::string_view row);
  // The number the next row kept would have.
  int32_t Next() const { return mFirst + mWritten + static_cast<int32_t>(mLengths.size()); }
  // Whether rows are kept from here on.
  bool Keeping() const { return !mStopped; }
  bool Holds(int32_t row) const { return row >= mFirst && row < Next(); }
  // The row's values where they lie; nil when it is not held or cannot be
  // read. They stay until another row is read.
  const SQLValueView* Values(int32_t row);
  // A column of the row Values read last, handed out as an engine's entry
  // hands a value out; NULL past the columns.
  void HandOut(int32_t column, const void** bytes, uint8_t* type, uint32_t* length);

 private:
  static constexpr size_t kBlockSize = 65536;

  void Forget();
  bool WriteBlock();

  size_t mColumns;
  int32_t mFirst = 1;
  bool mStopped = false;
  RowCache* mCache = nullptr;
  int32_t mWritten = 0;  // rows in the cache
  int64_t mBytes = 0;    // kept, written or waiting
  std::string mBlock;    // rows waiting, one after another
  std::vector<uint32_t> mLengths;
  std::vector<uint32_t> mStarts;  // of each row waiting, in mBlock
  RowCacheReader mReader;
  int32_t mReaderRow = -1;  // the cache row the reader stands before
  int32_t mValuesRow = 0;   // the row whose values were read last; 0 none
  std::string mRowBytes;
  std::vector<SQLValueView> mValues;  // into mRowBytes
  std::vector<TULOstring> mStrings;   // made of its code-18 values when handed out
};

}  // namespace kq
