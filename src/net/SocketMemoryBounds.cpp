#include "net/SocketMemoryBounds.h"

#include "net/SocketLayer.h"
#include "net/TCPSocketPosix.h"
#include "net/UDPSocketPosix.h"

namespace kq {

namespace {

// Main thread only, as every socket.
uint32_t sReceivedHeld = 0;
uint32_t sQueuedOutputHeld = 0;

void Recount(uint32_t* total, uint32_t* counted, uint32_t now) {
  *total = *total - *counted + now;
  *counted = now;
}

void ResumeReadingEverywhere() {
  for (uint32_t i = 0; i < SocketListCount(); ++i) {
    SocketCore* socket = SocketListAt(i);
    if (auto* stream = dynamic_cast<TCPSocketPosix*>(socket)) stream->ResumeReading();
    if (auto* datagrams = dynamic_cast<UDPSocketPosix*>(socket)) datagrams->ResumeReading();
  }
}

}  // namespace

SocketMemoryBounds& SocketMemoryBoundsInForce() {
  static SocketMemoryBounds bounds = kSocketMemoryBounds;
  return bounds;
}

uint32_t ReceivedBytesHeld() { return sReceivedHeld; }

bool ReceivedBytesBoundReached() { return sReceivedHeld >= SocketMemoryBoundsInForce().received; }

void ReceivedBytesRecount(uint32_t* counted, uint32_t now) {
  const bool wasReached = ReceivedBytesBoundReached();
  Recount(&sReceivedHeld, counted, now);
  if (wasReached && !ReceivedBytesBoundReached()) ResumeReadingEverywhere();
}

uint32_t QueuedOutputHeld() { return sQueuedOutputHeld; }

bool QueuedOutputFits(uint32_t count) {
  const uint32_t bound = SocketMemoryBoundsInForce().queuedOutput;
  return sQueuedOutputHeld <= bound && count <= bound - sQueuedOutputHeld;
}

void QueuedOutputRecount(uint32_t* counted, uint32_t now) { Recount(&sQueuedOutputHeld, counted, now); }

}  // namespace kq
