#include "kernel/exceptions/StackOverflowEnd.h"

#include <cstdlib>

#include "kernel/application/ShutdownTask.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/threads/ThreadAbandonedRun.h"

namespace kq {
namespace {

bool ReturnsIntoApplication(StackFrame* frame, void*) { return InCompiledCode(frame->returnAddress); }

}  // namespace

void EndOverflowedCode(StackFrame* start, RuntimeObjectHeader* exception) {
  if (ThreadAbandonRunAndReport(start, exception)) return;
  RuntimeUnhandledException(exception);
  if (!ExceptionFrameWalk(start, ExceptionStackBase(), ReturnsIntoApplication, nullptr)) return;
  RunShutdownTasks();
  std::exit(1);
}

}  // namespace kq
