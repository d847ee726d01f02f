/*
 * A lock that its owner may take repeatedly and that passes straight to a waiting thread on the
 * last Leave. A lockCount below 1 means free; otherwise it counts the owner's unmatched Enters.
 * Enter and TryEnter go through CriticalSectionTake when no other thread owns the section, and
 * changes of owner go through CriticalSectionHandOver, which keeps the threads' lock accounts in
 * step. The initializer must run first, since it makes the wait list.
 */
#include "kernel/threads/CriticalSection.h"

#include <cstdint>

#include "kernel/threads/Scheduler.h"
#include "kernel/exceptions/ThreadRaise.h"
#include "kernel/threads/ThreadWaitList.h"

namespace kq {
namespace {

const char kEnteredTooOften[] = "The CriticalSection was Entered too many times";

bool OwnedByAnotherThread(const CriticalSectionObject* section) {
  return section->lockCount >= 1 && section->owner != ThreadCurrentRecord();
}

}  // namespace

bool CriticalSectionTake(CriticalSectionObject* section, const char* tooOften, int32_t errorNumber) {
  RuntimeThreadImp* self = ThreadCurrentRecord();
  self->mState &= ~kThreadWaiting;
  if (section->lockCount < 1) {
    CriticalSectionHandOver(section, self);
    return true;
  }
  // One more would wrap the count below 1, which leaves the lock to anyone.
  if (section->lockCount == INT32_MAX) {
    RaiseIllegalLockingException(tooOften, errorNumber);
    return false;
  }
  ++section->lockCount;
  return true;
}

void CriticalSectionHandOver(CriticalSectionObject* section, RuntimeThreadImp* owner) {
  // The former owner gives up the lock before its pointer is overwritten. When A leaves and B
  // waits, A lets go, then B becomes owner with lockCount 1 and one more held lock.
  if (section->lockCount >= 1 && section->owner) ThreadLetGoOfLock(section->owner);
  section->owner = owner;
  section->lockCount = owner ? 1 : 0;
  if (owner) ++owner->mHeldLocks;
}

void CriticalSectionInitializer(CriticalSectionObject* section) {
  section->lockCount = 0;
  section->owner = nullptr;
  section->waitList = new ThreadWaitList;
}

void CriticalSectionFinalizer(CriticalSectionObject* section) {
  // Settles the account of a thread that still holds the section, before the section goes away.
  CriticalSectionHandOver(section, nullptr);
  delete section->waitList;
  section->waitList = nullptr;
}

void criticalsection_enter(CriticalSectionObject* section) {
  // Every outcome must reach the RuntimeUnlockObject at the end, so a new case has to break rather
  // than return.
  RuntimeLockObject(&section->header);
  // A waiter that is woken already owns the section: Leave hands it over, so
  // no third thread can slip in between.
  if (!OwnedByAnotherThread(section)) {
    CriticalSectionTake(section, kEnteredTooOften, 2);
  } else {
    switch (ThreadWaitOn(section->waitList, &section->owner)) {
      case ThreadWaitOutcome::kOwnerEnded:
        RaiseIllegalLockingException("The thread which Entered the CriticalSection ended without leaving it", 2);
        break;
      case ThreadWaitOutcome::kDeadlock:
        RaiseIllegalLockingException("Entering the CriticalSection would wait forever: no other thread can leave it",
                                     2);
        break;
      // Nothing is left to do: the leaving thread already set lockCount to 1. Another
      // CriticalSectionTake would make it 2, and a single Leave would no longer free the section.
      case ThreadWaitOutcome::kGranted:
      case ThreadWaitOutcome::kKilled:
        break;
    }
  }
  RuntimeUnlockObject(&section->header);
}

bool CriticalSection_TryEnter(CriticalSectionObject* section) {
  return !OwnedByAnotherThread(section) && CriticalSectionTake(section, kEnteredTooOften, 2);
}

void criticalsection_leave(CriticalSectionObject* section) {
  RuntimeLockObject(&section->header);
  // A freed section has a nil owner, so one Leave too many is refused here as well.
  if (section->owner != ThreadCurrentRecord()) {
    RaiseIllegalLockingException(
        "The thread which Entered the CriticalSection must be the thread to Leave the CriticalSection", 2);
  } else if (section->lockCount > 1) {
    --section->lockCount;
  } else {
    // With nobody waiting, the nil result frees the section and no yield follows.
    CriticalSectionHandOver(section, ThreadWakeFirst(section->waitList));
    if (section->owner) ThreadSchedulerYield();
  }
  RuntimeUnlockObject(&section->header);
}

}  // namespace kq
