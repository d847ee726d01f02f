// Rolling-XOR scrambling of a mechanism's bytes: each stored byte is the plain
// byte XOR the byte stored before it, the first one XOR a fixed starting key.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"

namespace kq {

// Returns the previous state. Switching on from off restarts the key.
bool MechanismSetScramble(RandomAccessMechanism& mechanism, bool on);
// In place over bytes just copied into the mechanism's storage.
void MechanismScrambleStored(RandomAccessMechanism& mechanism, uint8_t* bytes, uint32_t count);
// In place over stored bytes just copied into the caller's buffer.
void MechanismUnscrambleRead(RandomAccessMechanism& mechanism, uint8_t* bytes, uint32_t count);

}  // namespace kq
