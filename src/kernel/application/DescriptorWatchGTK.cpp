#include <glib.h>
#include <poll.h>

#include "kernel/application/DescriptorWatch.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"

namespace kq {

namespace {

// A source that polls one descriptor through a record of its own. Adding,
// removing or changing a poll record through GLib wakes the main context (a
// write to its wake-up descriptor and one more iteration, each dear under an
// emulator), and GLib takes a source's record out for the length of each call
// and puts it back. The context copies the records' conditions into its poll
// array at every iteration, so they are changed in place instead: a watch is
// only changed on the main thread, between two of its polls.
struct WatchSource {
  GSource source;
  GPollFD poll;
  // What the owner waits for; the record asks for nothing during a call.
  gushort conditions;
  bool inCall;
  // The record left the polls during a call (see Dispatch).
  bool pollRemoved;
};

WatchSource* Watched(GSource* source) { return reinterpret_cast<WatchSource*>(source); }

void ApplyConditions(WatchSource* watched) { watched->poll.events = watched->inCall ? 0 : watched->conditions; }

// Every source's check of a pass of the main context runs before the first
// call of that pass: counting checks numbers the passes without the clock
// read that the context's time of the pass costs when no timer asked for it
// (a system call under an emulator).
int64_t gChecks = 0;

gboolean Check(GSource* source) {
  ++gChecks;
  return Watched(source)->poll.revents != 0;
}

// Main loops run inside the call (a modal dialog, DoEvents) must neither call
// the owner again nor spin. Asking for nothing, the record can only report a
// hang-up or error, and would report it at once in every poll: then it leaves
// the polls until the call ends, as GLib would have taken it out.
class CallInProgress {
 public:
  explicit CallInProgress(WatchSource* watched) : mWatched(watched) {
    mWatched->inCall = true;
    ApplyConditions(mWatched);
  }
  ~CallInProgress() {
    mWatched->inCall = false;
    ApplyConditions(mWatched);
    if (!mWatched->pollRemoved || g_source_is_destroyed(&mWatched->source)) return;
    mWatched->pollRemoved = false;
    g_source_add_poll(&mWatched->source, &mWatched->poll);
  }
  CallInProgress(const CallInProgress&) = delete;
  CallInProgress& operator=(const CallInProgress&) = delete;

 private:
  WatchSource* mWatched;
};

// The watch whose call runs now, with its pass and what its poll reported
// (until the owner takes it); a nested main loop inside the call has calls of
// its own, and the outer call's come back after it.
struct CallUnderWay {
  int64_t passStamp;
  const DescriptorWatch* watch;
  gushort ready;
};

CallUnderWay gCall{0, nullptr, 0};

class CallRecorded {
 public:
  CallRecorded(const WatchSource* watched, gpointer watch) : mOuter(gCall) {
    gCall = CallUnderWay{gChecks, static_cast<const DescriptorWatch*>(watch), watched->poll.revents};
  }
  ~CallRecorded() { gCall = mOuter; }
  CallRecorded(const CallRecorded&) = delete;
  CallRecorded& operator=(const CallRecorded&) = delete;

 private:
  CallUnderWay mOuter;
};

gboolean Dispatch(GSource* source, GSourceFunc callback, gpointer data) {
  WatchSource* watched = Watched(source);
  if (watched->inCall) {
    if (!watched->pollRemoved) g_source_remove_poll(source, &watched->poll);
    watched->pollRemoved = true;
    return G_SOURCE_CONTINUE;
  }
  CallInProgress call(watched);
  CallRecorded recorded(watched, data);
  return callback(data);
}

GSourceFuncs gWatchFunctions = {nullptr, Check, Dispatch, nullptr, nullptr, nullptr};

// The watch is read first: the owner may remove or free it in its call.
gboolean DescriptorReady(gpointer data) {
  const DescriptorWatch* watch = static_cast<const DescriptorWatch*>(data);
  DescriptorReadyFunction ready = watch->ready;
  void* owner = watch->owner;
  ready(owner);
  return G_SOURCE_CONTINUE;
}

// A hang-up or error always wakes the owner, whose poll then reports it.
// GLib hands the conditions to poll() as they are, so poll's own peer-end
// condition passes through.
gushort Conditions(bool readable, bool writable, bool peerEnd) {
  return static_cast<gushort>(G_IO_ERR | G_IO_HUP | (readable ? G_IO_IN | G_IO_PRI : 0) | (writable ? G_IO_OUT : 0) |
                              (peerEnd ? POLLRDHUP : 0));
}

WatchSource* SourceOf(const DescriptorWatch& watch) {
  if (watch.sourceId == 0) return nullptr;
  return Watched(g_main_context_find_source_by_id(nullptr, watch.sourceId));
}

uint32_t AddSource(DescriptorWatch& watch, int32_t descriptor, gushort conditions) {
  GSource* source = g_source_new(&gWatchFunctions, sizeof(WatchSource));
  WatchSource* watched = Watched(source);
  watched->poll.fd = descriptor;
  watched->poll.revents = 0;
  watched->conditions = conditions;
  watched->inCall = false;
  watched->pollRemoved = false;
  ApplyConditions(watched);
  g_source_add_poll(source, &watched->poll);
  // Kept out of nested polls by hand (CallInProgress), not by GLib.
  g_source_set_can_recurse(source, TRUE);
  g_source_set_callback(source, BridgedCallback<&DescriptorReady>, &watch, nullptr);
  const uint32_t id = g_source_attach(source, nullptr);
  g_source_unref(source);
  return id;
}

}  // namespace

void DescriptorWatchSet(DescriptorWatch& watch, int32_t descriptor, bool readable, bool writable,
                        DescriptorReadyFunction ready, void* owner, bool peerEnd) {
  if (watch.sourceId != 0 && watch.descriptor == descriptor && watch.readable == readable &&
      watch.writable == writable && watch.peerEnd == peerEnd && watch.ready == ready && watch.owner == owner) {
    return;
  }
  if (descriptor < 0 || (!readable && !writable && !peerEnd)) {
    DescriptorWatchRemove(watch);
    return;
  }
  WatchSource* watched = watch.descriptor == descriptor ? SourceOf(watch) : nullptr;
  if (watched) {
    watched->conditions = Conditions(readable, writable, peerEnd);
    ApplyConditions(watched);
  } else {
    DescriptorWatchRemove(watch);
    watch.sourceId = AddSource(watch, descriptor, Conditions(readable, writable, peerEnd));
  }
  watch.descriptor = descriptor;
  watch.readable = readable;
  watch.writable = writable;
  watch.peerEnd = peerEnd;
  watch.ready = ready;
  watch.owner = owner;
}

int64_t DescriptorWatchPassStamp() { return gCall.passStamp; }

uint16_t DescriptorWatchTakeReadyConditions(const DescriptorWatch& watch) {
  if (gCall.watch != &watch) return 0;
  const uint16_t ready = gCall.ready;
  gCall.ready = 0;
  return ready;
}

void DescriptorWatchRemove(DescriptorWatch& watch) {
  if (watch.sourceId != 0) g_source_remove(watch.sourceId);
  watch.sourceId = 0;
  watch.readable = false;
  watch.writable = false;
  watch.peerEnd = false;
}

}  // namespace kq
