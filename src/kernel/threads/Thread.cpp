/*
 * Carries out the Thread object's operations by editing the scheduler record it points to, whose
 * fields the scheduler reads when it next picks a thread. Without a record, suspend, resume and
 * sleep do nothing, while priority and stack size are still kept on the object. The last two
 * functions work on the running thread instead.
 */
#include "kernel/threads/Thread.h"

#include "kernel/threads/Scheduler.h"
#include "kernel/exceptions/ThreadRaise.h"

namespace kq {

void ThreadInitializer(ThreadObject* thread) { thread->priority = 5; }

void ThreadSuspend(ThreadObject* thread) {
  RuntimeThreadImp* record = thread->record;
  if (!record) return;
  // Suspensions nest, since a pick skips a record until its count is back at 0: two Suspends need
  // two Resumes.
  ++record->mSuspendCount;
  record->mState |= kThreadSuspended;
  if (record == ThreadCurrentRecord()) ThreadSchedulerYield();
}

void ThreadResume(ThreadObject* thread) {
  RuntimeThreadImp* record = thread->record;
  if (!record) return;
  if (record->mSuspendCount > 0) --record->mSuspendCount;
  // Resuming also ends a sleep: with this flag cleared and the sleep span set to zero below, the
  // sleep no longer holds the thread back.
  record->mState &= ~(kThreadSuspended | kThreadSleeping);
  ThreadMakeDue(record);
}

void ThreadSleep(ThreadObject* thread, int32_t milliseconds, bool wakeEarly) {
  if (thread->record) ThreadRecordSleep(thread->record, milliseconds, wakeEarly);
}

int32_t ThreadGetState(ThreadObject* thread, int32_t) {
  const RuntimeThreadImp* record = thread->record;
  if (!record) return 4;
  uint32_t state = record->mState;
  if (state == 0) return 0;
  // Several flags can be set together, so the order of the tests decides: a thread both waiting
  // and suspended reports 1.
  if (state & kThreadWaiting) return 1;
  if (state & kThreadSuspended) return 2;
  if (state & kThreadSleeping) return 3;
  if (state & kThreadEnded) return 4;
  return 0;
}

int32_t ThreadGetPriority(ThreadObject* thread, int32_t) { return thread->priority; }

void ThreadSetPriority(ThreadObject* thread, int32_t, int32_t priority) {
  if (priority < 1) return;
  thread->priority = priority;
  if (thread->record) ThreadSetRunQueueEntries(thread->record, priority);
}

int32_t ThreadGetStackSize(ThreadObject* thread, int32_t) {
  return thread->stackSize > 0 ? thread->stackSize : kDefaultThreadStackSize;
}

void ThreadSetStackSize(ThreadObject* thread, int32_t, int32_t size) {
  if (thread->record) {
    RaiseThreadAlreadyRunningException("");
    return;
  }
  thread->stackSize = size < 1 ? kDefaultThreadStackSize : size;
}

// Two threads alive at different times may have records at the same
// address: the identifier is the record's serial number.
uint32_t ThreadGetID(ThreadObject* thread, int32_t) { return thread->record ? thread->record->mSerial : 0; }

RuntimeObjectHeader* TULOGetCurrentThread() {
  RuntimeObjectHeader* thread = ThreadCurrentRecord()->mThreadObject;
  if (thread) RuntimeLockObject(thread);
  return thread;
}

void RuntimeStackCheck() {
  // The stack grows downwards, so calls nested too deeply show as a frame address below the limit.
  const int64_t stackPointer = static_cast<int64_t>(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
  if (stackPointer < ThreadCurrentRecord()->mStackLimit) RaiseStackOverflowException();
}

}  // namespace kq
