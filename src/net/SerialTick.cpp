#include "net/Serial.h"
#include "net/SerialBuffers.h"
#include "net/SerialDevicePosix.h"
#include "net/SerialEvents.h"
#include "net/SerialLines.h"
#include "net/SerialPorts.h"
#include "net/SerialTransfer.h"

namespace kq {

namespace {

// A hung-up port waits for Close or Reset without touching the device.
bool Serviceable(const SerialObject* serial) { return serial->open && !serial->device->hungUp; }

}  // namespace

void SerialSendBuffered(SerialObject* serial) {
  uint32_t length = 0;
  while (const uint8_t* head = SerialSendHead(serial, &length)) {
    const uint32_t written = SerialDeviceWrite(serial, head, length);
    SerialSendConsume(serial, written);
    if (written < length) return;
  }
}

// Each step looks again whether the port is still open: a handler of the step
// before may have closed it.
void serialTick(SerialObject* serial) {
  if (!serial || SerialTicksSuspended() || !serial->open) return;
  SerialHold hold(serial);
  if (Serviceable(serial)) SerialSendBuffered(serial);
  if (Serviceable(serial) && SerialDeviceReceive(serial)) serial->dataAvailablePending = 1;
  if (serial->dataAvailablePending) {
    serial->dataAvailablePending = 0;
    SerialFireDataAvailable(serial);
  }
  if (serial->open) SerialWatchLinesTick(serial);
  if (serial->open) SerialDeviceWatchUpdate(serial);
}

}  // namespace kq
