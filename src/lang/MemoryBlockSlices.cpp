/*
 * Copies part of a block into a new owned block with the same byte order. MemoryBlockMidB3 does
 * the clipping, and the other slices turn their arguments into an offset and length for it.
 */
#include <algorithm>

#include "lang/MemoryBlock.h"

namespace kq {

// Offsets below 0 shorten the slice; a block made from a Ptr (size -1) gives none.
MemoryBlockObject* MemoryBlockMidB3(MemoryBlockObject* block, int32_t offset, int32_t length) {
  if (!block) return nullptr;
  const int32_t size = memoryBlockGetSize(block, 0);
  int64_t start = offset;
  int64_t count = length;
  // Offset -3 with length 5 becomes start 0 and count 2.
  if (start < 0) {
    count += start;
    start = 0;
  }
  if (start >= size) return nullptr;
  count = std::min<int64_t>(count, size - start);
  if (count < 1) return nullptr;
  return NewOwnedMemoryBlock(block->data + start, static_cast<int32_t>(count), block->littleEndian);
}

MemoryBlockObject* MemoryBlockMidB2(MemoryBlockObject* block, int32_t offset) {
  return MemoryBlockMidB3(block, offset, static_cast<int32_t>(int64_t{memoryBlockGetSize(block, 0)} - offset));
}

MemoryBlockObject* MemoryBlockLeftB(MemoryBlockObject* block, int32_t length) {
  return MemoryBlockMidB3(block, 0, length);
}

MemoryBlockObject* MemoryBlockRightB(MemoryBlockObject* block, int32_t length) {
  // Asking for too much gives a negative offset that is clipped: size 4 and length 6 give offset
  // -2 and a count of 4.
  return MemoryBlockMidB3(block, static_cast<int32_t>(int64_t{memoryBlockGetSize(block, 0)} - length), length);
}

}  // namespace kq
