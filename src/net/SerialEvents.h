// The events of a Serial object, fired into compiled handlers. Callers hold
// the object (SerialHold), as a handler may drop its last reference.
#pragma once

#include "kernel/containers/Array.h"
#include "net/Serial.h"

namespace kq {

void SerialFireDataAvailable(SerialObject* serial);
// Fires with a one-dimensional Int32 array of the line codes, in order.
void SerialFireLineStateChanged(SerialObject* serial, const int32_t* codes, int32_t count);

// The hook of an event row, made when the class is built.
const ObjectHook* SerialEventHook(SerialEvent event);

}  // namespace kq
