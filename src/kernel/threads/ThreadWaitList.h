// Waiting on a lock: a waiting thread sits on the lock's wait list with its
// suspend count raised, so the scheduler skips it until a holder wakes it.
#pragma once

#include "kernel/threads/ThreadRecord.h"

namespace kq {

enum class ThreadWaitOutcome {
  kGranted,     // a wake-up took it off the list
  kKilled,      // it was killed while it waited
  kOwnerEnded,  // the lock's owner ended without letting go of it
  kDeadlock,    // no thread is left that could wake it (reported once per process)
};

// Puts the current thread on the list and yields until a wake-up takes it off.
// owner is the lock's owner field, read afresh on every turn (nil for a lock
// without an owner). Unless granted, the thread has left the list and must
// not take the lock.
ThreadWaitOutcome ThreadWaitOn(ThreadWaitList* list, RuntimeThreadImp* const* owner);

// Takes the first waiter that was not killed off the list and lets it run
// again; nil when there is none. A killed waiter leaves the list by itself.
RuntimeThreadImp* ThreadWakeFirst(ThreadWaitList* list);

// The record ended owning locks: their waiters run again, to learn that
// their wait can never be granted.
void ThreadRouseWaitersOf(const RuntimeThreadImp* ended);

// The lock's owner ended without letting go of it.
bool ThreadOwnerEnded(const RuntimeThreadImp* owner);

}  // namespace kq
