// Watching the modem lines that LineChangeNotification named.
#pragma once

#include "net/Serial.h"

namespace kq {

// Fires LineStateChanged with the watched lines whose level changed since
// they were last seen, in ascending order.
void SerialWatchLinesTick(SerialObject* serial);

}  // namespace kq
