#include "kernel/threads/Semaphore.h"

#include "kernel/threads/Scheduler.h"
#include "kernel/exceptions/ThreadRaise.h"
#include "kernel/threads/ThreadWaitList.h"

namespace kq {

void SemaphoreInitializer(SemaphoreObject* semaphore) {
  semaphore->maximum = 1;
  semaphore->available = 1;
  semaphore->waitList = new ThreadWaitList;
}

void SemaphoreFinalizer(SemaphoreObject* semaphore) {
  delete semaphore->waitList;
  semaphore->waitList = nullptr;
}

void Semaphore_Constructor(SemaphoreObject* semaphore, int32_t initialCount) {
  if (initialCount < 1) {
    RaiseIllegalLockingException("Illegal initialCount for the Semaphore.", 1);
    return;
  }
  semaphore->maximum = initialCount;
  semaphore->available = initialCount;
}

void Semaphore_Signal(SemaphoreObject* semaphore) {
  RuntimeLockObject(&semaphore->header);
  if (--semaphore->available < 0) {
    const ThreadWaitOutcome outcome = ThreadWaitOn(semaphore->waitList, nullptr);
    // A waiter that may not wait on gives back the unit it counted on.
    if (outcome != ThreadWaitOutcome::kGranted) ++semaphore->available;
    if (outcome == ThreadWaitOutcome::kDeadlock) {
      RaiseIllegalLockingException("Signaling the Semaphore would wait forever: no other thread can release it", 0);
    }
  }
  RuntimeUnlockObject(&semaphore->header);
}

bool Semaphore_TrySignal(SemaphoreObject* semaphore) {
  if (semaphore->available < 1) return false;
  --semaphore->available;
  return true;
}

void semaphore_release(SemaphoreObject* semaphore) {
  RuntimeLockObject(&semaphore->header);
  // Compared before the count changes: at the largest count an increment
  // would wrap to the most negative, which reads as that many waiters.
  if (semaphore->available >= semaphore->maximum) {
    semaphore->available = semaphore->maximum;
    RaiseIllegalLockingException("Called Semaphore.Release too many times.", 0);
  } else {
    ++semaphore->available;
    if (ThreadWakeFirst(semaphore->waitList)) ThreadSchedulerYield();
  }
  RuntimeUnlockObject(&semaphore->header);
}

}  // namespace kq
