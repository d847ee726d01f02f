/*
 * Gathers rows in memory, appends them to the cache in blocks, and drops the cache at the first
 * failed append, after which Add and Finish fail.
 */
#include "database/RowCacheWriter.h"

namespace kq {

bool RowCacheWriter::Add(std::string_view row) {
  if (!mCache) return false;
  mBlock.append(row.data(), row.size());
  mLengths.push_back(static_cast<uint32_t>(row.size()));
  return mBlock.size() < kBlockSize || WriteBlock();
}

RowCache* RowCacheWriter::Finish() {
  // Writes the last, partly filled block; with no rows left this succeeds.
  if (!mCache || !WriteBlock() || !RowCacheSync(mCache) || RowCacheCount(mCache) != mAdded) return nullptr;
  RowCache* cache = mCache;
  // The caller owns the cache now, so the destructor must not delete it.
  mCache = nullptr;
  return cache;
}

bool RowCacheWriter::WriteBlock() {
  const auto count = static_cast<int32_t>(mLengths.size());
  const bool written = RowCacheAppendRows(mCache, mBlock.data(), mLengths.data(), count);
  mAdded += count;
  mBlock.clear();
  mLengths.clear();
  if (!written) {
    RowCacheDelete(mCache);
    mCache = nullptr;
  }
  return written;
}

}  // namespace kq
