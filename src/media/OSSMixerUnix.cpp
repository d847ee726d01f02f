/*
 * Reads and sets the master volume through a descriptor that the write functions open on demand.
 * Each write closes it again, so a read afterwards gives -1 until OSSMixerOpen is called.
 */
#include "media/OSSMixer.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace kq {
namespace {

constexpr unsigned long kMixerReadVolume = 0x80044D00;
constexpr unsigned long kMixerWriteVolume = 0xC0044D00;

void WriteMasterVolume(OSSMixer& mixer, int32_t value) {
  ioctl(mixer.descriptor, kMixerWriteVolume, &value);
  OSSMixerClose(mixer);
}

}  // namespace

bool OSSMixerOpen(OSSMixer& mixer) {
  if (mixer.descriptor < 0) mixer.descriptor = open("/dev/mixer", O_RDWR | O_CLOEXEC);
  return mixer.descriptor >= 0;
}

void OSSMixerClose(OSSMixer& mixer) {
  if (mixer.descriptor >= 0) close(mixer.descriptor);
  mixer.descriptor = -1;
}

int32_t OSSMixerReadVolume(const OSSMixer& mixer) {
  int32_t levels = 0;
  if (mixer.descriptor < 0 || ioctl(mixer.descriptor, kMixerReadVolume, &levels) != 0) return -1;
  // Levels of 0x4080 hold 128 and 64; the louder gives 100 × 128 / 255 = 50.
  const int32_t louder = std::max(levels & 0xFF, (levels >> 8) & 0xFF);
  return 100 * louder / 255;
}

void OSSMixerWriteVolume(OSSMixer& mixer, int32_t volume) {
  if (!OSSMixerOpen(mixer)) return;
  // Volume 50 gives 127.5, cut to 127, and 127 + 256 × 127 = 32639 is written.
  const int32_t level = static_cast<int32_t>(volume * 255.0 / 100.0);
  WriteMasterVolume(mixer, level + 256 * level);
}

void OSSMixerWritePan(OSSMixer& mixer, int32_t volume, int32_t pan) {
  if (OSSMixerOpen(mixer)) WriteMasterVolume(mixer, OSSPanLevels(volume, pan));
}

int32_t OSSPanLevels(int32_t volume, int32_t pan) {
  const int32_t level = volume * 2;
  // Volume 50 and pan -50 give 100 on the left and 50 on the right: 100 + 256 × 50 = 12900.
  if (pan < 0) return level + 256 * ((pan + 100) * level / 100);
  return (100 - pan) * level / 100 + 256 * level;
}

}  // namespace kq
