// The send and receive buffers of a Serial object. Their bytes queue in chunks
// behind the record rather than in its two string fields: a string is copied
// whole on every change, so with a backlog each Write, each tick and each
// small Read cost the whole backlog. The send string stays nil; the receive
// string holds what LookAhead last handed out, until the received bytes change.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"
#include "net/ChunkedByteQueue.h"
#include "net/Serial.h"

namespace kq {

struct SerialQueues {
  MemoryManager send;
  MemoryManager receive;
};

void SerialQueuesCreate(SerialObject* serial);
void SerialQueuesDestroy(SerialObject* serial);

uint32_t SerialSendCount(const SerialObject* serial);
// The most the send buffer holds: BytesLeftToSend shows it as an Integer.
constexpr uint32_t kSerialMostBytesLeftToSend = 0x7fffffff;
// False when memory ran out (the bytes that fitted are queued, the rest not)
// or the bytes would take the buffer past its most (nothing is queued).
bool SerialSendAppend(SerialObject* serial, const uint8_t* bytes, uint32_t count);
// The oldest run of unsent bytes; nil when none wait.
const uint8_t* SerialSendHead(SerialObject* serial, uint32_t* length);
void SerialSendConsume(SerialObject* serial, uint32_t count);
void SerialSendEmpty(SerialObject* serial);

// Reading from the device pauses while this many received bytes wait unread,
// as for a TCP socket: the device's own queue fills, and the peer is held back
// by its flow control, instead of the process growing with what it sends.
constexpr uint32_t kSerialReceiveCap = 16u << 20;

uint32_t SerialReceiveCount(const SerialObject* serial);
// The room left below the cap.
uint32_t SerialReceiveRoom(const SerialObject* serial);
// False when memory ran out, as for the send buffer.
bool SerialReceiveAppend(SerialObject* serial, const uint8_t* bytes, uint32_t count);
// Removes the first count bytes (all of them when count is larger) and
// returns them as a new string marked with the encoding.
TULOstring SerialReceiveTake(SerialObject* serial, uint32_t count, TextEncodingCode encoding);
// Every received byte, marked with the encoding; nothing is removed.
TULOstring SerialReceivePeek(SerialObject* serial, TextEncodingCode encoding);
void SerialReceiveEmpty(SerialObject* serial);

}  // namespace kq
