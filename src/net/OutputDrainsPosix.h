// Connections closed with written bytes still unsent. A plain close() lets
// the system send what its buffer holds; the bytes a stream socket queued in
// the process go on the same way: a drain, owned by the run-time and not by
// the socket object (which may be freed at once), takes the descriptor and
// the queue over and sends in the background until everything went, an error
// ends the connection, or the peer took nothing for a while. Bytes that never
// went are reported on standard error, as nobody is left to hear an Error.
#pragma once

#include <cstdint>

#include "net/ChunkedByteQueue.h"

namespace kq {

// A drain whose peer took nothing for this long gives up.
constexpr int kOutputDrainStallMilliseconds = 30000;
// When the program ends, the drains still running go on while their peers
// take bytes, up to this long in all, and give up once none took any for
// kOutputDrainQuitStallMilliseconds.
constexpr int kOutputDrainQuitMilliseconds = 30000;
constexpr int kOutputDrainQuitStallMilliseconds = 5000;

// Takes over a connected stream descriptor and its queue of unsent bytes
// (both owned from now on), with the queue's share of the process's output
// count (counted): the drained bytes stay within the process-wide bound.
void OutputDrainStart(int32_t descriptor, MemoryManager* queue, uint32_t counted);

// The drains still running.
uint32_t OutputDrainCount();

// Serves every drain once and ends those that stalled: the polling task's
// turn, as a drain whose peer reads nothing is never woken by its descriptor.
void OutputDrainsServeAll();

// Arranges, once, that the end of the program hands the output of the
// sockets still open to drains and finishes every drain within its bounds.
void OutputDrainsFinishAtExit();

}  // namespace kq
