// Rows kept on disk so that any of them can be fetched by its number: an
// index file of 32-bit data offsets, one per row, and a data file of the
// rows' bytes one after another. Both are anonymous temporary files.
#pragma once

#include <cstdint>

#include "files/DataFile.h"

namespace kq {

struct RowCache {
  int32_t count;
  DataFile* index;
  DataFile* data;
  // The data file's end as far as the cache has seen it. Asking the file
  // would flush it and ask the system on every row.
  int64_t dataEnd;
  // True while the files were only written since the last append: stdio needs
  // a seek between reading and writing, but one between writes flushes.
  bool appending;
  // The rows, and the data bytes, that a flush of both files last saw reach
  // them. stdio reports a write that finds no room only when it flushes, and
  // then forgets the bytes: the rows after this point may be lost.
  int32_t soundCount;
  int64_t soundEnd;
};

// Nil when either file cannot be made.
RowCache* NewRowCache();
// The data file, positioned where the new row's bytes go; nil (the count
// unchanged) when a seek or the index write fails, or when the rows written
// so far, checked every so often, did not all reach the files.
DataFile* RowCacheAppend(RowCache* cache);
// Rows whose bytes lie one after another, the i-th lengths[i] long,
// appended in two writes whatever their number; false (the count
// unchanged) as for RowCacheAppend, or when a write fails.
bool RowCacheAppendRows(RowCache* cache, const char* bytes, const uint32_t* lengths, int32_t count);
// Flushes both files. True when every row counted reached them; otherwise
// the count drops back to the rows that did, and false.
bool RowCacheSync(RowCache* cache);
// The data file, positioned at the row (from 0); nil out of range or on failure.
DataFile* RowCacheSeekToRow(RowCache* cache, int32_t row);
// The row's data offset; 0 out of range or on failure.
uint32_t RowCacheRowOffset(RowCache* cache, int32_t row);
DataFile* RowCacheDataFile(RowCache* cache);
// 0 for no cache.
int32_t RowCacheCount(const RowCache* cache);
// Closes both files, which vanish, and frees the cache; nothing for nil.
void RowCacheDelete(RowCache* cache);

}  // namespace kq
