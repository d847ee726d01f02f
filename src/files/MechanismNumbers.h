// Typed reads and writes of numbers through any mechanism, in the byte order
// its swap flags select. Each makes one Read or Write call; a read succeeds
// only when the full width was read, and only then stores the value.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"

namespace kq {

bool MechanismWriteByte(RandomAccessMechanism& mechanism, uint8_t value);
bool MechanismWriteShort(RandomAccessMechanism& mechanism, int16_t value);
bool MechanismWriteLong(RandomAccessMechanism& mechanism, int32_t value);
bool MechanismWriteDouble(RandomAccessMechanism& mechanism, double value);

bool MechanismReadByte(RandomAccessMechanism& mechanism, uint8_t* value);
bool MechanismReadShort(RandomAccessMechanism& mechanism, int16_t* value);
bool MechanismReadLong(RandomAccessMechanism& mechanism, int32_t* value);
bool MechanismReadDouble(RandomAccessMechanism& mechanism, double* value);

}  // namespace kq
