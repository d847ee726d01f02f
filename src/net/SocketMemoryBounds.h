// What the sockets of the process hold in memory, all together. Each socket
// bounds its own received bytes, but a few hundred peers that send without
// being read would still take the whole address space: once the received
// bytes waiting for the application reach their bound, the sockets that hold
// the most pause their reading (those past a fair share of the bound), while
// the others, which the application reads, go on. A stream socket's Write
// whose bytes would take the queued output past its bound is refused.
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

// What a socket may hold at least and still read past the bound: what one
// wake takes in.
constexpr uint32_t kLeastReceivedShare = 64u << 10;

uint32_t ReceivedBytesHeld();
bool ReceivedBytesBoundReached();
// How many more bytes a socket that holds this many unread ones may take in:
// no limit below the bound; at or past it, what is left of its fair share,
// the bound shared among the sockets that hold unread bytes
// (kLeastReceivedShare at least). What sockets below their share take may
// pass the bound by at most the bound again.
uint32_t ReceivedBytesRoom(uint32_t held);
constexpr uint32_t kReceivedBytesNoLimit = 0xffffffff;
// One queue's share of the count: counted is what it counted so far, now
// what it holds; the count moves by the difference and counted becomes now.
// Once the count falls below the bound again, or the share of each grows as a
// socket lets go of all it held, every socket that paused for it is watched
// again.
void ReceivedBytesRecount(uint32_t* counted, uint32_t now);

uint32_t QueuedOutputHeld();
// Whether count more bytes of output stay within the bound.
bool QueuedOutputFits(uint32_t count);
void QueuedOutputRecount(uint32_t* counted, uint32_t now);

}  // namespace kq
