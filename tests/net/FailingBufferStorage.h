// Buffer storage that runs out, as in a process out of address space: the
// given number of allocations succeed, every later one gives nil. The
// allocator in force before comes back at the end of the scope.
#pragma once

#include <new>

#include "net/BufferStorage.h"

namespace kq::test {

class FailingBufferStorage {
 public:
  explicit FailingBufferStorage(int allocationsLeft) : mSaved(BufferStorageAllocatorInForce()) {
    Left() = allocationsLeft;
    BufferStorageAllocatorInForce() = [](uint32_t size) {
      return Left()-- > 0 ? new (std::nothrow) uint8_t[size] : nullptr;
    };
  }
  ~FailingBufferStorage() { BufferStorageAllocatorInForce() = mSaved; }
  FailingBufferStorage(const FailingBufferStorage&) = delete;
  FailingBufferStorage& operator=(const FailingBufferStorage&) = delete;

 private:
  static int& Left() {
    static int left = 0;
    return left;
  }

  BufferStorageAllocator mSaved;
};

}  // namespace kq::test
