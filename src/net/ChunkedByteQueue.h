// A first-in, first-out queue of bytes kept in chunks that grow up to a large
// size, so that queued bytes never move and a sender gets one contiguous run
// at a time. Emptied chunks go to a pool and are reused, as they are, instead
// of freed. A chunk may also lend a string's text, held by a reference instead
// of copied.
#pragma once

#include <cstdint>

#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct MemoryChunk {
  uint8_t* mBuffer;
  uint32_t mCapacity;
  uint32_t mReadPosition;
  uint32_t mWritePosition;
  MemoryChunk* mNext;
  MemoryChunk* mPrev;
};

constexpr uint32_t kMemoryChunkSize = 0x100000;
// A queue's first new chunk; each later new chunk doubles, up to the queue's
// chunk size. A connection that carries a few kilobytes must not hold a block
// of 1 MiB (a mapping of its own in the C library, and 2 GB of a 32-bit
// address space across a thousand connections), while a stream reaches
// full-size chunks after a few allocations. Of 4, 16 and 64 KiB, 4 KiB served
// a thousand short connections fastest.
constexpr uint32_t kFirstNewChunkSize = 0x1000;

struct MemoryManager {
  MemoryChunk* mHead = nullptr;
  MemoryChunk* mTail = nullptr;
  uint32_t mChunkSize = kMemoryChunkSize;
  // Unread bytes in the whole queue.
  uint32_t mTotal = 0;
  SimpleVector<MemoryChunk*> mFreePool;
};

static_assert(sizeof(MemoryChunk) == 24, "chunk record");
static_assert(sizeof(MemoryManager) == 32 && offsetof(MemoryManager, mTotal) == 12 &&
                  offsetof(MemoryManager, mFreePool) == 16,
              "queue record");

// Emptied chunks stay pooled for reuse while the pools of every queue of the
// process hold less than this many bytes together; beyond it they are freed.
// A queue's pool keeps the chunks of the most the queue ever held, so a few
// hundred connections that each once held megabytes would otherwise keep
// them all for as long as they live.
constexpr uint32_t kPooledChunkBytesBound = 64u << 20;
// The bound in force; tests lower it.
uint32_t& PooledChunkBytesBoundInForce();
// The bytes of storage in every pool of the process.
uint32_t PooledChunkBytes();

// Constructs the queue in place: no chunks, an empty pool.
void MemoryManagerInit(MemoryManager* queue);
// Appends count bytes at the end. False when memory for them ran out: the
// bytes that fitted are queued (and counted), the rest are not.
bool MemoryManagerAppend(MemoryManager* queue, const void* bytes, uint32_t count);
// Appends the text's bytes from offset on without copying them: the queue
// holds a reference to the string until they are consumed. A string that has
// more than one reference is never changed in place, so the bytes stay as
// they were when appended. False when memory for the record ran out: nothing
// is queued.
bool MemoryManagerAppendHeld(MemoryManager* queue, TULOstring text, uint32_t offset);
// The queue's one string when it holds nothing else, the whole of its text
// unread: the queue is emptied and the string handed over (one reference the
// caller owns) instead of copied. Nil, the queue as it was, otherwise.
TULOstring MemoryManagerTakeWholeHeld(MemoryManager* queue);
// Copies up to count bytes from the front; with consume, also removes them.
int32_t MemoryManagerRead(MemoryManager* queue, void* destination, int32_t count, bool consume);
// Removes count bytes from the front, at most all of them.
void MemoryManagerConsume(MemoryManager* queue, uint32_t count);
// The unread bytes of the oldest chunk; nil and 0 when the queue has no chunk.
const uint8_t* MemoryManagerHeadData(MemoryManager* queue, uint32_t* length);
// Moves every chunk to the pool, leaving the queue empty.
void MemoryManagerRecycleAll(MemoryManager* queue);
// Frees every chunk; the queue's own record stays with the caller.
void MemoryManagerDestroy(MemoryManager* queue);

}  // namespace kq
