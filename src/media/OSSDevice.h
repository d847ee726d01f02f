// The OSS output device that every sound of the OSS back end shares: opened
// by the first user with that user's channel count and rate, closed when the
// last user lets it go.
#pragma once

#include <cstdint>

namespace kq {

// The shared descriptor with one more user, or -1 when the device cannot be
// opened or configured. The device does not block: a write takes what fits.
int32_t OSSOpenDevice(int32_t channels, int32_t sampleRate);

// One user fewer; the last one closes the device.
void OSSReleaseDevice();

}  // namespace kq
