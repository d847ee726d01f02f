#include "kernel/exceptions/StackOverflowEnd.h"

#include <cstdio>
#include <cstdlib>

#include "kernel/application/ShutdownTask.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/threads/ThreadAbandonedRun.h"

namespace kq {
namespace {

bool gReportingOverflow = false;

bool ReturnsIntoApplication(StackFrame* frame, void*) { return InCompiledCode(frame->returnAddress); }

}  // namespace

void ReportUnhandledOverflow(RuntimeObjectHeader* exception) {
  // The flag is true only while a report runs, so meeting it here means the report itself
  // overflowed. _Exit runs no exit handlers and flushes nothing reliably, hence the explicit
  // flush.
  if (gReportingOverflow) {
    std::fflush(nullptr);
    std::_Exit(1);
  }
  gReportingOverflow = true;
  RuntimeUnhandledException(exception);
  gReportingOverflow = false;
}

void EndOverflowedCode(StackFrame* start, RuntimeObjectHeader* exception) {
  if (ThreadAbandonRunAndReport(start, exception)) return;
  ReportUnhandledOverflow(exception);
  // This comes after the report, so an overflow without application code on the stack is still
  // reported before returning.
  if (!ExceptionFrameWalk(start, ExceptionStackBase(), ReturnsIntoApplication, nullptr)) return;
  RunShutdownTasks();
  std::exit(1);
}

}  // namespace kq
