/*
 * Takes a Serial object from its initial property values through Open, Reset and Close to its
 * finalizer. Opening finds the path, opens the device and then runs serialReset, which applies the
 * properties to it. Property values and the break state live in the object, so they can be set
 * while the port is closed and take effect at Open. Closing first tries to send what is still
 * queued, then releases the device and discards unread bytes.
 */
#include <cstdio>
#include <string>

#include "lang/UnsupportedFormatRaise.h"
#include "net/PollingTask.h"
#include "net/Serial.h"
#include "net/SerialBuffers.h"
#include "net/SerialDevicePosix.h"
#include "net/SerialPorts.h"
#include "net/SerialTransfer.h"

namespace kq {

namespace {

constexpr int16_t kEightDataBits = 3;
constexpr int32_t kBaud57600 = 13;

// Bits holds a code, not a count: 0, 1 and 2 mean 5, 6 and 7 data bits, and other values count as
// 8.
int32_t DataBitCount(int16_t bits) { return bits >= 0 && bits <= 2 ? 5 + bits : 8; }

// Five data bits go with one or one and a half stop bits, six to eight with
// one or two; the message names the data bits as a count.
bool FramingAllowed(const SerialObject* serial) {
  const int32_t dataBits = DataBitCount(serial->bits);
  // A stop value of 1 means one and a half stop bits and 2 means two, so 8 data bits with stop 1
  // are refused while 5 data bits with stop 1 pass.
  const bool refused = (dataBits == 5 && serial->stop == 2) || (dataBits > 5 && serial->stop == 1);
  if (!refused) return true;
  const std::string message = "Illegal combination of properties.  You cannot have " + std::to_string(dataBits) +
                              " bits with " + (serial->stop == 2 ? "2" : "1.5") + " stop bits.";
  RaiseUnsupportedFormatException(message.c_str());
  return false;
}

TULOstring PathToOpen(const SerialObject* serial) {
  if (serial->serialPort) return StringShare(serial->serialPort->inputDriverName);
  const std::string path = SerialDevicePath(serial->port);
  return StringFromBytes(path.data(), static_cast<uint32_t>(path.size()), kEncodingASCII);
}

// Bytes written before Close go first, as a terminal's own close waits for
// its output, within the stall bound; a close raises no event (the finalizer
// closes too), so what never went is reported on standard error.
void SendBeforeClose(SerialObject* serial) {
  SerialSendAll(serial, false);
  const uint32_t unsent = SerialSendCount(serial);
  if (unsent == 0) return;
  std::fprintf(stderr, "kqrt: %u written bytes were not sent before the serial port closed\n", unsent);
  std::fflush(stderr);
  SerialSendEmpty(serial);
}

}  // namespace

void RuntimeSerialInitializer(RuntimeObjectHeader* object) {
  auto* serial = reinterpret_cast<SerialObject*>(object);
  SerialListAdd(serial);
  serial->bits = kEightDataBits;
  serial->stop = 0;
  serial->parity = 0;
  serial->baud = kBaud57600;
  serial->desiredDTR = 0;
  serial->desiredRTS = 1;
  serial->leaveDTROnClose = 0;
  serial->sendBuffer = nullptr;
  serial->receiveBuffer = nullptr;
  SerialQueuesCreate(serial);
  serial->lastErrorCode = 0;
  serial->watchMask = 0;
  serial->breakOn = 0;
  serial->descriptor = -1;
  serial->lineStates = new IntMap<uint8_t>;
  PollingTaskAddClient();
}

void RuntimeSerialFinalizer(RuntimeObjectHeader* object) {
  auto* serial = reinterpret_cast<SerialObject*>(object);
  PollingTaskRemoveClient();
  // Runs while the queues still exist, because closing sends from one and empties the other.
  serialClose(serial);
  SerialListRemove(serial);
  RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(serial->serialPort));
  serial->serialPort = nullptr;
  SerialQueuesDestroy(serial);
  delete serial->lineStates;
  serial->lineStates = nullptr;
}

bool serialOpen(SerialObject* serial) {
  if (!serial) return false;
  if (serial->open) return true;
  SerialHold hold(serial);
  serial->lastErrorCode = 0;
  TULOstring path = PathToOpen(serial);
  const bool opened = SerialDeviceOpen(serial, StringCStringConst(&path));
  // Released after the open call, which uses the characters of this string.
  StringRelease(path);
  if (!opened) return false;
  serialReset(serial);
  // An Error handler run by the reset may have closed the port, so open is tested again. A break
  // requested earlier is started now.
  if (serial->open && serial->breakOn) SerialDeviceBreak(serial, true);
  if (serial->open) SerialDeviceWatchUpdate(serial);
  return serial->open;
}

void serialClose(SerialObject* serial) {
  if (!serial) return;
  if (serial->open) SendBeforeClose(serial);
  if (serial->open) SerialDeviceClose(serial);
  SerialReceiveEmpty(serial);
  serial->open = 0;
}

void serialReset(SerialObject* serial) {
  // Refused framing leaves the device with its previous settings and the port open.
  if (!serial || !serial->open || !FramingAllowed(serial)) return;
  SerialHold hold(serial);
  // Reset gives a port that hung up another chance: the watch update below can then ask for
  // reading and writing again.
  serial->device->hungUp = false;
  SerialDeviceApplySettings(serial);
  SerialDeviceWatchUpdate(serial);
}

void serialLeaveDTROnClose(SerialObject* serial) {
  if (!serial) return;
  serial->leaveDTROnClose = 1;
  // Applies the flag to an open port at once; on a closed port it waits for the reset that Open
  // makes.
  serialReset(serial);
}

void serialSetBreak(SerialObject* serial) {
  if (!serial) return;
  SerialHold hold(serial);
  serial->breakOn = 1;
  if (serial->open) SerialDeviceBreak(serial, true);
}

void serialClearBreak(SerialObject* serial) {
  if (!serial) return;
  SerialHold hold(serial);
  serial->breakOn = 0;
  if (serial->open) SerialDeviceBreak(serial, false);
}

}  // namespace kq
