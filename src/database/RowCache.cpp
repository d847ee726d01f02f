#include "database/RowCache.h"

#include <vector>

namespace kq {
namespace {

constexpr uint32_t kIndexEntrySize = 4;
// Data bytes appended between two checks that they reached the file: a
// failure loses at most the rows since the last check.
constexpr int64_t kSyncBytes = 256 << 10;

// A file written up to the place the next row goes is left alone.
bool MoveTo(RowCache* cache, DataFile* file, int64_t position) {
  return (cache->appending && file->Position() == position) || file->SetPosition(position);
}

// Rows are written where the last append left the file; remember how far
// they reach before the file moves elsewhere.
void NoteDataEnd(RowCache* cache) {
  const int64_t position = cache->data->Position();
  if (position > cache->dataEnd) cache->dataEnd = position;
}

bool ReadIndexEntry(RowCache* cache, int32_t row, uint32_t* offset) {
  if (!cache || row < 0 || row >= cache->count) return false;
  uint32_t got = 0;
  cache->appending = false;
  if (!cache->index->SetPosition(int64_t(row) * kIndexEntrySize)) return false;
  return cache->index->Read(offset, kIndexEntrySize, &got) && got == kIndexEntrySize;
}

// False when some byte written since the file was made never reached it;
// the stream's error flag stays once bytes are lost.
bool FlushedWhole(DataFile* file) {
  file->lastErrorCode = 0;
  file->Flush();
  return file->lastErrorCode == 0;
}

}  // namespace

// A stream that was never placed asks the system where it stands each time
// it is asked, which appending rows does three times a row; once placed, it
// counts for itself.
RowCache* NewRowCache() {
  DataFile* index = NewEmptyNameDataFile(nullptr);
  DataFile* data = index ? NewEmptyNameDataFile(nullptr) : nullptr;
  if (!data || !index->SetPosition(0) || !data->SetPosition(0)) {
    delete data;
    delete index;
    return nullptr;
  }
  return new RowCache{0, index, data, 0, true, 0, 0};
}

DataFile* RowCacheAppend(RowCache* cache) {
  if (!cache) return nullptr;
  NoteDataEnd(cache);
  if (cache->dataEnd - cache->soundEnd >= kSyncBytes && !RowCacheSync(cache)) return nullptr;
  const int64_t end = cache->dataEnd;
  // The index holds 32-bit offsets: a data file past 4 GiB takes no more rows.
  if (end > int64_t(UINT32_MAX) || !MoveTo(cache, cache->data, end)) return nullptr;
  const uint32_t offset = static_cast<uint32_t>(end);
  if (!MoveTo(cache, cache->index, int64_t(cache->count) * kIndexEntrySize)) return nullptr;
  if (!cache->index->Write(&offset, kIndexEntrySize)) return nullptr;
  ++cache->count;
  cache->appending = true;
  return cache->data;
}

bool RowCacheAppendRows(RowCache* cache, const char* bytes, const uint32_t* lengths, int32_t count) {
  if (!cache || count <= 0) return count == 0;
  NoteDataEnd(cache);
  if (cache->dataEnd - cache->soundEnd >= kSyncBytes && !RowCacheSync(cache)) return false;
  std::vector<uint32_t> offsets(static_cast<size_t>(count));
  int64_t end = cache->dataEnd;
  for (size_t row = 0; row < offsets.size(); ++row) {
    // The index holds 32-bit offsets: a data file past 4 GiB takes no more rows.
    if (end > int64_t(UINT32_MAX)) return false;
    offsets[row] = static_cast<uint32_t>(end);
    end += lengths[row];
  }
  const int64_t size = end - cache->dataEnd;
  if (!MoveTo(cache, cache->data, cache->dataEnd) ||
      !MoveTo(cache, cache->index, int64_t(cache->count) * kIndexEntrySize))
    return false;
  cache->appending = false;  // until both writes are whole, the files are not where the count says
  if (!cache->index->Write(offsets.data(), static_cast<uint32_t>(offsets.size() * kIndexEntrySize)) ||
      !cache->data->Write(bytes, static_cast<uint32_t>(size)))
    return false;
  cache->count += count;
  cache->appending = true;
  return true;
}

bool RowCacheSync(RowCache* cache) {
  if (!cache) return false;
  NoteDataEnd(cache);
  if (!FlushedWhole(cache->index) || !FlushedWhole(cache->data)) {
    cache->count = cache->soundCount;
    return false;
  }
  cache->soundCount = cache->count;
  cache->soundEnd = cache->dataEnd;
  return true;
}

DataFile* RowCacheSeekToRow(RowCache* cache, int32_t row) {
  uint32_t offset = 0;
  NoteDataEnd(cache);
  if (!ReadIndexEntry(cache, row, &offset) || !cache->data->SetPosition(offset)) return nullptr;
  return cache->data;
}

uint32_t RowCacheRowOffset(RowCache* cache, int32_t row) {
  uint32_t offset = 0;
  return ReadIndexEntry(cache, row, &offset) ? offset : 0;
}

DataFile* RowCacheDataFile(RowCache* cache) { return cache ? cache->data : nullptr; }

int32_t RowCacheCount(const RowCache* cache) { return cache ? cache->count : 0; }

void RowCacheDelete(RowCache* cache) {
  if (!cache) return;
  delete cache->index;
  delete cache->data;
  delete cache;
}

}  // namespace kq
