#include <cstdint>

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/threads/SchedulerPosix.h"
#include "kernel/application/SignalQuit.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/application/Toolbox.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/threads.cpp";

struct RunQueueEntry {
  RuntimeThreadImp* record;
  uint8_t visited;
};

SimpleVector<RunQueueEntry>& RunQueue() {
  static auto* queue = new SimpleVector<RunQueueEntry>;
  return *queue;
}

bool gDeadlockReported = false;

// Wake times are kept as a span from the sleep start, so a clock that wraps
// (or reads 0, making "now - 1" the far future) can never strand a thread.
uint32_t SleepSpan(const RuntimeThreadImp* record) { return record->mWakeTime - record->mSleepStart; }

uint32_t Elapsed(const RuntimeThreadImp* record, uint32_t now) { return now - record->mSleepStart; }

bool IsDue(const RuntimeThreadImp* record, uint32_t now) { return Elapsed(record, now) >= SleepSpan(record); }

bool AnyLiveRecordUnsuspended() {
  for (RuntimeThreadImp* r = SchedulerThreadList(); r; r = r->mNext) {
    if (!r->mDead && r->mSuspendCount == 0) return true;
  }
  return false;
}

// A due thread that has waited for the processor least recently; -1 when no
// thread is due.
int32_t ChooseEntry(uint32_t now) {
  SimpleVector<RunQueueEntry>& queue = RunQueue();
  int32_t dueVisited = -1;
  int32_t wakeEarly = -1;
  bool wakeEarlyBlocked = false;
  for (uint32_t i = 0; i < queue.Count(); ++i) {
    const RunQueueEntry& entry = queue[i];
    const RuntimeThreadImp* record = entry.record;
    if (record->mSuspendCount != 0) continue;
    if (IsDue(record, now)) {
      if (!entry.visited) return wakeEarly >= 0 ? wakeEarly : static_cast<int32_t>(i);
      if (dueVisited < 0) dueVisited = static_cast<int32_t>(i);
    } else if (record->mWakeEarly && wakeEarly < 0 && !wakeEarlyBlocked) {
      if (entry.visited) {
        wakeEarlyBlocked = true;
      } else {
        wakeEarly = static_cast<int32_t>(i);
      }
    }
  }
  if (wakeEarly >= 0) return wakeEarly;
  if (dueVisited >= 0) {
    for (uint32_t i = queue.Count(); i > 0; --i) queue[i - 1].visited = 0;
  }
  return dueVisited;
}

// At least a millisecond, so a thread that cannot be picked never makes the wait spin.
void SleepUntilNextWake() {
  uint32_t wait = ThreadTimeUntilNextWake();
  SchedulerSleepMilliseconds(wait ? wait : 1);
}

}  // namespace

void ThreadReportDeadlockOnce() {
  if (gDeadlockReported) return;
  gDeadlockReported = true;
  ReportFailure(kSourcePath, 0, "false",
                "Infinite loop detected in the thread scheduler.  This is likely caused by incorrectly locking "
                "resources with semaphores or critical sections.");
}

uint32_t ThreadMilliseconds() { return static_cast<uint32_t>(static_cast<uint64_t>(TickCount()) * 50 / 3); }

void ThreadMakeDue(RuntimeThreadImp* record) {
  record->mWakeTime = ThreadMilliseconds() - 1;
  record->mSleepStart = record->mWakeTime;
}

void ThreadSetRunQueueEntries(RuntimeThreadImp* record, int32_t n) {
  if (!record) record = ThreadMainRecord();
  SimpleVector<RunQueueEntry>& queue = RunQueue();
  for (uint32_t i = queue.Count(); i > 0 && record->mRunQueueEntries > n; --i) {
    if (queue[i - 1].record != record) continue;
    queue.RemoveAt(i - 1);
    --record->mRunQueueEntries;
  }
  for (; record->mRunQueueEntries < n; ++record->mRunQueueEntries) queue.InsertAt(0, RunQueueEntry{record, 0});
}

uint32_t ThreadTimeUntilNextWake() {
  uint32_t now = ThreadMilliseconds();
  bool any = false;
  uint32_t earliest = 0;
  for (RuntimeThreadImp* r = SchedulerThreadList(); r; r = r->mNext) {
    if (r->mDead) continue;
    uint32_t wait;
    if (r->mState & kThreadSleeping) {
      wait = IsDue(r, now) ? 0 : SleepSpan(r) - Elapsed(r, now);
    } else if (r->mState == 0) {
      wait = 0;
    } else {
      continue;
    }
    if (!any || wait < earliest) earliest = wait;
    any = true;
  }
  return earliest;
}

RuntimeThreadImp* ThreadSchedulerPickNext(bool wait) {
  for (;;) {
    // Only the main thread may end the program, whatever it waits for.
    if (wait && QuitSignalAwaitsMainThread()) return ThreadMainRecord();
    if (ThreadLiveCount() <= 1) {
      if (wait && ThreadTimeUntilNextWake() > 0) SleepUntilNextWake();
      return ThreadMainRecord();
    }
    if (!AnyLiveRecordUnsuspended()) {
      ThreadReportDeadlockOnce();
      return nullptr;
    }
    int32_t chosen = ChooseEntry(ThreadMilliseconds());
    if (chosen >= 0) {
      RunQueueEntry& entry = RunQueue()[static_cast<uint32_t>(chosen)];
      entry.visited = 1;
      entry.record->mState = 0;
      // A picked thread is awake: an old wake time must not count against it later.
      ThreadMakeDue(entry.record);
      return entry.record;
    }
    if (!wait) return nullptr;
    SleepUntilNextWake();
  }
}

}  // namespace kq
