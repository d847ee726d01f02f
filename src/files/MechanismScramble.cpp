/*
 * Scrambles and unscrambles bytes with a key kept in the mechanism, so a run may be split over
 * several calls but must be processed in order. From key 0xC3, plain 0x41 0x41 is stored as 0x82
 * 0xC3.
 */
#include "files/MechanismScramble.h"

namespace kq {
namespace {

constexpr uint32_t kStartingKey = 195;

}  // namespace

bool MechanismSetScramble(RandomAccessMechanism& mechanism, bool on) {
  const bool previous = mechanism.scramble != 0;
  if (on && !previous) mechanism.rollingKey = kStartingKey;
  mechanism.scramble = on ? 1 : 0;
  return previous;
}

void MechanismScrambleStored(RandomAccessMechanism& mechanism, uint8_t* bytes, uint32_t count) {
  if (!mechanism.scramble) return;
  for (uint32_t i = 0; i < count; ++i) {
    bytes[i] = static_cast<uint8_t>(bytes[i] ^ mechanism.rollingKey);
    mechanism.rollingKey = bytes[i];
  }
}

void MechanismUnscrambleRead(RandomAccessMechanism& mechanism, uint8_t* bytes, uint32_t count) {
  if (!mechanism.scramble) return;
  for (uint32_t i = 0; i < count; ++i) {
    // Saved before being overwritten, because the next key is the stored byte.
    const uint8_t stored = bytes[i];
    bytes[i] = static_cast<uint8_t>(stored ^ mechanism.rollingKey);
    mechanism.rollingKey = stored;
  }
}

}  // namespace kq
