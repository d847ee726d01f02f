#include "kernel/exceptions/ExceptionFrameWalk.h"

#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/loader/Loader.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/threads/ThreadRecord.h"

// The bounds of the executable's own code, set by the linker.
extern "C" char __executable_start[];
extern "C" char etext[];

namespace kq {
namespace {

bool InRuntimeCode(const void* address) { return address >= __executable_start && address < etext; }

// The callback guard whose frame this is, searched from the innermost one.
const ForeignCallbackGuard* CallbackOfFrame(const StackFrame* frame) {
  for (const ForeignCallbackGuard* guard = InnermostForeignCallback(); guard; guard = guard->Outer()) {
    if (guard->Frame() == frame) return guard;
  }
  return nullptr;
}

bool Accepted(const StackFrame* frame, void* limit) {
  if (!frame || static_cast<const void*>(frame) >= limit) return false;
  return InCompiledCode(frame->returnAddress) || InRuntimeCode(frame->returnAddress) || CallbackOfFrame(frame);
}

// A callback's saved link belongs to GLib or GTK: the walk resumes in the
// frame that called into them.
StackFrame* NextFrame(const StackFrame* frame) {
  if (const ForeignCallbackGuard* callback = CallbackOfFrame(frame)) {
    return static_cast<StackFrame*>(callback->CallerFrame());
  }
  return frame->link;
}

}  // namespace

bool ExceptionFrameWalk(StackFrame* start, void* limit, ExceptionFrameCallback callback, void* userData) {
  for (StackFrame* frame = start; Accepted(frame, limit);) {
    if (callback(frame, userData)) return true;
    StackFrame* next = NextFrame(frame);
    if (next <= frame) return false;
    frame = next;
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
