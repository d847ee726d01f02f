// A StackOverflowException that nothing handled. The code that overflowed
// cannot be returned into: it would only recurse on into the real end of
// its stack.
#pragma once

#include "kernel/exceptions/ExceptionFrameWalk.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Called by the raise, from its own frame start. An application thread
// leaves its Run and reports the exception afterwards, as the unhandled path
// does; the main thread reports it and ends the application with status 1.
// Where no application code is on the stack, it is only reported and the
// raise returns.
void EndOverflowedCode(StackFrame* start, RuntimeObjectHeader* exception);

// Reports the overflow as the unhandled path does. An overflow inside that
// report (the application's UnhandledException event recursing on) cannot be
// reported in turn: it ends the process with status 1 at once.
void ReportUnhandledOverflow(RuntimeObjectHeader* exception);

}  // namespace kq
