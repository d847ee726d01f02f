#include "kernel/threads/Scheduler.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>

#include "kernel/application/BackgroundTask.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/threads/ForeignThreadCalls.h"
#include "kernel/threads/SchedulerPosix.h"
#include "kernel/application/SignalQuit.h"
#include "kernel/exceptions/ThreadRaise.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/threads.cpp";

bool gSwitchingDisabled = false;
RuntimeThreadImp* gDeadThreadList = nullptr;

// Lets application threads run once per main-loop pass.
class ThreadBackgroundTask final : public BackgroundTask {
 public:
  ThreadBackgroundTask() : BackgroundTask(0) { Stop(); }
  void Run() override {
    if (!gSwitchingDisabled) ThreadSchedulerYield();
  }
};

ThreadBackgroundTask* gBackgroundTask = nullptr;

void FreeDeadRecords() {
  while (gDeadThreadList) {
    RuntimeThreadImp* record = gDeadThreadList;
    if (record == SchedulerCurrent()) ReportFailure(kSourcePath, 0, "sDeadThreadList != sCurrentThread");
    gDeadThreadList = record->mNext;
    ThreadSetRunQueueEntries(record, 0);
    delete record;
  }
}

}  // namespace

RuntimeThreadImp* ThreadCurrentRecord() { return SchedulerCurrent(); }

// Asked of the calling POSIX thread: a thread of a plug-in's own must not pass
// for the main thread while the main thread holds the processor.
bool ThreadIsMainThread() {
  return SchedulerCurrent() == ThreadMainRecord() && pthread_equal(pthread_self(), ThreadMainRecord()->mThreadID);
}

int32_t ThreadCount() {
  int32_t count = 0;
  for (RuntimeThreadImp* r = SchedulerThreadList(); r; r = r->mNext) ++count;
  return count;
}

bool ThreadListEntryAt(int32_t index, RuntimeThreadImp** record, RuntimeObjectHeader** threadObject, uint32_t* state) {
  RuntimeThreadImp* r = SchedulerThreadList();
  for (int32_t i = 0; r && i < index; ++i) r = r->mNext;
  if (!r || index < 0) {
    ReportFailure(kSourcePath, 0, "false");
    return false;
  }
  *record = r;
  *threadObject = r->mThreadObject;
  *state = r->mState;
  return true;
}

void ThreadSetSavedStackPointer(void* frame) {
  SchedulerCurrent()->mSavedStackPointer = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(frame));
}

int32_t ThreadLiveCount() {
  int32_t count = 0;
  for (RuntimeThreadImp* r = SchedulerThreadList(); r; r = r->mNext) count += r->mDead ? 0 : 1;
  return count;
}

void ThreadPushDead(RuntimeThreadImp* record) {
  record->mNext = gDeadThreadList;
  gDeadThreadList = record;
}

void ThreadLetGoOfLock(RuntimeThreadImp* record) {
  if (--record->mHeldLocks == 0 && record->mDead) ThreadPushDead(record);
}

void ThreadStartBackgroundTask() {
  if (!gBackgroundTask) gBackgroundTask = new ThreadBackgroundTask;
}

bool ThreadSchedulerYield() {
  RuntimeThreadImp* self = SchedulerCurrent();
  if (!pthread_equal(pthread_self(), self->mThreadID)) {
    ReportFailure(kSourcePath, 0, "pthread_equal( current, sCurrentThread->mThreadID )");
  }
  self->mSavedStackPointer = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
  RuntimeThreadImp* next = ThreadSchedulerPickNext(true);
  // With every other thread suspended or waiting, the caller keeps the processor.
  SchedulerSwitchTo(self, next ? next : self);
  ServePendingQuitSignal();
  if (self->mKilled) RaiseThreadEndException();
  FreeDeadRecords();
  if (ThreadLiveCount() > 1) return true;
  delete gBackgroundTask;
  gBackgroundTask = nullptr;
  return false;
}

void ThreadSetStackLimits(uint32_t size, void* base) {
  RuntimeThreadImp* current = SchedulerCurrent();
  const bool isMain = current == ThreadMainRecord();
  const uintptr_t top = reinterpret_cast<uintptr_t>(base);
  // A tenth of the nominal size is kept below the nominal bound.
  int64_t limit = static_cast<int64_t>(top) - size + std::llround(static_cast<double>(size) * 0.1);
  const uintptr_t lowEnd = SchedulerStackLowEnd();
  if (lowEnd != 0 && lowEnd < top) {
    size = static_cast<uint32_t>(top - lowEnd);
    const uint32_t reserve = std::min(isMain ? kMainThreadStackReserve : kThreadStackReserve, size / 2);
    const int64_t realLimit = static_cast<int64_t>(lowEnd) + reserve;
    // A thread's stack is made to its size with the reserve on top, and the
    // system says exactly where it ends. The main thread's is the system's
    // own, whose reported end may lie beyond what can be used (no limit set,
    // the kernel's gap below a stack, an emulator's stack of fixed size): it
    // keeps to its nominal size as well.
    limit = isMain ? std::max(limit, realLimit) : realLimit;
  }
  current->mStackSize = size;
  current->mStackBase = static_cast<uint32_t>(top);
  current->mStackLimit = limit;
  if (isMain) ThreadSetRunQueueEntries(nullptr, 5);
}

void ThreadRecordSleep(RuntimeThreadImp* record, int32_t milliseconds, bool wakeEarly) {
  // A negative time would wrap to a sleep of weeks.
  uint32_t span = milliseconds > 0 ? static_cast<uint32_t>(milliseconds) : 0;
  record->mSleepStart = ThreadMilliseconds();
  record->mWakeTime = record->mSleepStart + span;
  record->mWakeEarly = wakeEarly ? 1 : 0;
  record->mState |= kThreadSleeping;
  if (record == SchedulerCurrent()) ThreadSchedulerYield();
}

void ThreadSleepCurrent(int32_t milliseconds) { ThreadRecordSleep(SchedulerCurrent(), milliseconds, false); }

void ThreadSwitchingDisable() { gSwitchingDisabled = true; }

void ThreadSwitchingEnable() { gSwitchingDisabled = false; }

void YieldToNextThread() {
  if (ThreadCallIsOwn("YieldToNextThread", __builtin_return_address(0))) ThreadSchedulerYield();
}

int32_t DebuggerThreadCount() {
  int32_t count = 0;
  for (RuntimeThreadImp* r = SchedulerThreadList(); r; r = r->mNext) count += r->mThreadObject ? 1 : 0;
  return count;
}

RuntimeObjectHeader* DebuggerThreadLookup(int32_t, int32_t n) {
  for (RuntimeThreadImp* r = SchedulerThreadList(); r; r = r->mNext) {
    if (!r->mThreadObject || n-- != 0) continue;
    RuntimeLockObject(r->mThreadObject);
    return r->mThreadObject;
  }
  return nullptr;
}

}  // namespace kq
