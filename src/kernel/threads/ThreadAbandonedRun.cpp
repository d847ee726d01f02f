#include "kernel/threads/ThreadAbandonedRun.h"

#include <algorithm>
#include <csetjmp>

#include "kernel/application/BackgroundTask.h"
#include "kernel/exceptions/ExceptionFrameReturn.h"
#include "kernel/exceptions/StackOverflowEnd.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/threads/ThreadHandlerVariables.h"

// Where a run-time function returns instead of into the application's code
// of an abandoned Run: it aligns the stack and calls kqLeaveAbandonedRun.
extern "C" uint8_t kqAbandonedRunReturn[];

// The frames of the abandoned Run still lie above this one, untouched: the
// handler variables they hold are released before the jump leaves them.
extern "C" [[noreturn]] void kqLeaveAbandonedRun() {
  kq::RuntimeThreadImp* record = kq::ThreadCurrentRecord();
  auto* frame = static_cast<kq::StackFrame*>(__builtin_frame_address(0));
  kq::ThreadReleaseAbandonedHandlerVariables(frame->link, record->mAbandonedAt);
  std::longjmp(*record->mRunExit, 1);
}

namespace kq {
namespace {

bool RedirectFirstReturnIntoApplication(StackFrame* frame, void*) {
  if (!InCompiledCode(frame->returnAddress)) return false;
  ThreadCurrentRecord()->mAbandonedAt = frame->returnAddress;
  RedirectFrameReturn(frame, kqAbandonedRunReturn);
  return true;
}

}  // namespace

// The jump back skips the run-time functions between the raise and the Run
// as well: what they would have undone on return is undone here, for every
// frame of the thread's stack below this one.
void ThreadRunUntilAbandoned(ThreadObject* thread) {
  jmp_buf runExit;
  RuntimeThreadImp* record = ThreadCurrentRecord();
  record->mRunExit = &runExit;
  if (setjmp(runExit) != 0) {
    auto* frame = static_cast<uint8_t*>(__builtin_frame_address(0));
    ForgetTasksRunningInFrames(frame - std::min<uintptr_t>(record->mStackSize, reinterpret_cast<uintptr_t>(frame)), frame);
  } else {
    ThreadFireRun(thread);
  }
  record->mRunExit = nullptr;
  ThreadForgetHandlerVariables();
  if (RuntimeObjectHeader* exception = record->mAbandonedBy) {
    record->mAbandonedBy = nullptr;
    ReportUnhandledOverflow(exception);
    RuntimeUnlockObject(exception);
  }
}

bool ThreadAbandonRun(StackFrame* start) {
  if (!ThreadCurrentRecord()->mRunExit) return false;
  return ExceptionFrameWalk(start, ExceptionStackBase(), RedirectFirstReturnIntoApplication, nullptr);
}

bool ThreadAbandonRunAndReport(StackFrame* start, RuntimeObjectHeader* exception) {
  RuntimeThreadImp* record = ThreadCurrentRecord();
  if (record->mAbandonedBy || !ThreadAbandonRun(start)) return false;
  RuntimeLockObject(exception);
  record->mAbandonedBy = exception;
  return true;
}

}  // namespace kq
