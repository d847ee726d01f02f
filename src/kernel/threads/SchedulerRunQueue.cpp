#include <algorithm>
#include <cstdint>
#include <optional>

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/threads/SchedulerPosix.h"
#include "kernel/application/SignalQuit.h"
#include "kernel/containers/SimpleVector.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/threads.cpp";

// Consecutive entries of one thread in the run queue, kept as a count: a
// priority is a weight, and a large one must cost no more than a small one.
// A pick takes a thread's first unvisited entry and the marks are cleared
// all at once, so the visited entries of a block come first.
struct RunQueueBlock {
  RuntimeThreadImp* record;
  int32_t entries;  // above 0
  int32_t visited;  // 0 to entries
};

SimpleVector<RunQueueBlock>& RunQueue() {
  static auto* queue = new SimpleVector<RunQueueBlock>;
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

// Two neighbouring blocks of one thread become one where the visited entries
// still come first.
void MergeWithNext(uint32_t index) {
  SimpleVector<RunQueueBlock>& queue = RunQueue();
  if (index + 1 >= queue.Count()) return;
  RunQueueBlock& first = queue[index];
  const RunQueueBlock& second = queue[index + 1];
  if (first.record != second.record || (first.visited < first.entries && second.visited > 0)) return;
  first.entries += second.entries;
  first.visited += second.visited;
  queue.RemoveAt(index + 1);
}

// The block of the entry a pick takes: one of a due thread that has waited
// for the processor least recently; -1 when no thread is due.
int32_t ChooseBlock(uint32_t now) {
  SimpleVector<RunQueueBlock>& queue = RunQueue();
  int32_t dueVisited = -1;
  int32_t wakeEarly = -1;
  bool wakeEarlyBlocked = false;
  for (uint32_t i = 0; i < queue.Count(); ++i) {
    const RunQueueBlock& block = queue[i];
    const RuntimeThreadImp* record = block.record;
    if (record->mSuspendCount != 0) continue;
    if (IsDue(record, now)) {
      if (block.visited > 0 && dueVisited < 0) dueVisited = static_cast<int32_t>(i);
      if (block.visited < block.entries) return wakeEarly >= 0 ? wakeEarly : static_cast<int32_t>(i);
    } else if (record->mWakeEarly && wakeEarly < 0 && !wakeEarlyBlocked) {
      // Only the block's first entry counts: an earlier visited one blocks every later one.
      if (block.visited > 0) {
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

// Milliseconds until a live record other than skipped is due, 0 when one can
// run now; limit when none sleeps or can run. With asAYieldPicks, a sleeper
// that may be woken early counts as one that can run and a suspended one as
// none, as a yield would pick them. The clock is read only once a sleeper is
// met: every wake of a DoEvents loop asks, mostly with no other thread alive.
uint32_t TimeUntilSomeThreadCanRun(const RuntimeThreadImp* skipped, uint32_t limit, bool asAYieldPicks) {
  std::optional<uint32_t> read;
  for (RuntimeThreadImp* r = SchedulerThreadList(); r; r = r->mNext) {
    if (r->mDead || r == skipped || (asAYieldPicks && r->mSuspendCount != 0)) continue;
    if (r->mState & kThreadSleeping) {
      if (!read) read = ThreadMilliseconds();
      const uint32_t now = *read;
      const bool canRun = IsDue(r, now) || (asAYieldPicks && r->mWakeEarly);
      limit = std::min(limit, canRun ? 0 : SleepSpan(r) - Elapsed(r, now));
    } else if (r->mState == 0) {
      limit = 0;
    }
  }
  return limit;
}

}  // namespace

void ThreadReportDeadlockOnce() {
  if (gDeadlockReported) return;
  gDeadlockReported = true;
  ReportFailure(kSourcePath, 0, "false",
                "Infinite loop detected in the thread scheduler.  This is likely caused by incorrectly locking "
                "resources with semaphores or critical sections.");
}

void ThreadMakeDue(RuntimeThreadImp* record) {
  record->mWakeTime = ThreadMilliseconds() - 1;
  record->mSleepStart = record->mWakeTime;
}

void ThreadSetRunQueueEntries(RuntimeThreadImp* record, int32_t n) {
  if (!record) record = ThreadMainRecord();
  if (n < 0) n = 0;
  SimpleVector<RunQueueBlock>& queue = RunQueue();
  // A decrease removes the thread's last entries, searching from the end of the queue.
  for (uint32_t i = queue.Count(); i > 0 && record->mRunQueueEntries > n; --i) {
    RunQueueBlock& block = queue[i - 1];
    if (block.record != record) continue;
    const int32_t removed = std::min(block.entries, record->mRunQueueEntries - n);
    block.entries -= removed;
    block.visited = std::min(block.visited, block.entries);
    record->mRunQueueEntries -= removed;
    if (block.entries > 0) continue;
    queue.RemoveAt(i - 1);
    if (i >= 2) MergeWithNext(i - 2);
  }
  // An increase puts new unvisited entries at the front.
  if (record->mRunQueueEntries < n &&
      queue.InsertAt(0, RunQueueBlock{record, n - record->mRunQueueEntries, 0})) {
    record->mRunQueueEntries = n;
    MergeWithNext(0);
  }
}

uint32_t ThreadTimeUntilNextWake() {
  const uint32_t earliest = TimeUntilSomeThreadCanRun(nullptr, UINT32_MAX, false);
  return earliest == UINT32_MAX ? 0 : earliest;
}

uint32_t ThreadTimeUntilAnotherCanRun(const RuntimeThreadImp* self, uint32_t limit) {
  return TimeUntilSomeThreadCanRun(self, limit, true);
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
    int32_t chosen = ChooseBlock(ThreadMilliseconds());
    if (chosen >= 0) {
      RunQueueBlock& block = RunQueue()[static_cast<uint32_t>(chosen)];
      ++block.visited;
      block.record->mState = 0;
      // A picked thread is awake: an old wake time must not count against it later.
      ThreadMakeDue(block.record);
      return block.record;
    }
    if (!wait) return nullptr;
    SleepUntilNextWake();
  }
}

}  // namespace kq
