/*
 * Keeps one process-wide allocator pointer, returned by reference so that assigning through it
 * replaces the allocator.
 */
#include "net/BufferStorage.h"

#include <new>

namespace kq {

BufferStorageAllocator& BufferStorageAllocatorInForce() {
  static BufferStorageAllocator allocator = [](uint32_t size) { return new (std::nothrow) uint8_t[size]; };
  return allocator;
}

}  // namespace kq
