/*
 * Passes strings through a mechanism's Read and Write without keeping any state, so the bytes go
 * to or come from wherever the mechanism stands at the call.
 */
#include "files/MechanismStrings.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kq {
namespace {

constexpr uint32_t kLongestPString = 255;

}  // namespace

bool MechanismWritePString(RandomAccessMechanism& mechanism, TULOstring s) {
  // A longer string is cut without an error: 300 bytes give a length byte of 255 and a write of
  // 256 bytes.
  const uint32_t n = std::min(StringLength(s), kLongestPString);
  uint8_t bytes[1 + kLongestPString];
  bytes[0] = static_cast<uint8_t>(n);
  if (n) std::memcpy(bytes + 1, StringBytes(&s), n);
  return mechanism.Write(bytes, 1 + n);
}

bool MechanismReadPString(RandomAccessMechanism& mechanism, TULOstring* s) {
  StringRelease(*s);
  *s = nullptr;
  uint8_t n = 0;
  uint32_t got = 0;
  if (!mechanism.Read(&n, 1, &got) || got != 1) return false;
  if (n == 0) return true;
  uint8_t bytes[kLongestPString];
  // After a short read got is below n; the string is made from got bytes, so the unfilled rest of
  // the array stays out of it.
  const bool read = mechanism.Read(bytes, n, &got) && got == n;
  *s = StringFromBytes(bytes, got, kEncodingUnspecified);
  return read;
}

bool MechanismWriteLine(RandomAccessMechanism& mechanism, TULOstring s) {
  const uint32_t n = StringLength(s);
  std::vector<uint8_t> bytes(n + 1, '\n');
  if (n) std::memcpy(bytes.data(), StringBytes(&s), n);
  return mechanism.Write(bytes.data(), n + 1);
}

}  // namespace kq
