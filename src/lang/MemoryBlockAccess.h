// The one bounds and byte-order rule of every MemoryBlock accessor. An owned
// block lets no access leave its bytes; a block made from a Ptr is read and
// written unchecked, except that a block without an address is never touched.
#pragma once

#include <cstdint>
#include <cstring>

#include "kernel/strings/ByteOrder.h"
#include "lang/MemoryBlock.h"

namespace kq {

// The address of width bytes at offset for reading; false, after raising
// OutOfBoundsException, when they may not be read.
bool MemoryBlockReadable(MemoryBlockObject* block, int64_t offset, int64_t width, const uint8_t** bytes);
// The same for writing.
bool MemoryBlockWritable(MemoryBlockObject* block, int64_t offset, int64_t width, uint8_t** bytes);

// Values are kept little-endian when the block's LittleEndian flag is set (the host's order), else big-endian.
template <typename T>
T MemoryBlockLoad(const MemoryBlockObject* block, const uint8_t* bytes) {
  T value;
  if (block->littleEndian) {
    std::memcpy(&value, bytes, sizeof value);
  } else {
    CopyBytesReversed(&value, bytes, sizeof value);
  }
  return value;
}

template <typename T>
void MemoryBlockStore(const MemoryBlockObject* block, uint8_t* bytes, T value) {
  if (block->littleEndian) {
    std::memcpy(bytes, &value, sizeof value);
  } else {
    CopyBytesReversed(bytes, &value, sizeof value);
  }
}

// A value at offset, or 0 after raising.
template <typename T>
T MemoryBlockGet(MemoryBlockObject* block, int32_t offset) {
  const uint8_t* bytes;
  return MemoryBlockReadable(block, offset, sizeof(T), &bytes) ? MemoryBlockLoad<T>(block, bytes) : T();
}

template <typename T>
void MemoryBlockSet(MemoryBlockObject* block, int32_t offset, T value) {
  uint8_t* bytes;
  if (MemoryBlockWritable(block, offset, sizeof(T), &bytes)) MemoryBlockStore(block, bytes, value);
}

}  // namespace kq
