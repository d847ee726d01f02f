// The compose table: dead-key and Multi_key sequences and the characters
// they type.
#pragma once

#include <cstdint>

namespace kq {

struct ComposeRow {
  uint16_t keysyms[5];  // 0 past the end of the sequence
  uint16_t character;   // a Unicode code point
};

enum class ComposeMatch { kNone, kPrefix, kComplete };

// Looks the sequence up: kComplete stores the row's character, kPrefix means
// some row goes on past it.
ComposeMatch ComposeTableLookup(const uint32_t* sequence, uint32_t count, uint32_t* character);

}  // namespace kq
