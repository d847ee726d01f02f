// Little-endian output into growable byte blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kq {

using Bytes = std::vector<uint8_t>;

void PutU8(Bytes& out, uint8_t value);
void PutU16(Bytes& out, uint16_t value);
void PutU32(Bytes& out, uint32_t value);
void PutBytes(Bytes& out, const Bytes& bytes);
void PutText(Bytes& out, const std::string& text);

// Overwrites the word at an offset that the caller knows to lie inside the block.
void StoreU32(Bytes& block, size_t offset, uint32_t value);

// Appends value bytes until the block's size is a multiple of the alignment (0 and 1 align nothing).
void PadTo(Bytes& block, uint32_t alignment, uint8_t value);

}  // namespace kq
