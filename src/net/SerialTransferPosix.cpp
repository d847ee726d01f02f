#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>

#include "net/BufferStorage.h"
#include "net/SerialBuffers.h"
#include "net/SerialDevicePosix.h"
#include "net/SerialTransfer.h"

namespace kq {

namespace {

// More than a terminal's input queue holds; the rest comes on the next tick.
constexpr int kLargestRead = 1 << 20;

// What a read asks for when the device tells of a hang-up and of no bytes:
// the read takes in what the peer sent before it closed, or fails with the reason.
constexpr int kHangUpRead = 4096;

bool HungUp(int descriptor) {
  pollfd probe = {descriptor, POLLIN, 0};
  return poll(&probe, 1, 0) == 1 && (probe.revents & (POLLHUP | POLLERR));
}

}  // namespace

uint32_t SerialDeviceWrite(SerialObject* serial, const uint8_t* bytes, uint32_t count) {
  if (!serial->open || serial->device->hungUp || count == 0) return 0;
  const ssize_t written = write(serial->descriptor, bytes, count);
  if (written >= 0) return static_cast<uint32_t>(written);
  if (errno != EAGAIN) SerialReportErrno(serial, errno);
  return 0;
}

void SerialSendAll(SerialObject* serial, bool report) {
  using Clock = std::chrono::steady_clock;
  const auto stall = std::chrono::milliseconds(kSerialStallMilliseconds);
  Clock::time_point lastProgress = Clock::now();
  uint32_t length = 0;
  while (serial->open && !serial->device->hungUp) {
    const uint8_t* head = SerialSendHead(serial, &length);
    if (!head || length == 0) return;
    const ssize_t written = write(serial->descriptor, head, length);
    if (written > 0) {
      SerialSendConsume(serial, static_cast<uint32_t>(written));
      lastProgress = Clock::now();
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) {
      if (report) SerialReportErrno(serial, errno);
      return;
    }
    const auto waited = Clock::now() - lastProgress;
    if (waited >= stall) return;
    pollfd room = {serial->descriptor, POLLOUT, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(stall - waited).count();
    poll(&room, 1, static_cast<int>(std::min<long long>(left, 100)) + 1);
  }
}

// Nothing is read while the receive buffer is full: the bytes wait in the
// device until the application reads.
bool SerialDeviceReceive(SerialObject* serial) {
  const uint32_t room = SerialReceiveRoom(serial);
  if (room == 0) return false;
  int waiting = 0;
  if (ioctl(serial->descriptor, FIONREAD, &waiting) != 0 || waiting <= 0) {
    if (!HungUp(serial->descriptor)) return false;
    waiting = kHangUpRead;
  }
  const uint32_t wanted = std::min({static_cast<uint32_t>(waiting), static_cast<uint32_t>(kLargestRead), room});
  // Short of memory the bytes stay in the device for a later tick.
  std::unique_ptr<uint8_t[]> bytes(NewBufferStorage(wanted));
  if (!bytes) return false;
  const ssize_t got = read(serial->descriptor, bytes.get(), wanted);
  if (got > 0) {
    // Bytes taken from the device that cannot be held are lost: the
    // application hears of it.
    if (!SerialReceiveAppend(serial, bytes.get(), static_cast<uint32_t>(got))) SerialReportErrno(serial, ENOMEM);
    return true;
  }
  if (got == 0) {
    SerialReportErrno(serial, EIO);
  } else if (errno != EAGAIN) {
    SerialReportErrno(serial, errno);
  }
  return false;
}

bool SerialDeviceDrain(SerialObject* serial) {
  if (tcdrain(serial->descriptor) == 0) return true;
  SerialReportErrno(serial, errno);
  return false;
}

void SerialDeviceBreak(SerialObject* serial, bool on) {
  if (ioctl(serial->descriptor, on ? TIOCSBRK : TIOCCBRK) != 0) SerialReportErrno(serial, errno);
}

bool SerialDeviceModemBits(SerialObject* serial, int* bits) {
  return serial->open && ioctl(serial->descriptor, TIOCMGET, bits) == 0;
}

}  // namespace kq
