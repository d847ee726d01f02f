// What the sockets of the process hold in memory, all together. Each socket
// bounds its own received bytes, but a few hundred peers that send without
// being read would still take the whole address space: reading pauses on
// every stream and datagram socket while the received bytes waiting for the
// application reach their bound, and a stream socket's Write whose bytes
// would take the queued output past its bound is refused.
#pragma once

#include <cstdint>

namespace kq {

struct SocketMemoryBounds {
  // Received bytes waiting in every receive queue and incoming datagram.
  uint32_t received;
  // Bytes written and not yet sent, in every send queue.
  uint32_t queuedOutput;
};

constexpr SocketMemoryBounds kSocketMemoryBounds{128u << 20, 1u << 30};

// The bounds in force; tests lower them to reach them with little data.
SocketMemoryBounds& SocketMemoryBoundsInForce();

uint32_t ReceivedBytesHeld();
bool ReceivedBytesBoundReached();
// One queue's share of the count: counted is what it counted so far, now
// what it holds; the count moves by the difference and counted becomes now.
// Once the count falls below the bound again, every socket that paused for
// it reads again.
void ReceivedBytesRecount(uint32_t* counted, uint32_t now);

uint32_t QueuedOutputHeld();
// Whether count more bytes of output stay within the bound.
bool QueuedOutputFits(uint32_t count);
void QueuedOutputRecount(uint32_t* counted, uint32_t now);

}  // namespace kq
