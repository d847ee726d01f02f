#include "kernel/threads/ThreadAbandonedRun.h"

#include <csetjmp>

#include "kernel/exceptions/ExceptionFrameReturn.h"
#include "kernel/threads/Scheduler.h"

// Where a run-time function returns instead of into the application's code
// of an abandoned Run: it aligns the stack and calls kqLeaveAbandonedRun.
extern "C" uint8_t kqAbandonedRunReturn[];

extern "C" [[noreturn]] void kqLeaveAbandonedRun() { std::longjmp(*kq::ThreadCurrentRecord()->mRunExit, 1); }

namespace kq {
namespace {

bool RedirectFirstReturnIntoApplication(StackFrame* frame, void*) {
  if (!InCompiledCode(frame->returnAddress)) return false;
  RedirectFrameReturn(frame, kqAbandonedRunReturn);
  return true;
}

}  // namespace

void ThreadRunUntilAbandoned(ThreadObject* thread) {
  jmp_buf runExit;
  ThreadCurrentRecord()->mRunExit = &runExit;
  if (setjmp(runExit) == 0) ThreadFireRun(thread);
  ThreadCurrentRecord()->mRunExit = nullptr;
}

bool ThreadAbandonRun(StackFrame* start) {
  if (!ThreadCurrentRecord()->mRunExit) return false;
  return ExceptionFrameWalk(start, ExceptionStackBase(), RedirectFirstReturnIntoApplication, nullptr);
}

}  // namespace kq
