#include "database/RowCache.h"

namespace kq {
namespace {

constexpr uint32_t kIndexEntrySize = 4;

bool ReadIndexEntry(RowCache* cache, int32_t row, uint32_t* offset) {
  if (!cache || row < 0 || row >= cache->count) return false;
  uint32_t got = 0;
  if (!cache->index->SetPosition(int64_t(row) * kIndexEntrySize)) return false;
  return cache->index->Read(offset, kIndexEntrySize, &got) && got == kIndexEntrySize;
}

}  // namespace

RowCache* NewRowCache() {
  DataFile* index = NewEmptyNameDataFile(nullptr);
  DataFile* data = index ? NewEmptyNameDataFile(nullptr) : nullptr;
  if (!data) {
    delete index;
    return nullptr;
  }
  return new RowCache{0, index, data};
}

DataFile* RowCacheAppend(RowCache* cache) {
  if (!cache) return nullptr;
  const int64_t end = cache->data->Length();
  // The index holds 32-bit offsets: a data file past 4 GiB takes no more rows.
  if (end < 0 || end > int64_t(UINT32_MAX) || !cache->data->SetPosition(end)) return nullptr;
  const uint32_t offset = static_cast<uint32_t>(end);
  if (!cache->index->SetPosition(int64_t(cache->count) * kIndexEntrySize)) return nullptr;
  if (!cache->index->Write(&offset, kIndexEntrySize)) return nullptr;
  ++cache->count;
  return cache->data;
}

DataFile* RowCacheSeekToRow(RowCache* cache, int32_t row) {
  uint32_t offset = 0;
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
