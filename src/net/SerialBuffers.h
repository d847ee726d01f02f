// The send and receive buffers of a Serial object: strings whose bytes travel
// unchanged whatever encoding they are marked with. A buffer may be shared
// with the application (LookAhead hands it out), so every change makes a new
// record.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

void SerialBufferAppend(TULOstring* buffer, const uint8_t* bytes, uint32_t count);

// Drops the first count bytes (all of them when count is larger).
void SerialBufferRemoveFront(TULOstring* buffer, uint32_t count);

// A new string of the first count bytes, marked with the encoding.
TULOstring SerialBufferFront(TULOstring buffer, uint32_t count, TextEncodingCode encoding);

}  // namespace kq
