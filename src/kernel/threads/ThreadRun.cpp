#include <vector>

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/threads/SchedulerPosix.h"
#include "kernel/threads/Thread.h"
#include "kernel/threads/ThreadAbandonedRun.h"
#include "kernel/threads/ThreadWaitList.h"
#include "kernel/exceptions/ThreadRaise.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/threads.cpp";

void LinkRecord(RuntimeThreadImp* record) {
  record->mNext = SchedulerThreadList();
  SchedulerThreadList() = record;
}

void UnlinkRecord(RuntimeThreadImp* record) {
  for (RuntimeThreadImp** link = &SchedulerThreadList(); *link; link = &(*link)->mNext) {
    if (*link != record) continue;
    *link = record->mNext;
    record->mNext = nullptr;
    return;
  }
}

// The object no longer runs: it lets go of its record and the record of it.
void DetachThreadObject(RuntimeThreadImp* record) {
  auto* thread = reinterpret_cast<ThreadObject*>(record->mThreadObject);
  thread->record = nullptr;
  record->mThreadObject = nullptr;
  RuntimeUnlockObject(&thread->header);
  ThreadSetRunQueueEntries(record, 0);
  UnlinkRecord(record);
}

}  // namespace

void threadRun(ThreadObject* thread) {
  if (thread->record) {
    RaiseThreadAlreadyRunningException("You cannot call Run on a thread that is already running.");
    return;
  }
  ThreadMakeDue(ThreadCurrentRecord());
  auto* record = new RuntimeThreadImp(&thread->header);
  LinkRecord(record);
  ThreadSetRunQueueEntries(record, thread->priority);
  RuntimeLockObject(&thread->header);
  thread->record = record;
  ThreadStartBackgroundTask();
  if (!SchedulerStartPosixThread(record, static_cast<uint32_t>(ThreadGetStackSize(thread, 0)))) {
    ReportFailure(kSourcePath, 0, "0 == err");
    // Nothing runs the record, so it must not stay where the scheduler would pick it.
    DetachThreadObject(record);
    delete record;
    return;
  }
  ThreadSchedulerYield();
}

RuntimeThreadImp* SchedulerThreadBody(RuntimeThreadImp* record, void* stackBase) {
  auto* thread = reinterpret_cast<ThreadObject*>(record->mThreadObject);
  ThreadSetStackLimits(static_cast<uint32_t>(ThreadGetStackSize(thread, 0)), stackBase);
  ThreadRunUntilAbandoned(thread);
  DetachThreadObject(record);
  record->mDead = 1;
  // Locks it still holds stay held by it: its record must outlive them, and
  // their waiters learn that their wait cannot be granted.
  if (record->mHeldLocks == 0) {
    ThreadPushDead(record);
  } else {
    ThreadRouseWaitersOf(record);
  }
  record->mState = kThreadEnded;
  RuntimeThreadImp* next = ThreadSchedulerPickNext(true);
  // With every other thread suspended or waiting, the main thread gets the
  // processor: an ended thread cannot keep it.
  return next ? next : ThreadMainRecord();
}

void ThreadKill(ThreadObject* thread) {
  RuntimeThreadImp* record = thread->record;
  if (!record) return;
  RuntimeLockObject(&thread->header);
  record->mSuspendCount = 0;
  ThreadMakeDue(record);
  if (record == ThreadCurrentRecord()) {
    RaiseThreadEndException();
  } else {
    record->mKilled = 1;
    record->mState &= ~(kThreadSuspended | kThreadSleeping);
    while (thread->record) ThreadSchedulerYield();
  }
  RuntimeUnlockObject(&thread->header);
}

void ThreadKillAll() {
  std::vector<ThreadObject*> threads;
  for (RuntimeThreadImp* r = SchedulerThreadList(); r; r = r->mNext) {
    if (!r->mThreadObject) continue;
    RuntimeLockObject(r->mThreadObject);
    threads.push_back(reinterpret_cast<ThreadObject*>(r->mThreadObject));
  }
  for (ThreadObject* thread : threads) {
    ThreadKill(thread);
    RuntimeUnlockObject(&thread->header);
  }
}

}  // namespace kq
