// The records of one dictionary's entries, cut from blocks the dictionary
// owns: an insertion seldom asks the allocator for memory, and a dictionary
// let go of frees a few blocks rather than every record. The instance has no
// field to spare, so the pool's state sits in front of the chain heads, the
// one block of its own the dictionary reaches besides the entries vector.
#pragma once

#include <cstdint>

#include "lang/Dictionary.h"

namespace kq {

struct DictionaryEntryBlock;

struct DictionaryEntryPool {
  DictionaryEntryBlock* blocks;  // newest first
  DictionaryEntry* spare;        // given back, linked through next
  DictionaryEntry* unused;       // the newest block's records never handed out
  DictionaryEntry* unusedEnd;
};

// headCount zeroed heads behind an empty pool; nil when there is no room.
DictionaryEntry** NewHeadsWithPool(uint32_t headCount);
// The pool in front of heads made by NewHeadsWithPool.
inline DictionaryEntryPool* PoolOf(DictionaryEntry** heads) { return reinterpret_cast<DictionaryEntryPool*>(heads) - 1; }
// The heads' block alone; its pool must have moved to other heads or been freed.
void FreeHeadsBlock(DictionaryEntry** heads);
// The pool's blocks and then the heads; nil is allowed.
void FreeHeadsAndPool(DictionaryEntry** heads);

// A new block holds about liveCount records, so blocks grow with the dictionary.
DictionaryEntry* TakeFromNewBlock(DictionaryEntryPool* pool, uint32_t liveCount);

// A record whose fields are the caller's to fill; nil when there is no room.
inline DictionaryEntry* TakeEntry(DictionaryEntryPool* pool, uint32_t liveCount) {
  if (DictionaryEntry* entry = pool->spare) {
    pool->spare = entry->next;
    return entry;
  }
  if (pool->unused != pool->unusedEnd) return pool->unused++;
  return TakeFromNewBlock(pool, liveCount);
}

inline void GiveBackEntry(DictionaryEntryPool* pool, DictionaryEntry* entry) {
  entry->next = pool->spare;
  pool->spare = entry;
}

}  // namespace kq
