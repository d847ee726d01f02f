// Blocks that compiled code and plug-ins hand to the run-time to free, or
// free after the run-time allocated them.
#pragma once

#include <cstdint>

namespace kq {

void* HostAllocate(uint32_t size);
void HostFree(void* block);

}  // namespace kq
