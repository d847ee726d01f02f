// The exceptions that raises store into the variables of compiled handlers on
// an application thread. A handler's code releases its variable when it ends;
// a Run that a kill abandons while a frame is still inside its handler (it
// passed the exception on, and nothing caught it) skips that release, and the
// thread makes it in the frame's place.
#pragma once

#include <cstdint>

#include "kernel/exceptions/ExceptionFrameWalk.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// A raise stored an exception, with a reference, into variable, which lies in
// the compiled frame frame, whose handler's code runs from codeStart to
// codeEnd. Only application threads inside Run keep it.
void ThreadNoteHandlerVariable(void* frame, RuntimeObjectHeader** variable, const uint8_t* codeStart,
                               const uint8_t* codeEnd);

// Run is being abandoned: innermost is the frame of the compiled function
// that would have resumed at resumeAt. Every frame from there to the stack
// base that is still inside the handler it was noted for, with the exception
// still in its variable, has that reference released.
void ThreadReleaseAbandonedHandlerVariables(StackFrame* innermost, const uint8_t* resumeAt);

// Run has ended: no frame of it is left.
void ThreadForgetHandlerVariables();

}  // namespace kq
