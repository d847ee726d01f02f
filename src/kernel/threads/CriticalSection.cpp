#include "kernel/threads/CriticalSection.h"

#include "kernel/threads/Scheduler.h"
#include "kernel/exceptions/ThreadRaise.h"
#include "kernel/threads/ThreadWaitList.h"

namespace kq {
namespace {

bool OwnedByAnotherThread(const CriticalSectionObject* section) {
  return section->lockCount >= 1 && section->owner != ThreadCurrentRecord();
}

}  // namespace

void CriticalSectionTake(CriticalSectionObject* section) {
  ThreadCurrentRecord()->mState &= ~kThreadWaiting;
  section->owner = ThreadCurrentRecord();
  ++section->lockCount;
}

void CriticalSectionInitializer(CriticalSectionObject* section) {
  section->lockCount = 0;
  section->owner = nullptr;
  section->waitList = new ThreadWaitList;
}

void CriticalSectionFinalizer(CriticalSectionObject* section) {
  section->owner = nullptr;
  delete section->waitList;
  section->waitList = nullptr;
}

void criticalsection_enter(CriticalSectionObject* section) {
  RuntimeLockObject(&section->header);
  // A waiter that is woken already owns the section: Leave hands it over, so
  // no third thread can slip in between.
  if (!OwnedByAnotherThread(section)) {
    CriticalSectionTake(section);
  } else {
    ThreadWaitOn(section->waitList);
  }
  RuntimeUnlockObject(&section->header);
}

bool CriticalSection_TryEnter(CriticalSectionObject* section) {
  if (OwnedByAnotherThread(section)) return false;
  CriticalSectionTake(section);
  return true;
}

void criticalsection_leave(CriticalSectionObject* section) {
  RuntimeLockObject(&section->header);
  if (section->owner != ThreadCurrentRecord()) {
    RaiseIllegalLockingException(
        "The thread which Entered the CriticalSection must be the thread to Leave the CriticalSection", 2);
  } else if (--section->lockCount == 0) {
    section->owner = ThreadWakeFirst(section->waitList);
    if (section->owner) {
      section->lockCount = 1;
      ThreadSchedulerYield();
    }
  }
  RuntimeUnlockObject(&section->header);
}

}  // namespace kq
