/*
 * Keeps a port's outgoing and incoming bytes in two chunked queues, which exist from
 * SerialQueuesCreate until SerialQueuesDestroy; the other functions use them without a null check.
 * To send, a caller appends bytes, looks at the head run and then consumes what the device took.
 * Received bytes are appended at the back and taken from the front. The look-ahead string caches a
 * copy of the received bytes, so a function that changes them drops it.
 */
#include "net/SerialBuffers.h"

#include <algorithm>

namespace kq {

namespace {

// A queue that empties gives back the chunks a burst made it take, so a
// backlog is not held for the port's whole life. A queue that never needed
// more than its first small chunk keeps that one: each Write would otherwise
// make and free it again.
void ReleaseWhenEmpty(MemoryManager* queue) {
  if (queue->mTotal == 0 && queue->mFreePool.Count() > 1) MemoryManagerDestroy(queue);
}

void ForgetLookAhead(SerialObject* serial) {
  StringRelease(serial->receiveBuffer);
  serial->receiveBuffer = nullptr;
}

}  // namespace

void SerialQueuesCreate(SerialObject* serial) {
  serial->queues = new SerialQueues;
  MemoryManagerInit(&serial->queues->send);
  MemoryManagerInit(&serial->queues->receive);
}

void SerialQueuesDestroy(SerialObject* serial) {
  if (!serial->queues) return;
  ForgetLookAhead(serial);
  MemoryManagerDestroy(&serial->queues->send);
  MemoryManagerDestroy(&serial->queues->receive);
  delete serial->queues;
  serial->queues = nullptr;
}

uint32_t SerialSendCount(const SerialObject* serial) { return serial->queues->send.mTotal; }

bool SerialSendAppend(SerialObject* serial, const uint8_t* bytes, uint32_t count) {
  // Subtracting from the limit cannot wrap, while adding count to the total could pass 32 bits.
  // With 0x7ffffff0 bytes waiting there is room for 15, so a count of 16 is refused.
  if (count > kSerialMostBytesLeftToSend - SerialSendCount(serial)) return false;
  return count == 0 || MemoryManagerAppend(&serial->queues->send, bytes, count);
}

const uint8_t* SerialSendHead(SerialObject* serial, uint32_t* length) {
  const uint8_t* head = MemoryManagerHeadData(&serial->queues->send, length);
  return *length > 0 ? head : nullptr;
}

void SerialSendConsume(SerialObject* serial, uint32_t count) {
  if (count == 0) return;
  MemoryManagerConsume(&serial->queues->send, count);
  ReleaseWhenEmpty(&serial->queues->send);
}

void SerialSendEmpty(SerialObject* serial) { MemoryManagerDestroy(&serial->queues->send); }

uint32_t SerialReceiveCount(const SerialObject* serial) { return serial->queues->receive.mTotal; }

uint32_t SerialReceiveRoom(const SerialObject* serial) {
  const uint32_t waiting = SerialReceiveCount(serial);
  // A total at or past the cap gives 0 instead of wrapping to a huge unsigned number.
  // SerialReceiveAppend does not enforce the cap itself.
  return waiting < kSerialReceiveCap ? kSerialReceiveCap - waiting : 0;
}

bool SerialReceiveAppend(SerialObject* serial, const uint8_t* bytes, uint32_t count) {
  if (count == 0) return true;
  ForgetLookAhead(serial);
  return MemoryManagerAppend(&serial->queues->receive, bytes, count);
}

TULOstring SerialReceiveTake(SerialObject* serial, uint32_t count, TextEncodingCode encoding) {
  // With 10 bytes waiting, a count of 4 takes 4 and a count of 50 takes 10.
  const uint32_t taken = std::min(count, SerialReceiveCount(serial));
  if (taken == 0) return StringFromBytes("", 0, encoding);
  ForgetLookAhead(serial);
  TULOstring front = nullptr;
  StringAllocate(&front, taken);
  // The bytes are still queued here, so a failed allocation loses none of them.
  if (!front) return nullptr;
  MemoryManagerRead(&serial->queues->receive, StringBytes(&front), static_cast<int32_t>(taken), true);
  front->encoding = encoding;
  ReleaseWhenEmpty(&serial->queues->receive);
  return front;
}

TULOstring SerialReceivePeek(SerialObject* serial, TextEncodingCode encoding) {
  const uint32_t waiting = SerialReceiveCount(serial);
  if (waiting == 0) return nullptr;
  // Repeated looks at unchanged bytes share one copy; the final false below leaves the bytes
  // queued.
  if (!serial->receiveBuffer) {
    StringAllocate(&serial->receiveBuffer, waiting);
    if (!serial->receiveBuffer) return nullptr;
    MemoryManagerRead(&serial->queues->receive, StringBytes(&serial->receiveBuffer), static_cast<int32_t>(waiting),
                      false);
  }
  serial->receiveBuffer->encoding = encoding;
  // The caller gets its own reference, so dropping the cache later does not take the string away
  // from it.
  return StringShare(serial->receiveBuffer);
}

void SerialReceiveEmpty(SerialObject* serial) {
  ForgetLookAhead(serial);
  MemoryManagerDestroy(&serial->queues->receive);
}

}  // namespace kq
