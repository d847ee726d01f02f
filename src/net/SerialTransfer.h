// Moving the send buffer to the device.
#pragma once

#include "net/Serial.h"

namespace kq {

// Writes what the device takes of the send buffer and removes that much.
void SerialSendBuffered(SerialObject* serial);

}  // namespace kq
