// The breakpoint bit map: one bit for every 4 bytes of the code block, so the
// statement hook tests a breakpoint with one shift, one mask and one byte read.
#pragma once

#include <cstdint>

namespace kq {

// Reads the loaded code block and data block, and makes a map with every bit clear.
void DebuggerBreakpointsCreate();

// An offset outside the code block is reported and changes nothing.
void DebuggerBreakpointSet(int64_t offset, bool on);

// Whether the 4-byte group of the code address holds a breakpoint.
inline bool DebuggerBreakpointAt(const uint8_t* map, const uint8_t* codeBase, uint32_t codeLength,
                                 const void* address) {
  const intptr_t offset = static_cast<const uint8_t*>(address) - codeBase;
  if (offset < 0 || static_cast<uint32_t>(offset) >= codeLength || !map) return false;
  return (map[offset >> 5] >> ((offset >> 2) & 7)) & 1;
}

}  // namespace kq
