#include "net/ChunkedByteQueue.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "kernel/exceptions/RuntimeAssert.h"
#include "net/BufferStorage.h"

namespace kq {

namespace {

constexpr const char* kSource = "../Universal/MemoryManager";

// Main thread only, as the sockets and serial ports that own the queues.
uint32_t sPooledBytes = 0;

void Check(bool holds, int line, const char* condition) {
  if (!holds) ReportFailure(kSource, line, condition);
}

// A chunk that lends a string's text: it has no room of its own (capacity 0,
// so nothing is written into it and it plays no part in the sizes of new
// chunks), and it gives its reference back instead of going to the pool.
struct HeldChunk {
  MemoryChunk chunk;
  TULOstring text;
};
static_assert(std::is_trivially_destructible_v<HeldChunk>, "freed as the storage it was made in");

bool IsHeld(const MemoryChunk* chunk) { return chunk->mCapacity == 0; }

// Twice the largest chunk the queue holds, within the chunk size. Asked only
// when the pool is empty, so every chunk the queue made is in its list. Each
// size below the chunk size was made once, so the walk back from the tail
// meets a full-size chunk after a few steps, however long the queue.
uint32_t NewChunkCapacity(const MemoryManager* queue) {
  uint32_t largest = 0;
  for (const MemoryChunk* chunk = queue->mTail; chunk && largest < queue->mChunkSize; chunk = chunk->mPrev)
    largest = std::max(largest, chunk->mCapacity);
  const uint64_t wanted = largest == 0 ? kFirstNewChunkSize : uint64_t{largest} * 2;
  return static_cast<uint32_t>(std::min<uint64_t>(wanted, queue->mChunkSize));
}

// Nil when memory is short: the caller's socket then stops or reports it,
// and the process goes on.
MemoryChunk* TakeChunk(MemoryManager* queue) {
  if (queue->mFreePool.Count() > 0) {
    MemoryChunk* chunk = queue->mFreePool.Last();
    queue->mFreePool.RemoveLast();
    sPooledBytes -= chunk->mCapacity;
    chunk->mReadPosition = chunk->mWritePosition = 0;
    chunk->mNext = chunk->mPrev = nullptr;
    return chunk;
  }
  const uint32_t capacity = NewChunkCapacity(queue);
  uint8_t* buffer = NewBufferStorage(capacity);
  if (!buffer) return nullptr;
  auto* chunk = new (std::nothrow) MemoryChunk{buffer, capacity, 0, 0, nullptr, nullptr};
  if (!chunk) delete[] buffer;
  return chunk;
}

void FreeChunk(MemoryChunk* chunk) {
  if (IsHeld(chunk)) {
    auto* held = reinterpret_cast<HeldChunk*>(chunk);
    StringRelease(held->text);
    delete[] reinterpret_cast<uint8_t*>(held);
    return;
  }
  delete[] chunk->mBuffer;
  delete chunk;
}

// Past the process's bound for pools, or in a pool that cannot grow, the
// chunk goes instead.
void Recycle(MemoryManager* queue, MemoryChunk* chunk) {
  if (IsHeld(chunk)) {
    FreeChunk(chunk);
    return;
  }
  const uint32_t bound = PooledChunkBytesBoundInForce();
  if (sPooledBytes > bound || chunk->mCapacity > bound - sPooledBytes || !queue->mFreePool.Append(chunk)) {
    FreeChunk(chunk);
    return;
  }
  sPooledBytes += chunk->mCapacity;
}

uint32_t Unread(const MemoryChunk* chunk) { return chunk->mWritePosition - chunk->mReadPosition; }

// Copies what fits into the chunk's free room; returns the count copied.
uint32_t Fill(MemoryChunk* chunk, const uint8_t* bytes, uint32_t count) {
  if (IsHeld(chunk)) return 0;
  const uint32_t copied = std::min(count, chunk->mCapacity - chunk->mWritePosition);
  std::memcpy(chunk->mBuffer + chunk->mWritePosition, bytes, copied);
  chunk->mWritePosition += copied;
  return copied;
}

bool StartList(MemoryManager* queue) {
  MemoryChunk* chunk = TakeChunk(queue);
  if (!chunk) return false;
  Check(!queue->mHead, 60, "not mHead");
  queue->mHead = queue->mTail = chunk;
  Check(!queue->mTail->mNext, 63, "not mTail->mNext");
  Check(!queue->mTail->mPrev, 64, "not mTail->mPrev");
  Check(queue->mTail != nullptr, 65, "mTail");
  return true;
}

void LinkTail(MemoryManager* queue, MemoryChunk* newNode) {
  Check(!newNode->mNext, 78, "not newNode->mNext");
  Check(!newNode->mPrev, 79, "not newNode->mPrev");
  newNode->mPrev = queue->mTail;
  queue->mTail->mNext = newNode;
  queue->mTail = newNode;
}

bool LinkNewTail(MemoryManager* queue) {
  MemoryChunk* newNode = TakeChunk(queue);
  if (!newNode) return false;
  LinkTail(queue, newNode);
  return true;
}

void Unlink(MemoryManager* queue, MemoryChunk* chunk) {
  if (chunk->mPrev) chunk->mPrev->mNext = chunk->mNext;
  if (chunk->mNext) chunk->mNext->mPrev = chunk->mPrev;
  if (queue->mHead == chunk) queue->mHead = chunk->mNext;
  if (queue->mTail == chunk) queue->mTail = chunk->mPrev;
  chunk->mNext = chunk->mPrev = nullptr;
}

}  // namespace

uint32_t& PooledChunkBytesBoundInForce() {
  static uint32_t bound = kPooledChunkBytesBound;
  return bound;
}

uint32_t PooledChunkBytes() { return sPooledBytes; }

void MemoryManagerInit(MemoryManager* queue) {
  new (queue) MemoryManager();
}

bool MemoryManagerAppend(MemoryManager* queue, const void* bytes, uint32_t count) {
  const auto* source = static_cast<const uint8_t*>(bytes);
  if (!queue->mTail && !StartList(queue)) return false;
  uint32_t copied = Fill(queue->mTail, source, count);
  bool whole = true;
  while (copied < count) {
    if (!LinkNewTail(queue)) {
      whole = false;
      break;
    }
    copied += Fill(queue->mTail, source + copied, count - copied);
  }
  queue->mTotal += copied;
  return whole;
}

bool MemoryManagerAppendHeld(MemoryManager* queue, TULOstring text, uint32_t offset) {
  const uint32_t length = StringLength(text);
  if (offset >= length) return true;
  // From the queues' own storage, which meets a shortage as the chunks do.
  uint8_t* storage = NewBufferStorage(sizeof(HeldChunk));
  if (!storage) return false;
  auto* held = new (storage) HeldChunk{{StringBytes(&text), 0, offset, length, nullptr, nullptr}, text};
  StringShare(text);
  if (queue->mTail) {
    LinkTail(queue, &held->chunk);
  } else {
    queue->mHead = queue->mTail = &held->chunk;
  }
  queue->mTotal += length - offset;
  return true;
}

TULOstring MemoryManagerTakeWholeHeld(MemoryManager* queue) {
  MemoryChunk* chunk = queue->mHead;
  if (!chunk || chunk != queue->mTail || !IsHeld(chunk) || chunk->mReadPosition != 0) return nullptr;
  TULOstring text = reinterpret_cast<HeldChunk*>(chunk)->text;
  if (chunk->mWritePosition != StringLength(text)) return nullptr;
  StringShare(text);
  MemoryManagerConsume(queue, queue->mTotal);
  return text;
}

int32_t MemoryManagerRead(MemoryManager* queue, void* destination, int32_t count, bool consume) {
  int32_t copied = 0;
  if (count >= 1) {
    auto* target = static_cast<uint8_t*>(destination);
    for (MemoryChunk* chunk = queue->mHead; chunk && copied < count; chunk = chunk->mNext) {
      const uint32_t part = std::min(Unread(chunk), static_cast<uint32_t>(count - copied));
      std::memcpy(target + copied, chunk->mBuffer + chunk->mReadPosition, part);
      copied += static_cast<int32_t>(part);
    }
  }
  if (consume) MemoryManagerConsume(queue, static_cast<uint32_t>(copied));
  return copied;
}

void MemoryManagerConsume(MemoryManager* queue, uint32_t count) {
  const int32_t wanted = static_cast<int32_t>(count);
  int32_t consumed = 0;
  MemoryChunk* chunk = queue->mHead;
  while (chunk) {
    const int32_t unread = static_cast<int32_t>(Unread(chunk));
    if (consumed + unread > wanted) {
      chunk->mReadPosition += static_cast<uint32_t>(wanted - consumed);
      consumed = wanted;
      break;
    }
    MemoryChunk* next = chunk->mNext;
    Unlink(queue, chunk);
    Recycle(queue, chunk);
    consumed += unread;
    chunk = next;
  }
  queue->mTotal -= static_cast<uint32_t>(consumed);
}

const uint8_t* MemoryManagerHeadData(MemoryManager* queue, uint32_t* length) {
  if (!length) {
    ReportFailure(kSource, 140, "amountOfData");
    ReportFailure(kSource, 141, "howManyBytes");
    return nullptr;
  }
  if (!queue->mHead) {
    *length = 0;
    return nullptr;
  }
  *length = Unread(queue->mHead);
  return queue->mHead->mBuffer + queue->mHead->mReadPosition;
}

void MemoryManagerRecycleAll(MemoryManager* queue) {
  while (MemoryChunk* chunk = queue->mHead) {
    Unlink(queue, chunk);
    Recycle(queue, chunk);
  }
  queue->mTotal = 0;
}

void MemoryManagerDestroy(MemoryManager* queue) {
  MemoryManagerRecycleAll(queue);
  while (queue->mFreePool.Count() > 0) {
    MemoryChunk* chunk = queue->mFreePool.Last();
    queue->mFreePool.RemoveLast();
    sPooledBytes -= chunk->mCapacity;
    FreeChunk(chunk);
  }
  // The record itself may still be destroyed by its owner, so the pool is left empty, not destructed.
  delete[] queue->mFreePool.mBuf;
  queue->mFreePool.mBuf = nullptr;
  queue->mFreePool.mBufItems = 0;
}

}  // namespace kq
