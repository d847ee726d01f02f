/*
 * Looks up the handler attached to an event through the hook made with the class, and calls it
 * with the Serial object. An event without a handler does nothing.
 */
#include "net/SerialEvents.h"

#include <algorithm>

#include "kernel/objects/ObjectEvents.h"

namespace kq {

namespace {

void* HandlerOf(SerialObject* serial, SerialEvent event) {
  return ObjectEventHandler(&serial->header, SerialEventHook(event));
}

}  // namespace

void SerialFireEvent(SerialObject* serial) {
  if (auto handler = reinterpret_cast<void (*)(SerialObject*)>(HandlerOf(serial, kSerialError))) handler(serial);
}

void SerialFireDataAvailable(SerialObject* serial) {
  if (auto handler = reinterpret_cast<void (*)(SerialObject*)>(HandlerOf(serial, kSerialDataAvailable))) {
    handler(serial);
  }
}

void SerialFireLineStateChanged(SerialObject* serial, const int32_t* codes, int32_t count) {
  auto handler = reinterpret_cast<void (*)(SerialObject*, Array*)>(HandlerOf(serial, kSerialLineStateChanged));
  if (!handler) return;
  // CreateArray takes the upper bound, not the length: two codes give a bound of 1.
  Array* changed = CreateArray(1, kArrayInt32, count - 1);
  if (!changed) return;
  std::copy(codes, codes + count, static_cast<int32_t*>(changed->buffer));
  handler(serial, changed);
  // Drops this function's own reference; a handler that keeps the array needs another.
  RuntimeUnlockObject(&changed->header);
}

}  // namespace kq
