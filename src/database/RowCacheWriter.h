// Rows written to a new row cache a block at a time: a row costs a copy, and
// the files see a few writes a block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/RowCache.h"

namespace kq {

class RowCacheWriter {
 public:
  RowCacheWriter() : mCache(NewRowCache()) {}
  ~RowCacheWriter() { RowCacheDelete(mCache); }
  RowCacheWriter(const RowCacheWriter&) = delete;
  RowCacheWriter& operator=(const RowCacheWriter&) = delete;

  // False once the cache could not be made or a write failed.
  bool Add(std::string_view row);
  // The cache of every row added (the caller's); nil when any failed to reach it.
  RowCache* Finish();

 private:
  static constexpr size_t kBlockSize = 65536;

  bool WriteBlock();

  RowCache* mCache;
  std::string mBlock;
  std::vector<uint32_t> mLengths;
  int32_t mAdded = 0;
};

}  // namespace kq
