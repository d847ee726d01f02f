/*
 * Extends the critical section with a file lock, so that exclusion reaches other processes. A free
 * mutex is taken in two steps, the lock file first and then CriticalSectionTake; entering again
 * only raises lockCount. Unlike a critical section, a mutex is not handed to the woken thread:
 * MutexUnlock frees it, and the waiter competes for it again in WaitForMutex.
 */
#include "kernel/threads/Mutex.h"

#include "kernel/threads/MutexLockFilePosix.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/exceptions/ThreadRaise.h"
#include "kernel/threads/ThreadWaitList.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/mutex.cpp";

const char kSignaledTooOften[] = "The Mutex was Signaled too many times";

// How often a thread looks again at a lock file that another process holds.
constexpr int32_t kLockFilePollMilliseconds = 10;

bool OwnedHere(const MutexObject* mutex) { return mutex->section.lockCount >= 1; }

bool OwnedByCurrentThread(const MutexObject* mutex) {
  return OwnedHere(mutex) && mutex->section.owner == ThreadCurrentRecord();
}

// Without a lock file (its name was refused) the mutex excludes the threads of
// this process only. A lock file that cannot be opened is never taken.
bool TryLockFile(MutexObject* mutex) {
  if (!mutex->lockFile) return true;
  // Overwrites lockStream, so it may run only while no thread of this process owns the mutex. Both
  // callers check that first; otherwise the stream holding the lock would be lost.
  mutex->lockStream = MutexLockFileTryLock(mutex->lockFile);
  return mutex->lockStream != nullptr;
}

// Granted when the current thread may take the mutex.
ThreadWaitOutcome WaitForMutex(MutexObject* mutex) {
  for (;;) {
    if (OwnedByCurrentThread(mutex)) return ThreadWaitOutcome::kGranted;
    if (OwnedHere(mutex)) {
      // Granted means only that this thread was woken. The mutex was freed before that, and
      // another thread or process may have it by now, so the loop looks again.
      const ThreadWaitOutcome outcome = ThreadWaitOn(mutex->section.waitList, &mutex->section.owner);
      if (outcome != ThreadWaitOutcome::kGranted) return outcome;
      continue;
    }
    if (TryLockFile(mutex)) return ThreadWaitOutcome::kGranted;
    // Another process holds the file, and no thread of this one will wake us.
    ThreadSleepCurrent(kLockFilePollMilliseconds);
    // Checked after each sleep, so a killed thread stops polling and leaves without the file lock.
    if (ThreadCurrentRecord()->mKilled) return ThreadWaitOutcome::kKilled;
  }
}

}  // namespace

// Leaves section.waitList alone; waiting and unlocking rely on the list that
// CriticalSectionInitializer makes.
void MutexInitializer(MutexObject* mutex) {
  mutex->section.lockCount = 0;
  mutex->section.owner = nullptr;
  mutex->lockFile = nullptr;
  mutex->lockStream = nullptr;
}

void MutexFinalizer(MutexObject* mutex) {
  if (!mutex->lockFile) return;
  // Given the stream as well, since a lock still held is used for the deletion and then closed.
  // The pointer is stale afterwards and is cleared.
  MutexLockFileDelete(mutex->lockFile, mutex->lockStream);
  mutex->lockStream = nullptr;
  StringRelease(mutex->lockFile);
  mutex->lockFile = nullptr;
}

void MutexContructor(MutexObject* mutex, TULOstring name) {
  TULOstring path = MutexLockFileMake(name);
  if (!path) {
    // The previous lockFile stays in place. After a fresh initialization that is nil, so the mutex
    // works within this process only.
    ReportFailure(kSourcePath, 0, "mutex->mLockFile");
    return;
  }
  StringRelease(mutex->lockFile);
  mutex->lockFile = path;
}

void MutexLock(MutexObject* mutex) {
  RuntimeLockObject(&mutex->section.header);
  switch (WaitForMutex(mutex)) {
    case ThreadWaitOutcome::kGranted:
      CriticalSectionTake(&mutex->section, kSignaledTooOften, 3);
      break;
    case ThreadWaitOutcome::kOwnerEnded:
      RaiseIllegalLockingException("The thread which Signaled the Mutex ended without releasing it", 3);
      break;
    case ThreadWaitOutcome::kDeadlock:
      RaiseIllegalLockingException("Signaling the Mutex would wait forever: no other thread can release it", 3);
      break;
    case ThreadWaitOutcome::kKilled:
      break;
  }
  RuntimeUnlockObject(&mutex->section.header);
}

bool MutexTryLock(MutexObject* mutex) {
  // The order matters: an owner entering again skips the file, and a mutex held by another thread
  // is refused before TryLockFile could replace its stream.
  if (!OwnedByCurrentThread(mutex) && (OwnedHere(mutex) || !TryLockFile(mutex))) return false;
  return CriticalSectionTake(&mutex->section, kSignaledTooOften, 3);
}

void MutexUnlock(MutexObject* mutex) {
  RuntimeLockObject(&mutex->section.header);
  if (!OwnedByCurrentThread(mutex)) {
    RaiseIllegalLockingException("The thread which Signaled the Mutex must be the thread to Release the Mutex", 3);
  } else if (mutex->section.lockCount > 1) {
    --mutex->section.lockCount;
  } else {
    // The file lock ends while the section is still owned, so lockStream is nil before another
    // thread can take the mutex. Freeing comes before waking because the woken thread tests the
    // ownership itself.
    if (mutex->lockStream) MutexLockFileUnlock(mutex->lockStream);
    mutex->lockStream = nullptr;
    CriticalSectionHandOver(&mutex->section, nullptr);
    RuntimeThreadImp* woken = ThreadWakeFirst(mutex->section.waitList);
    if (woken && woken->mSuspendCount == 0) ThreadSchedulerYield();
  }
  RuntimeUnlockObject(&mutex->section.header);
}

}  // namespace kq
