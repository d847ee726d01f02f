#include "lang/MemoryBlockAccess.h"

#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {

bool MemoryBlockReadable(MemoryBlockObject* block, int64_t offset, int64_t width, const uint8_t** bytes) {
  if (!block) return false;
  const bool inside = offset >= 0 && block->size != 0 && offset + width <= block->size;
  if (!block->data || (block->owned && !inside)) {
    RaiseOutOfBoundsException();
    return false;
  }
  *bytes = block->data + offset;
  return true;
}

// An owned block of size 0 takes writes of 0 bytes at offset 0, and has no address to give.
bool MemoryBlockWritable(MemoryBlockObject* block, int64_t offset, int64_t width, uint8_t** bytes) {
  if (!block) return false;
  const bool inside = offset >= 0 && offset + width <= block->size;
  if ((block->owned && !inside) || (!block->owned && !block->data)) {
    RaiseOutOfBoundsException();
    return false;
  }
  *bytes = block->data ? block->data + offset : nullptr;
  return true;
}

}  // namespace kq
