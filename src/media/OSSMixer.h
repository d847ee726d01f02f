// The master channel of the OSS mixer, "/dev/mixer". Each sound back end kind
// keeps one process-wide descriptor, -1 while closed.
#pragma once

#include <cstdint>

namespace kq {

struct OSSMixer {
  int32_t descriptor = -1;
};

// Opens the mixer read-write unless it is open; false when it cannot be.
bool OSSMixerOpen(OSSMixer& mixer);
void OSSMixerClose(OSSMixer& mixer);

// The master volume as 0..100 from the louder channel, or -1 when it cannot
// be read.
int32_t OSSMixerReadVolume(const OSSMixer& mixer);
// Writes both channels, each 0..255 from volume 0..100, then closes the mixer.
void OSSMixerWriteVolume(OSSMixer& mixer, int32_t volume);
// Writes the channel levels of volume and pan, then closes the mixer.
void OSSMixerWritePan(OSSMixer& mixer, int32_t volume, int32_t pan);

// left + 256 × right: the louder side gets volume × 2, the other side the part
// the pan leaves it. Neither is limited to the mixer's 0..100.
int32_t OSSPanLevels(int32_t volume, int32_t pan);

}  // namespace kq
