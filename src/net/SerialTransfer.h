// Moving the send buffer to the device.
#pragma once

#include "net/Serial.h"

namespace kq {

// Writes what the device takes of the send buffer and removes that much.
void SerialSendBuffered(SerialObject* serial);

// A device that took no byte for this long while bytes waited has stalled.
constexpr int kSerialStallMilliseconds = 5000;

// Writes the send buffer until it is empty, the device fails or hung up, or
// it stalled, waiting for room between writes: a device full for a moment
// (a peer that reads in bursts) is no reason to stop. With report, a failure
// fires Error as any failed write does; the close of a port reports none.
void SerialSendAll(SerialObject* serial, bool report);

}  // namespace kq
