/*
 * Shares one OSS descriptor among its users by counting them. The first successful open configures
 * the device; later ones return the same descriptor and disregard their channel count and rate.
 * Each successful open needs one release.
 */
#include "media/OSSDevice.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kq {
namespace {

constexpr unsigned long kDspReset = 0x5000;
constexpr unsigned long kDspSync = 0x5001;
constexpr unsigned long kDspSpeed = 0xC0045002;
constexpr unsigned long kDspStereo = 0xC0045003;
constexpr unsigned long kDspSetFormat = 0xC0045005;
constexpr unsigned long kDspChannels = 0xC0045006;
constexpr int32_t kFormatSigned16LittleEndian = 16;

int32_t gDevice = -1;
int32_t gDeviceUsers = 0;

int32_t OpenDspFile() {
  const int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC;
  const int32_t descriptor = open("/dev/dsp", flags);
  return descriptor >= 0 ? descriptor : open("/dev/sound/dsp", flags);
}

bool SetValue(int32_t descriptor, unsigned long request, int32_t value) {
  // OSS writes the setting it chose back into value. That copy is dropped, and only the success of
  // the call counts.
  return ioctl(descriptor, request, &value) == 0;
}

bool Configure(int32_t descriptor, int32_t channels, int32_t sampleRate) {
  int32_t mono = 0;
  if (ioctl(descriptor, kDspStereo, &mono) == -1) return false;
  // The chain stops at the first request that fails. The sample format is set before channels, and
  // channels before speed.
  return ioctl(descriptor, kDspReset, 0) == 0 && SetValue(descriptor, kDspSetFormat, kFormatSigned16LittleEndian) &&
         SetValue(descriptor, kDspChannels, channels) && SetValue(descriptor, kDspSpeed, sampleRate) &&
         ioctl(descriptor, kDspSync, 0) == 0;
}

}  // namespace

int32_t OSSOpenDevice(int32_t channels, int32_t sampleRate) {
  if (gDevice < 0) {
    const int32_t descriptor = OpenDspFile();
    if (descriptor < 0) return -1;
    if (!Configure(descriptor, channels, sampleRate)) {
      // Neither global has changed yet, so the next open starts afresh.
      close(descriptor);
      return -1;
    }
    gDevice = descriptor;
  }
  ++gDeviceUsers;
  return gDevice;
}

void OSSReleaseDevice() {
  if (gDeviceUsers > 0 && --gDeviceUsers == 0) {
    close(gDevice);
    gDevice = -1;
  }
}

}  // namespace kq
