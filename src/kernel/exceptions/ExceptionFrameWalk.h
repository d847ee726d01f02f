// The walk over the chain of saved frames from a raise towards the bottom of
// the thread's stack. Each frame's first word is the caller's frame and its
// second the return address into the caller.
#pragma once

#include <cstdint>

namespace kq {

struct StackFrame {
  StackFrame* link;
  uint8_t* returnAddress;
};

// A true result ends the walk.
using ExceptionFrameCallback = bool (*)(StackFrame* frame, void* userData);

// Calls back for start and each frame above it while the frames rise strictly,
// stay below limit and return into the compiled code or the run-time's own
// code; across GLib and GTK frames it follows the guards of
// ExceptionFrameBridge.h, and across a plug-in's frames it goes on in the
// frame that its caller left (ForeignFrameCaller.h). True when a callback ended
// the walk.
bool ExceptionFrameWalk(StackFrame* start, void* limit, ExceptionFrameCallback callback, void* userData);

// True when the address lies in the loaded application's code block.
bool InCompiledCode(const void* address);

// The current thread's stack base: the upper limit of every walk.
void* ExceptionStackBase();

}  // namespace kq
