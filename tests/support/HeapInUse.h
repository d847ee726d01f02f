// The heap the allocator has handed out, for checks that repeated work keeps
// no memory.
#pragma once

#include <malloc.h>

#include <cstddef>

namespace kq::test {

// The bytes the allocator has handed out and not had back.
inline size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

}  // namespace kq::test
