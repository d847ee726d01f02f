// The platform layer of the Serial class: the terminal device behind an open
// port, set up through termios and served without blocking.
#pragma once

#include <termios.h>

#include <cstdint>

#include "kernel/application/DescriptorWatch.h"
#include "net/Serial.h"

namespace kq {

// The record behind the Serial field "saved settings": the settings come
// first, so the field still points at the termios record found at Open.
struct SerialDevice {
  termios saved;
  DescriptorWatch watch;
  // The peer hung up: the port reads and writes nothing more until Close or
  // Reset, so a dead line reports once instead of on every tick.
  bool hungUp;
};

// LastErrorCode for a system error number.
int32_t SerialErrorCodeFromErrno(int error);

// Stores the mapped error and fires Error.
void SerialReportErrno(SerialObject* serial, int error);

// Opens the path without blocking, in exclusive mode, and keeps its settings.
// False, with the error reported and nothing left open, when the path cannot
// be opened or names no terminal.
bool SerialDeviceOpen(SerialObject* serial, const char* path);
// Restores the settings found at Open and closes the descriptor.
void SerialDeviceClose(SerialObject* serial);

// Steps of Reset after the property check: termios, then the modem lines.
void SerialDeviceApplySettings(SerialObject* serial);

// The bytes the device took (0 when it takes none now or fails).
uint32_t SerialDeviceWrite(SerialObject* serial, const uint8_t* bytes, uint32_t count);
// Appends what waits on the device to the receive buffer; true when bytes came.
bool SerialDeviceReceive(SerialObject* serial);
// Waits until the device has sent what it was given; false, reported, on failure.
bool SerialDeviceDrain(SerialObject* serial);
// Starts or ends a continuous break.
void SerialDeviceBreak(SerialObject* serial, bool on);
// The modem-line bits (TIOCM_*), or false when the device has none.
bool SerialDeviceModemBits(SerialObject* serial, int* bits);
// Reads while open, not hung up and the receive buffer has room; writes
// while bytes wait to be sent.
void SerialDeviceWatchUpdate(SerialObject* serial);

// The termios speed for a Baud value.
speed_t SerialSpeedForBaud(int32_t baud);

}  // namespace kq
