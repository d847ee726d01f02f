// Where the byte queues of sockets and serial ports, and received datagrams,
// get their storage: an array new that gives nil when memory is short, so
// that the connection, not the process, meets the shortage. Tests put an
// allocator in its place that fails.
#pragma once

#include <cstdint>

namespace kq {

using BufferStorageAllocator = uint8_t* (*)(uint32_t size);
BufferStorageAllocator& BufferStorageAllocatorInForce();

// Storage of size bytes, freed with delete[]; nil when memory is short.
inline uint8_t* NewBufferStorage(uint32_t size) { return BufferStorageAllocatorInForce()(size); }

}  // namespace kq
