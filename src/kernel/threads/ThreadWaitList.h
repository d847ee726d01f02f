// Waiting on a lock: a waiting thread sits on the lock's wait list with its
// suspend count raised, so the scheduler skips it until a holder wakes it.
#pragma once

#include "kernel/threads/ThreadRecord.h"

namespace kq {

// Puts the current thread on the list and yields until a wake-up takes it off
// (true). False when it may no longer wait: it was killed, or no other thread
// is left to wake it; it has then left the list and must not take the lock.
bool ThreadWaitOn(ThreadWaitList* list);

// Takes the first waiter that was not killed off the list and lets it run
// again; nil when there is none. A killed waiter leaves the list by itself.
RuntimeThreadImp* ThreadWakeFirst(ThreadWaitList* list);

}  // namespace kq
