// Small entries of machine code made while the process runs: each loads a
// word into %eax and jumps to a shared tail, which reads the word there.
#pragma once

#include <cstdint>

namespace kq {

// A new entry "movl $word, %eax; jmp tail", kept for the life of the
// process; nil when no executable memory can be had.
void* NewJumpEntry(uint32_t word, const void* tail);

}  // namespace kq
