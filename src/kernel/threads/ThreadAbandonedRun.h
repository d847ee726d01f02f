// A thread's Run that an exception left unhandled (a ThreadEndException, or
// any other that the unhandled path did not count as handled): nothing more
// of the application's code runs on that thread, and its start routine ends
// it as at the end of Run.
#pragma once

#include "kernel/exceptions/ExceptionFrameWalk.h"
#include "kernel/threads/Thread.h"

namespace kq {

// Runs the thread's Run event on the current thread; returns when Run
// returned or was abandoned.
void ThreadRunUntilAbandoned(ThreadObject* thread);

// Called by the raise, from its own frame start, when no handler took the
// exception. On an application thread inside Run, the run-time
// functions between the raise and the application's code still return, but
// the innermost of them returns into the start routine instead: true. False
// on the main thread or where no application code is on the stack.
bool ThreadAbandonRun(StackFrame* start);

// The same for an unhandled StackOverflowException, which the thread's code
// cannot run on from: once Run is left, the start routine reports it
// (ReportUnhandledOverflow) with the thread's whole stack to do it in.
bool ThreadAbandonRunAndReport(StackFrame* start, RuntimeObjectHeader* exception);

}  // namespace kq
