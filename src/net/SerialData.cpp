#include <cerrno>

#include "kernel/exceptions/RuntimeAssert.h"
#include "net/Serial.h"
#include "net/SerialBuffers.h"
#include "net/SerialDevicePosix.h"
#include "net/SerialPorts.h"
#include "net/SerialTransfer.h"

namespace kq {

namespace {

const char kSourcePath[] = "../Common/runSerial";

bool Given(const SerialObject* serial, const char* message = nullptr) {
  if (!serial) ReportFailure(kSourcePath, 0, "ctl", message);
  return serial != nullptr;
}

// Taking bytes makes room again: a port that paused reading at the cap is
// watched again.
TULOstring TakeFront(SerialObject* serial, uint32_t count, TextEncodingObject* encoding) {
  TULOstring front = SerialReceiveTake(serial, count, GetEncodingFromTEObject(encoding));
  if (serial->open) SerialDeviceWatchUpdate(serial);
  return front;
}

}  // namespace

void serialWrite(SerialObject* serial, TULOstring text) {
  if (!Given(serial, "Have no serial control, so cannot write")) return;
  SerialHold hold(serial);
  // The application hears of output it cannot have held, as of a failed write.
  if (!SerialSendAppend(serial, StringBytes(&text), StringLength(text))) SerialReportErrno(serial, ENOMEM);
  if (serial->open) SerialSendBuffered(serial);
  if (serial->open) SerialDeviceWatchUpdate(serial);
}

TULOstring serialRead(SerialObject* serial, int32_t byteCount, TextEncodingObject* encoding) {
  if (!Given(serial)) return nullptr;
  SerialHold hold(serial);
  serialTick(serial);
  if (byteCount <= 0) return nullptr;
  return TakeFront(serial, static_cast<uint32_t>(byteCount), encoding);
}

TULOstring serialReadAll(SerialObject* serial, TextEncodingObject* encoding) {
  if (!Given(serial)) return nullptr;
  SerialHold hold(serial);
  serialTick(serial);
  serial->dataAvailablePending = 0;
  return TakeFront(serial, SerialReceiveCount(serial), encoding);
}

TULOstring serialLookahead(SerialObject* serial, TextEncodingObject* encoding) {
  if (!Given(serial)) return nullptr;
  return SerialReceivePeek(serial, GetEncodingFromTEObject(encoding));
}

// Returns once every written byte went to the device and the device sent
// it, on an error, or once the device stalled.
void serialXmitWait(SerialObject* serial) {
  if (!Given(serial) || !serial->open) return;
  SerialHold hold(serial);
  SerialSendAll(serial, true);
  if (serial->open && !serial->device->hungUp && SerialSendCount(serial) == 0) SerialDeviceDrain(serial);
}

void serialFlush(SerialObject* serial) {
  if (!Given(serial)) return;
  SerialHold hold(serial);
  serialTick(serial);
  SerialReceiveEmpty(serial);
  serialXmitWait(serial);
  SerialSendEmpty(serial);
  if (serial->open) SerialDeviceWatchUpdate(serial);
}

bool SerialEof(SerialObject* serial) { return Given(serial) && SerialReceiveCount(serial) == 0; }

bool SerialError(SerialObject* serial) { return Given(serial) && serial->lastErrorCode != 0; }

int32_t SerialBytesAvailable(SerialObject* serial) {
  return Given(serial) ? static_cast<int32_t>(SerialReceiveCount(serial)) : 0;
}

int32_t SerialBytesLeftToSend(SerialObject* serial) {
  return Given(serial) ? static_cast<int32_t>(SerialSendCount(serial)) : 0;
}

// The descriptor stays private to the port.
int32_t GetWin32DriverHandle(SerialObject*) { return 0; }

int32_t GetPosixDescriptor(SerialObject*) { return 0; }

}  // namespace kq
