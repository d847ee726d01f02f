// Wakes the main loop as soon as a descriptor is ready, so that sockets and
// serial ports are served while the application sits idle in its main loop or
// in a modal dialog, not only when the polling task comes round.
#pragma once

#include <cstdint>

namespace kq {

// Called on the main thread when the descriptor is ready for what the watch
// asked. It may raise into a compiled catch, as a background task may, and may
// change or remove its own watch. A hang-up or error wakes it too, and keeps
// waking it until it changes or removes the watch.
using DescriptorReadyFunction = void (*)(void* owner);

struct DescriptorWatch {
  uint32_t sourceId;
  int32_t descriptor;
  bool readable;
  bool writable;
  bool peerEnd;
  DescriptorReadyFunction ready;
  void* owner;
};

// Starts (or changes) the watch for the conditions given; with none the
// watch is removed. A watch that already waits for exactly these is left
// alone, so it may be called on every poll. peerEnd also wakes the owner when
// the peer of a stream shut its sending side, for an owner that reads no more
// for now but must still hear the end.
void DescriptorWatchSet(DescriptorWatch& watch, int32_t descriptor, bool readable, bool writable,
                        DescriptorReadyFunction ready, void* owner, bool peerEnd = false);

void DescriptorWatchRemove(DescriptorWatch& watch);

// While a watch's owner is called: a stamp that every call of the same pass
// of the main context shares and the next pass's calls do not (the context's
// time of the pass); 0 outside such a call. Owners that share a bound for
// each pass tell the passes apart by it.
int64_t DescriptorWatchPassStamp();

// While this watch's owner is called: the conditions (poll()'s revents) that
// the main context's poll found on its descriptor, so that the owner need not
// poll it again; given once, 0 after that, outside such a call, or during
// another watch's call.
uint16_t DescriptorWatchTakeReadyConditions(const DescriptorWatch& watch);

}  // namespace kq
