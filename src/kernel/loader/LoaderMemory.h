// Memory for the blocks of a loaded application, kept for the life of the process.
#pragma once

#include <string>

#include "kernel/loader/LoaderBytes.h"

namespace kq {

// A copy of the code at a page-aligned address in memory that is readable,
// writable and executable; nil with *error when no such memory can be had.
uint8_t* PlaceCode(ByteView code, std::string* error);

// A heap copy of the block (never nil, even for an empty block).
uint8_t* KeepBlock(ByteView block);

}  // namespace kq
