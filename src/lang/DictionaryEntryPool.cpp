/*
 * Allocates a dictionary's chain heads together with its pool state, and the blocks its entry
 * records are cut from. TakeEntry comes to TakeFromNewBlock only when the spare list and the
 * newest block are both used up. Single records are never freed here; their blocks go together in
 * FreeHeadsAndPool.
 */
#include "lang/DictionaryEntryPool.h"

#include <algorithm>
#include <cstdlib>

namespace kq {

struct DictionaryEntryBlock {
  DictionaryEntryBlock* next;
  // then the records
};

namespace {

constexpr uint32_t kFewestRecords = 16;
// A larger block would only hold more memory back from a dictionary that shrinks.
constexpr uint32_t kMostRecords = 65536;

DictionaryEntry* RecordsOf(DictionaryEntryBlock* block) { return reinterpret_cast<DictionaryEntry*>(block + 1); }

}  // namespace

DictionaryEntry** NewHeadsWithPool(uint32_t headCount) {
  // Keeps the sum below within 32 bits, so a huge count gives null instead of a wrapped, too small
  // size.
  if (headCount > (UINT32_MAX - sizeof(DictionaryEntryPool)) / sizeof(DictionaryEntry*)) return nullptr;
  void* block = std::calloc(1, sizeof(DictionaryEntryPool) + size_t(headCount) * sizeof(DictionaryEntry*));
  if (!block) return nullptr;
  return reinterpret_cast<DictionaryEntry**>(static_cast<DictionaryEntryPool*>(block) + 1);
}

void FreeHeadsBlock(DictionaryEntry** heads) {
  if (heads) std::free(PoolOf(heads));
}

void FreeHeadsAndPool(DictionaryEntry** heads) {
  if (!heads) return;
  for (DictionaryEntryBlock* block = PoolOf(heads)->blocks; block;) {
    // Read before the free, which takes the link with it.
    DictionaryEntryBlock* next = block->next;
    std::free(block);
    block = next;
  }
  FreeHeadsBlock(heads);
}

DictionaryEntry* TakeFromNewBlock(DictionaryEntryPool* pool, uint32_t liveCount) {
  // 5 live entries give 16 records, 1000 give 1000 and 100000 give 65536.
  const uint32_t records = std::clamp(liveCount, kFewestRecords, kMostRecords);
  auto* block =
      static_cast<DictionaryEntryBlock*>(std::malloc(sizeof(DictionaryEntryBlock) + records * sizeof(DictionaryEntry)));
  if (!block) return nullptr;
  block->next = pool->blocks;
  pool->blocks = block;
  // Record 0 is the one returned, so a block of 16 leaves 15 to hand out.
  pool->unused = RecordsOf(block) + 1;
  pool->unusedEnd = RecordsOf(block) + records;
  return RecordsOf(block);
}

}  // namespace kq
