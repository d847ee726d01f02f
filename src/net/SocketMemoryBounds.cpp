/*
 * Keeps two process-wide totals, received bytes not yet read and output not yet sent. Each queue
 * reports its own change through a recount, and the room and fit questions are answered from the
 * totals. When received bytes fall or a holder empties, paused sockets across the socket list are
 * told to read again.
 */
#include "net/SocketMemoryBounds.h"

#include <algorithm>

#include "net/SocketLayer.h"
#include "net/TCPSocketPosix.h"
#include "net/UDPSocketPosix.h"

namespace kq {

namespace {

// Main thread only, as every socket.
uint32_t sReceivedHeld = 0;
uint32_t sQueuedOutputHeld = 0;
// The queues that hold unread bytes, among which the bound is shared.
uint32_t sReceivedHolders = 0;

// The queue's old figure must already be part of the total: 100 held, 30 counted and 10 now gives
// 80.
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

uint32_t ReceivedBytesRoom(uint32_t held) {
  if (!ReceivedBytesBoundReached()) return kReceivedBytesNoLimit;
  // With 128 MiB and 4 holders the share is 32 MiB, so a socket holding 20 MiB may take 12 more;
  // 4096 holders would give 32 KiB, raised to 64 KiB.
  const uint32_t share =
      std::max(SocketMemoryBoundsInForce().received / std::max(sReceivedHolders, 1u), kLeastReceivedShare);
  return held < share ? share - held : 0;
}

void ReceivedBytesRecount(uint32_t* counted, uint32_t now) {
  const bool wasReached = ReceivedBytesBoundReached();
  const bool heldBefore = *counted != 0;
  Recount(&sReceivedHeld, counted, now);
  const bool holderLeft = heldBefore && now == 0;
  // Adding -1u wraps round to subtract one; a queue that stays non-empty leaves the number of
  // holders alone.
  if (heldBefore != (now != 0)) sReceivedHolders += holderLeft ? -1u : 1u;
  if (wasReached && (!ReceivedBytesBoundReached() || holderLeft)) ResumeReadingEverywhere();
}

uint32_t QueuedOutputHeld() { return sQueuedOutputHeld; }

bool QueuedOutputFits(uint32_t count) {
  const uint32_t bound = SocketMemoryBoundsInForce().queuedOutput;
  // The first test keeps the subtraction from wrapping when the bound was lowered beneath what is
  // already held.
  return sQueuedOutputHeld <= bound && count <= bound - sQueuedOutputHeld;
}

void QueuedOutputRecount(uint32_t* counted, uint32_t now) { Recount(&sQueuedOutputHeld, counted, now); }

}  // namespace kq
