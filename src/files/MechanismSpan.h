// Reading and seeking over bytes held in memory, shared by the in-memory
// mechanisms: the position never passes the length.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"

namespace kq {

// Copies up to count bytes from data + *position and unscrambles them as the
// mechanism says. A count of 0 succeeds; a position at the end fails.
bool MechanismReadSpan(RandomAccessMechanism& mechanism, const uint8_t* data, int32_t length, int32_t* position,
                       void* buffer, uint32_t count, uint32_t* got);
// A position past the length lands on it; a negative one is refused.
bool MechanismSeekSpan(int32_t length, int32_t* position, int64_t requested);

}  // namespace kq
