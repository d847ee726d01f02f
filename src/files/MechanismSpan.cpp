/*
 * Serves reads and seeks for streams held in memory, moving the caller's position as it goes.
 */
#include "files/MechanismSpan.h"

#include <algorithm>
#include <cstring>

#include "files/MechanismScramble.h"

namespace kq {

bool MechanismReadSpan(RandomAccessMechanism& mechanism, const uint8_t* data, int32_t length, int32_t* position,
                       void* buffer, uint32_t count, uint32_t* got) {
  if (got) *got = 0;
  if (count == 0) return true;
  if (*position >= length) return false;
  // A short read succeeds: at position 8 of 10, a request for 5 gets 2, and the next one fails.
  const uint32_t n = std::min(count, static_cast<uint32_t>(length - *position));
  auto* bytes = static_cast<uint8_t*>(buffer);
  std::memcpy(bytes, data + *position, n);
  // Works on the caller's copy; the stored bytes stay scrambled.
  MechanismUnscrambleRead(mechanism, bytes, n);
  *position += static_cast<int32_t>(n);
  if (got) *got = n;
  return true;
}

bool MechanismSeekSpan(int32_t length, int32_t* position, int64_t requested) {
  if (requested < 0) return false;
  *position = static_cast<int32_t>(std::min<int64_t>(requested, length));
  return true;
}

}  // namespace kq
