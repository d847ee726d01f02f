/*
 * Parks the current thread on a lock's wait list and takes it off again, either by a wake-up or
 * because the thread gives up. Both sides meet in mWaitingOn: Remove clears it, and the loop in
 * ThreadWaitOn runs only while it still names the list. A wait adds one to the suspend count,
 * which is taken back when the wait ends.
 */
#include "kernel/threads/ThreadWaitList.h"

#include "kernel/threads/Scheduler.h"
#include "kernel/threads/SchedulerPosix.h"

namespace kq {
namespace {

void Remove(ThreadWaitList* list, RuntimeThreadImp* record) {
  for (uint32_t i = 0; i < list->Count(); ++i) {
    if ((*list)[i] != record) continue;
    list->RemoveAt(i);
    break;
  }
  record->mWaitingOn = nullptr;
  record->mAwaitedOwner = nullptr;
}

ThreadWaitOutcome GiveUp(ThreadWaitList* list, RuntimeThreadImp* self, ThreadWaitOutcome outcome) {
  Remove(list, self);
  // ThreadKill or ThreadRouseWaitersOf may already have brought the count to 0; without the test
  // it would drop to -1.
  if (self->mSuspendCount > 0) --self->mSuspendCount;
  self->mState &= ~kThreadWaiting;
  return outcome;
}

}  // namespace

bool ThreadOwnerEnded(const RuntimeThreadImp* owner) { return owner && owner->mDead; }

ThreadWaitOutcome ThreadWaitOn(ThreadWaitList* list, RuntimeThreadImp* const* owner) {
  RuntimeThreadImp* self = ThreadCurrentRecord();
  list->Append(self);
  self->mWaitingOn = list;
  self->mAwaitedOwner = owner;
  ++self->mSuspendCount;
  while (self->mWaitingOn == list) {
    if (self->mKilled) return GiveUp(list, self, ThreadWaitOutcome::kKilled);
    if (owner && ThreadOwnerEnded(*owner)) return GiveUp(list, self, ThreadWaitOutcome::kOwnerEnded);
    // A Resume from outside must not let the thread run on while it still waits.
    if (self->mSuspendCount == 0) self->mSuspendCount = 1;
    self->mState |= kThreadWaiting;
    ThreadSchedulerYield();
    // The scheduler never picks a suspended thread: one that gets the
    // processor back while still waiting had no other thread to give it to.
    if (self->mWaitingOn == list && self->mSuspendCount > 0 && !self->mKilled &&
        !(owner && ThreadOwnerEnded(*owner))) {
      ThreadReportDeadlockOnce();
      return GiveUp(list, self, ThreadWaitOutcome::kDeadlock);
    }
  }
  self->mState &= ~kThreadWaiting;
  return ThreadWaitOutcome::kGranted;
}

RuntimeThreadImp* ThreadWakeFirst(ThreadWaitList* list) {
  for (uint32_t i = 0; i < list->Count(); ++i) {
    RuntimeThreadImp* record = (*list)[i];
    // Taking a killed waiter off here would end its loop with kGranted. Left linked, it returns
    // kKilled itself: with A killed and B behind it, B is returned.
    if (record->mKilled) continue;
    Remove(list, record);
    if (record->mSuspendCount > 0) --record->mSuspendCount;
    return record;
  }
  return nullptr;
}

void ThreadRouseWaitersOf(const RuntimeThreadImp* ended) {
  for (RuntimeThreadImp* r = SchedulerThreadList(); r; r = r->mNext) {
    // The waiter stays on its list and only becomes runnable; its own loop then finds the owner's
    // mDead set and returns kOwnerEnded.
    if (!r->mAwaitedOwner || *r->mAwaitedOwner != ended) continue;
    if (r->mSuspendCount > 0) --r->mSuspendCount;
  }
}

}  // namespace kq
