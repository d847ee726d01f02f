/*
 * Passes allocation and release straight to malloc and free.
 */
#include "ui/HostMemory.h"

#include <cstdlib>

namespace kq {

void* HostAllocate(uint32_t size) { return std::malloc(size); }

void HostFree(void* block) { std::free(block); }

}  // namespace kq
