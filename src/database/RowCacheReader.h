// Reading a row cache's rows back by number.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "database/RowCache.h"
#include "database/SQLRowBytes.h"

namespace kq {

// Reads a row cache's rows front to back from where it was placed, a block
// at a time: the data file moves only under it, so no row costs a seek or a
// look at the index, no field costs a call into stdio, and the file's end is
// asked once. A truncated file ends the reading. A row placed at that lies
// in the block held is read from there, and a new block starts some way
// before the row placed at, so that a walk back reads few blocks.
class RowCacheReader {
 public:
  // False when the row is out of range or the file cannot be placed there.
  bool PlaceAt(RowCache* cache, int32_t row) {
    if (row < 0 || row >= RowCacheCount(cache)) return Unplaced();
    const int64_t offset = RowCacheRowOffset(cache, row);
    if (mFile && mCache == cache && offset >= mBlockStart && offset < mBlockStart + mFilled) {
      mAt = static_cast<uint32_t>(offset - mBlockStart);
      mPosition = offset;
      return true;
    }
    mCache = cache;
    mFile = RowCacheSeekToRow(cache, row);
    mAt = mFilled = 0;
    if (!mFile) return Unplaced();
    mEnd = mFile->Length();
    const int64_t start = offset > kLookBack ? offset - kLookBack : 0;
    mPosition = start;
    if (start != offset && (!mFile->SetPosition(start) || !Refill() || offset - start > mFilled)) return Unplaced();
    mAt = static_cast<uint32_t>(offset - start);
    mPosition = offset;
    return true;
  }

  // Rows appended move the data file under the reader: the next row is
  // placed afresh.
  void Forget() { Unplaced(); }

  // The next row's bytes as they were written, in place of the row's
  // before; false, and empty, when they cannot all be read.
  bool Next(size_t columns, std::string* row) {
    row->clear();
    if (!mFile) return false;
    for (size_t column = 0; column < columns; ++column) {
      char header[kSQLColumnHeaderSize];
      uint32_t length = 0;
      if (!ReadExactly(header, sizeof header)) return Failed(row);
      std::memcpy(&length, header + sizeof(uint16_t), sizeof length);
      if (length > mEnd - mPosition) return Failed(row);
      const size_t at = row->size();
      row->append(header, sizeof header);
      row->resize(at + sizeof header + length);
      if (length && !ReadExactly(&(*row)[at + sizeof header], length)) return Failed(row);
    }
    return true;
  }

 private:
  // A merge holds one reader a run: blocks small beside the sorting budget.
  static constexpr uint32_t kBlockSize = 16384;
  static constexpr int64_t kLookBack = kBlockSize / 2;

  static bool Failed(std::string* row) {
    row->clear();
    return false;
  }

  bool Unplaced() {
    mFile = nullptr;
    mAt = mFilled = 0;
    return false;
  }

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
    mBlockStart = mPosition;
    if (!mFile->Read(mBlock.get(), kBlockSize, &got)) return false;
    mFilled = got;
    return got > 0;
  }

  RowCache* mCache = nullptr;
  DataFile* mFile = nullptr;
  std::unique_ptr<char[]> mBlock;
  int64_t mBlockStart = 0;  // where the block held starts in the file
  uint32_t mAt = 0;
  uint32_t mFilled = 0;
  int64_t mPosition = 0;
  int64_t mEnd = 0;
};

}  // namespace kq
