/*
 * Creates, resizes and frees memory blocks, which either own bytes from calloc or wrap a foreign
 * address that is not freed here. Adopt and WrapAddress switch a block between these states and
 * release what it owned before. New bytes are therefore allocated and filled first, which leaves
 * the block untouched when memory runs out.
 */
#include "lang/MemoryBlock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

MemoryBlockObject* NewBlockObject() {
  return reinterpret_cast<MemoryBlockObject*>(ObjectDefinitionNewInstance(MemoryBlockClassDefinition()));
}

void FreeOwnedData(MemoryBlockObject* block) {
  // A wrapped address is not the block's to free, and an owned block of size 0 has no bytes.
  if (block->owned && block->size != 0) std::free(block->data);
}

// size zero bytes, the first copied of them taken from bytes; nil when memory runs out.
uint8_t* NewBytes(const void* bytes, int32_t copied, int32_t size) {
  auto* data = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(size), 1));
  if (data && copied > 0) std::memcpy(data, bytes, static_cast<size_t>(copied));
  return data;
}

// The block's own bytes from now on.
void Adopt(MemoryBlockObject* block, uint8_t* data, int32_t size) {
  // Must come first, since it reads the old data, size and owned fields. The new data must come
  // from malloc or calloc, as it is later freed with free.
  FreeOwnedData(block);
  block->data = data;
  block->size = size;
  block->owned = 1;
}

void WrapAddress(MemoryBlockObject* block, void* address) {
  FreeOwnedData(block);
  block->size = 0;
  block->data = static_cast<uint8_t*>(address);
  block->owned = 0;
}

}  // namespace

bool MemoryBlockTakeBytes(MemoryBlockObject* block, const void* bytes, int32_t size) {
  uint8_t* data = nullptr;
  // Copying before Adopt frees the old bytes also lets the source lie inside the block itself.
  if (size > 0 && !(data = NewBytes(bytes, bytes ? size : 0, size))) return false;
  Adopt(block, data, std::max(size, 0));
  return true;
}

MemoryBlockObject* NewOwnedMemoryBlock(const void* bytes, int32_t size, uint8_t littleEndian) {
  MemoryBlockObject* block = NewBlockObject();
  if (!block) return nullptr;
  if (!MemoryBlockTakeBytes(block, bytes, size)) {
    // The new object has no other holder yet, so its reference is given up here.
    RuntimeUnlockObject(&block->header);
    return nullptr;
  }
  block->littleEndian = littleEndian;
  return block;
}

void MemoryBlockInitializer(MemoryBlockObject* block) {
  if (block) block->littleEndian = 1;
}

void MemoryBlockFinalizer(MemoryBlockObject* block) {
  if (!block) return;
  FreeOwnedData(block);
  block->data = nullptr;
  // With size 0 a second run finds nothing to free.
  block->size = 0;
}

// A negative count makes an empty block here, whereas newMemoryBlock answers it with nil.
void memoryBlockNewConstructor(MemoryBlockObject* block, int32_t byteCount) {
  if (block && !MemoryBlockTakeBytes(block, nullptr, byteCount)) MemoryBlockRaiseOutOfMemory();
}

MemoryBlockObject* newMemoryBlock(int32_t byteCount) {
  return byteCount < 0 ? nullptr : NewOwnedMemoryBlock(nullptr, byteCount, 1);
}

MemoryBlockObject* PtrToMemoryBlock(void* address) {
  MemoryBlockObject* block = NewBlockObject();
  if (block) WrapAddress(block, address);
  return block;
}

void ConvertPtrToMemoryBlock(MemoryBlockObject* block, void* address) {
  if (!block) {
    ReportFailure("../Common/MemoryBlock", 412, "self");
    return;
  }
  WrapAddress(block, address);
}

void* memoryBlockGetPtr(MemoryBlockObject* block) { return block ? block->data : nullptr; }

int32_t memoryBlockGetSize(MemoryBlockObject* block, uint32_t) {
  if (!block) return 0;
  // -1 tells a wrapped block of unknown extent from an empty owned one.
  return block->owned ? block->size : -1;
}

// A block made from a Ptr has no known bytes to keep: it becomes an owned block of zeros.
void memoryBlockSetSize(MemoryBlockObject* block, uint32_t, int32_t byteCount) {
  if (!block || byteCount == block->size) return;
  if (byteCount < 0) {
    RaiseOutOfBoundsException();
    return;
  }
  uint8_t* data = nullptr;
  // Growing from 4 to 6 bytes keeps the 4 and adds two zeros; shrinking to 2 keeps the first 2.
  if (byteCount > 0 && !(data = NewBytes(block->data, std::min(block->size, byteCount), byteCount))) {
    MemoryBlockRaiseOutOfMemory();
    return;
  }
  Adopt(block, data, byteCount);
}

void MemoryBlockRaiseOutOfMemory() { RaiseNewExceptionOfDefinition(OutOfMemoryExceptionClassDefinition()); }

}  // namespace kq
