// The variable-length signed 32-bit integer of record streams: a first byte
// with six bits of magnitude, a sign bit (0x40) and a continuation bit (0x80),
// then groups of seven bits, lowest first. The layout is a file format.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"

namespace kq {

// The value's 1 to 5 bytes; their count.
uint32_t EncodeCompactInt(int32_t value, uint8_t bytes[5]);
// 1 to 5 bytes in one Write call.
bool MechanismWriteCompactInt(RandomAccessMechanism& mechanism, int32_t value);
// One Read call per byte; false as soon as a byte can't be read.
bool MechanismReadCompactInt(RandomAccessMechanism& mechanism, int32_t* value);

}  // namespace kq
