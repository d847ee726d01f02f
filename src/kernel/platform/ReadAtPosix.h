// Reading a stretch of a file at an offset, shared by the checks that look
// into a file's header before a library or decoder gets it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kq {

// Reads up to size bytes at the offset, through interruptions and short
// reads; the count read, which is less only at the end of the file or on an
// error.
size_t ReadAt(int descriptor, void* buffer, size_t size, uint64_t offset);

}  // namespace kq
