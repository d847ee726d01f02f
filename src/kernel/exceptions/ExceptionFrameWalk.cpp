#include "kernel/exceptions/ExceptionFrameWalk.h"

#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/exceptions/ForeignFrameCaller.h"
#include "kernel/loader/Loader.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/threads/ThreadRecord.h"

// The bounds of the executable's own code, set by the linker.
extern "C" char __executable_start[];
extern "C" char etext[];

namespace kq {
namespace {

bool InRuntimeCode(const void* address) { return address >= __executable_start && address < etext; }

bool KeepsChain(const uint8_t* address) { return InCompiledCode(address) || InRuntimeCode(address); }

// The callback guard whose frame this is, searched from the innermost one.
const ForeignCallbackGuard* CallbackOfFrame(const StackFrame* frame) {
  for (const ForeignCallbackGuard* guard = InnermostForeignCallback(); guard; guard = guard->Outer()) {
    if (guard->Frame() == frame) return guard;
  }
  return nullptr;
}

// Compiled code, the run-time's own code and bridged callbacks keep the
// chain of frames: a frame that returns into them is walked and its link
// followed.
bool ReturnsAlongChain(const StackFrame* frame) {
  return KeepsChain(frame->returnAddress) || CallbackOfFrame(frame);
}

// A callback's saved link belongs to GLib or GTK: the walk resumes in the
// frame that called into them.
StackFrame* NextFrame(const StackFrame* frame) {
  if (const ForeignCallbackGuard* callback = CallbackOfFrame(frame)) {
    return static_cast<StackFrame*>(callback->CallerFrame());
  }
  return frame->link;
}

// A frame that returns anywhere else returns into a plug-in, or into GLib or
// GTK past a callback that is not bridged: its link may be anything. The walk
// resumes at the innermost call into such code above it: the frame that the
// caller of a plug-in left, or the frame of the run-time function that called
// into GLib or GTK. where is the frame's place on the stack, for the frame a
// plug-in's caller left the slot of its return address.
bool ResumeAboveForeignCode(StackFrame** frame, const void** where, const void* limit, bool* noted) {
  StackFrame* entryFrame = nullptr;
  const void* slot = nullptr;
  const bool entered = ForeignFrameCaller(*where, limit, KeepsChain, &entryFrame, &slot);
  const ForeignCallGuard* call = InnermostForeignCall();
  while (call && call->Frame() <= *where) call = call->Outer();
  if (call && (!entered || call->Frame() < slot)) {
    *frame = static_cast<StackFrame*>(call->Frame());
    *where = call->Frame();
    *noted = false;
    return true;
  }
  if (!entered) return false;
  *frame = entryFrame;
  *where = slot;
  *noted = true;
  return true;
}

}  // namespace

bool ExceptionFrameWalk(StackFrame* start, void* limit, ExceptionFrameCallback callback, void* userData) {
  StackFrame* frame = start;
  const void* where = start;
  // True while frame is the copy of the frame a plug-in's caller left, where
  // is its slot.
  bool noted = false;
  while (frame && where < limit) {
    if (!ReturnsAlongChain(frame)) {
      if (!ResumeAboveForeignCode(&frame, &where, limit, &noted) || where >= limit) return false;
      continue;
    }
    if (callback(frame, userData)) {
      // The plug-in function returns through its slot: a redirect of the
      // copy takes effect there.
      if (noted) *static_cast<uint8_t**>(const_cast<void*>(where)) = frame->returnAddress;
      return true;
    }
    StackFrame* next = NextFrame(frame);
    if (next <= where) return false;
    frame = next;
    where = next;
    noted = false;
  }
  return false;
}

bool InCompiledCode(const void* address) {
  const auto* base = static_cast<const uint8_t*>(LoaderCodeBase());
  const auto* at = static_cast<const uint8_t*>(address);
  return base && at >= base && at < base + LoaderCodeSize();
}

void* ExceptionStackBase() {
  RuntimeThreadImp* current = ThreadCurrentRecord();
  return current ? reinterpret_cast<void*>(static_cast<uintptr_t>(current->StackBase())) : nullptr;
}

}  // namespace kq
