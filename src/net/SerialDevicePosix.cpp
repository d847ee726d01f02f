/*
 * Opens and closes the terminal device behind a port and keeps its descriptor watch in step with
 * the buffers. A ready descriptor leads to serialTick. The watch asks for reading while the
 * receive buffer has room and for writing while bytes wait, so SerialDeviceWatchUpdate has to run
 * after either changes.
 */
#include "net/SerialDevicePosix.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "net/SerialBuffers.h"

namespace kq {

namespace {

void ServeReadyPort(void* owner) { serialTick(static_cast<SerialObject*>(owner)); }

}  // namespace

int32_t SerialErrorCodeFromErrno(int error) {
  switch (error) {
    case EPERM:
    case EACCES:
    case EBUSY:
      return 100;
    case EIO:
      return 101;
    case EINVAL:
      return 102;
    default:
      return error;
  }
}

void SerialReportErrno(SerialObject* serial, int error) {
  // Marked before the Error handler runs, so the handler already sees a dead line. There is no
  // device yet when opening fails.
  if (error == EIO && serial->device) serial->device->hungUp = true;
  serial->lastErrorCode = SerialErrorCodeFromErrno(error);
  SerialFireEvent(serial);
}

bool SerialDeviceOpen(SerialObject* serial, const char* path) {
  const int descriptor = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  termios found;
  if (descriptor < 0 || ioctl(descriptor, TIOCEXCL) != 0 || tcgetattr(descriptor, &found) != 0) {
    // A regular file opens but has no settings: it is no port.
    const int error = errno;
    // close may change errno, which is why the error was saved first.
    if (descriptor >= 0) close(descriptor);
    serial->descriptor = -1;
    SerialReportErrno(serial, error);
    return false;
  }
  fcntl(descriptor, F_SETFL, O_NONBLOCK);
  serial->descriptor = descriptor;
  serial->device = new SerialDevice{found, {}, false};
  serial->open = 1;
  return true;
}

void SerialDeviceClose(SerialObject* serial) {
  SerialDevice* device = serial->device;
  // Removed while the descriptor is still open, so the watch cannot be left on a closed or reused
  // number.
  DescriptorWatchRemove(device->watch);
  tcsetattr(serial->descriptor, TCSANOW, &device->saved);
  ioctl(serial->descriptor, TIOCNXCL);
  close(serial->descriptor);
  delete device;
  serial->device = nullptr;
}

void SerialDeviceWatchUpdate(SerialObject* serial) {
  SerialDevice* device = serial->device;
  // An Error handler may have closed the port during serialReset, which leaves no device.
  if (!device) return;
  const bool live = serial->open && !device->hungUp;
  DescriptorWatchSet(device->watch, serial->descriptor, live && SerialReceiveRoom(serial) > 0,
                     live && SerialSendCount(serial) > 0,
                     &ServeReadyPort, serial);
}

}  // namespace kq
